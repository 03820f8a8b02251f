/*
 * Turns authored JSON text into a bank of checked clip descriptions and makes engine clips from
 * them on demand. Load reads the file and hands its text to Parse, which walks the clips and has
 * ReadPart check each part against its clip's length. The first problem ends the parse through
 * Fail, so a caller gets a complete bank or none. Afterwards Find gives the description, while
 * Clip makes and caches the engine's object.
 */
#include "content/SoundBank.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/ContentReader.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace content {
namespace {

using nlohmann::json;

class Reader : public ContentReader {
 public:
  using ContentReader::ContentReader;

  // The default is returned without a range check, so the caller must pass one that suits the
  // field. The prefix in at already ends with its dot.
  double Number(const json& object, const std::string& at, const char* name, double least, double most,
                double absent) const {
    if (!object.contains(name)) return absent;
    const json& v = object.at(name);
    const std::string field = at + name;
    if (!v.is_number()) Fail(field, "must be a number");
    const double d = v.get<double>();
    // NaN compares false with both limits, so the range test alone would let it through.
    if (!std::isfinite(d) || d < least || d > most) Fail(field, "must be from " + Plain(least) + " to " + Plain(most));
    return d;
  }

  // Returns the position of the matching name, which ReadPart casts to an enum: the names must be
  // listed in the enum's order. For kind, "noise" gives 1, which is Kind::Noise.
  int Choice(const json& object, const std::string& at, const char* name, std::initializer_list<const char*> names,
             int absent) const {
    if (!object.contains(name)) return absent;
    const json& v = object.at(name);
    int index = 0;
    std::string all;
    for (const char* n : names) {
      if (v.is_string() && v.get<std::string>() == n) return index;
      all += (index ? ", " : "") + std::string("\"") + n + "\"";
      ++index;
    }
    Fail(at + name, "must be one of " + all);
  }
};

SoundPart ReadPart(const Reader& r, const json& p, const std::string& at, double clipLength) {
  if (!p.is_object()) r.Fail(at, "must be an object");
  const std::string c = at + ".";
  // Unknown fields are refused first, since a misspelt optional one would otherwise silently leave
  // its default in force.
  for (const auto& [key, value] : p.items()) {
    static const char* const known[] = {"kind",         "wave", "start",  "duration", "repeat", "frequency",
                                        "endFrequency", "gain", "attack", "release",  "decay"};
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) r.Fail(c + key, "is not a part field");
  }
  SoundPart part;
  // The -1 for an absent kind is never used: the next check refuses the part.
  part.kind = static_cast<SoundPart::Kind>(r.Choice(p, c, "kind", {"tone", "noise"}, -1));
  if (!p.contains("kind")) r.Fail(c + "kind", "is missing");
  part.wave = static_cast<SoundPart::Wave>(r.Choice(p, c, "wave", {"sine", "square", "saw", "triangle"}, 0));
  if (part.kind == SoundPart::Kind::Noise && p.contains("wave")) r.Fail(c + "wave", "is for tones only");
  part.start = r.Number(p, c, "start", 0, clipLength, 0);
  // Without a duration the part fills the rest of the clip: in a 2 s clip, a start of 0.5 gives
  // 1.5.
  part.duration = r.Number(p, c, "duration", 0.001, kLongestClip, clipLength - part.start);
  // The small allowance absorbs rounding: 0.1 + 0.2 comes out just above 0.3 in doubles, yet such
  // a part fits a 0.3 s clip.
  if (part.start + part.duration > clipLength + 1e-9)
    r.Fail(c + "duration", "runs past the clip's end (" + Reader::Plain(clipLength) + " s)");
  part.repeat = r.Number(p, c, "repeat", 0, kLongestClip, 0);
  // A shorter repeat would start the part again before it had ended; 0 passes because it means
  // once.
  if (part.repeat > 0 && part.repeat < part.duration) r.Fail(c + "repeat", "must be at least the part's duration");
  const double top = part.kind == SoundPart::Kind::Noise ? 48000 : 20000;
  part.frequency = r.Number(p, c, "frequency", 1, top, part.kind == SoundPart::Kind::Noise ? 48000 : 440);
  // Defaulting to the start frequency keeps the tone steady, with no glide.
  part.endFrequency = r.Number(p, c, "endFrequency", 1, top, part.frequency);
  if (part.kind == SoundPart::Kind::Noise && p.contains("endFrequency"))
    r.Fail(c + "endFrequency", "is for tones only");
  part.gain = r.Number(p, c, "gain", 0, 1, 0.5);
  part.attack = r.Number(p, c, "attack", 0, part.duration, 0);
  part.release = r.Number(p, c, "release", 0, part.duration, 0);
  // Each fade may fit alone and still overlap the other: 0.6 s of both in a 1 s part is refused.
  if (part.attack + part.release > part.duration + 1e-9)
    r.Fail(c + "release", "with the attack, is longer than the part");
  part.decay = r.Number(p, c, "decay", 0, kLongestClip, 0);
  return part;
}

}  // namespace

std::shared_ptr<const SoundBank> SoundBank::Load(const std::filesystem::path& file) {
  return Parse(ReadAuthoredFile(file, AuthoredKind::Data), file.string());
}

std::shared_ptr<const SoundBank> SoundBank::Parse(std::string_view text, const std::string& fileName) {
  const Reader r(fileName);
  const json root = ParseAuthoredJson(text, fileName);
  if (!root.is_object()) r.Fail("", "must hold an object");
  if (!root.contains("clips")) r.Fail("clips", "is missing");
  const json& clips = root.at("clips");
  if (!clips.is_object()) r.Fail("clips", "must be an object of clips by name");
  if (clips.empty()) r.Fail("clips", "describes no clip");
  auto bank = std::make_shared<SoundBank>();
  bank->fileName_ = fileName;
  for (const auto& [name, described] : clips.items()) {
    const std::string at = "clips." + name;
    if (name.empty()) r.Fail(at, "a clip needs a name");
    if (!described.is_object()) r.Fail(at, "must be an object");
    SoundClip clip;
    clip.name = name;
    if (!described.contains("length")) r.Fail(at + ".length", "is missing");
    // The length is read before the parts because their starts, durations and default durations
    // depend on it.
    clip.length = r.Number(described, at + ".", "length", 0.01, kLongestClip, 0);
    if (!described.contains("parts")) r.Fail(at + ".parts", "is missing");
    const json& parts = described.at("parts");
    if (!parts.is_array() || parts.empty()) r.Fail(at + ".parts", "must be a list of at least one part");
    if (parts.size() > kMostParts) r.Fail(at + ".parts", "has more than " + std::to_string(kMostParts) + " parts");
    for (std::size_t i = 0; i < parts.size(); ++i)
      clip.parts.push_back(ReadPart(r, parts[i], at + ".parts[" + std::to_string(i) + "]", clip.length));
    if (described.contains("caption")) {
      const json& caption = described.at("caption");
      if (!caption.is_string() || caption.get<std::string>().empty() ||
          caption.get<std::string>().size() > kLongestCaption)
        r.Fail(at + ".caption", "must be a text of 1 to " + std::to_string(kLongestCaption) + " bytes");
      clip.caption = caption.get<std::string>();
    }
    if (described.contains("placed")) {
      if (!described.at("placed").is_boolean()) r.Fail(at + ".placed", "must be true or false");
      // This needs the caption already read. Even a false value is refused on a clip without one.
      if (clip.caption.empty()) r.Fail(at + ".placed", "is for a clip with a caption");
      clip.placed = described.at("placed").get<bool>();
    }
    for (const auto& [key, value] : described.items())
      if (key != "length" && key != "parts" && key != "caption" && key != "placed")
        r.Fail(at + "." + key, "is not a clip field");
    bank->clips_.emplace(name, std::move(clip));
  }
  return bank;
}

const SoundClip* SoundBank::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : &found->second;
}

// The description is looked up first, so an unknown name throws before it can leave an empty entry
// in the cache. Later calls for a name return the clip made by the first, which is why the cache
// is mutable in a const method.
engine::AudioClipRef SoundBank::Clip(std::string_view name) const {
  const SoundClip* clip = Find(name);
  if (!clip) throw ContentError(fileName_, "clips." + std::string(name), "is missing: the game plays this clip");
  auto& made = engineClips_[std::string(name)];
  if (!made) made = engine::MakeClip(clip->name, static_cast<float>(clip->length));
  return made;
}

}  // namespace content
