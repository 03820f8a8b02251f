// The authored sounds: what a bad file is told, and that the lengths the engine's clips get
// are the ones written down.

#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/InstallGame.h"
#include "content/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "profile/ContentError.h"

namespace content {
namespace {

// Joined as plain text, so the separator before "data" has to be written out.
std::string ShippedSounds() { return std::string(LONGSHOT_CONTENT_DIR) + "/data/sounds.json"; }

// Ties the list of names to the shipped file: a name added to kClipNames without a description in
// sounds.json fails here.
TEST(SoundBank, TheShippedFileDescribesEveryClipTheGamePlaysAtItsLength) {
  const auto bank = SoundBank::Load(ShippedSounds());
  for (const char* name : kClipNames) {
    SCOPED_TRACE(name);
    const SoundClip* clip = bank->Find(name);
    ASSERT_NE(clip, nullptr);
    // The file's length is converted to float before comparing because the engine's clip keeps its
    // length in that narrower type.
    EXPECT_FLOAT_EQ(bank->Clip(name)->length, static_cast<float>(clip->length));
    EXPECT_EQ(bank->Clip(name), bank->Clip(name)) << "one engine clip per name";
  }
  // An unknown name throws, so a misspelt clip is noticed at once and does not end up as silence.
  EXPECT_THROW(bank->Clip("kazoo"), ContentError);
}

// The bank here is loaded separately from the one the game installs. Agreement therefore shows
// that the scene's clips carry the lengths in the file, not merely that both sides share one
// object.
TEST(SoundBank, ScenesPlayTheDescribedLengths) {
  engine::Engine e;
  InstallGame(e, Options{});
  e.LoadScene("Menus");
  e.Frame(1.0f / 60.0f);
  const auto bank = SoundBank::Load(ShippedSounds());
  const auto* music = e.activeScene().Find("Music")->GetComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(music->clip->length, static_cast<float>(bank->Find("menu theme")->length));
  const auto* click = e.activeScene().Find("ButtonSound")->GetComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(click->clip->length, static_cast<float>(bank->Find("click")->length));
}

TEST(SoundBank, ABadFileIsRefusedNamingTheFieldAndTheProblem) {
  // Wraps the body as a clip called "beep", which is why so many of the expected messages start at
  // clips.beep.
  const auto clip = [](const std::string& body) { return R"({"clips": {"beep": )" + body + "}}"; };
  struct Case {
    std::string text;
    const char* message;
  };
  // Several entries break a rule between two fields that are each fine alone. A start of 0.5 with
  // a duration of 0.6 ends at 1.1 in a 1 s clip, an attack of 0.15 with a release of 0.1 needs
  // 0.25 of a 0.2 s part, and a repeat every 0.1 s would overlap a part lasting 0.2 s. Unknown
  // fields and a repeated clip name are refused too.
  const Case cases[] = {
      {"[]", "sounds.json: must hold an object"},
      {"{}", "sounds.json: clips: is missing"},
      {R"({"clips": {}})", "sounds.json: clips: describes no clip"},
      {clip(R"({"parts": [{"kind": "tone"}]})"), "sounds.json: clips.beep.length: is missing"},
      {clip(R"({"length": 0, "parts": [{"kind": "tone"}]})"),
       "sounds.json: clips.beep.length: must be from 0.01 to 600"},
      {clip(R"({"length": 1e9, "parts": [{"kind": "tone"}]})"), "clips.beep.length: must be from 0.01 to 600"},
      {clip(R"({"length": 1, "parts": []})"), "clips.beep.parts: must be a list of at least one part"},
      {clip(R"({"length": 1, "parts": [{}]})"), "clips.beep.parts[0].kind: is missing"},
      {clip(R"({"length": 1, "parts": [{"kind": "chord"}]})"),
       "clips.beep.parts[0].kind: must be one of \"tone\", \"noise\""},
      {clip(R"({"length": 1, "parts": [{"kind": "tone", "wave": "pulse"}]})"), "parts[0].wave: must be one of"},
      {clip(R"({"length": 1, "parts": [{"kind": "noise", "wave": "sine"}]})"), "parts[0].wave: is for tones only"},
      {clip(R"({"length": 1, "parts": [{"kind": "tone", "start": 0.5, "duration": 0.6}]})"),
       "parts[0].duration: runs past the clip's end (1 s)"},
      {clip(R"({"length": 1, "parts": [{"kind": "tone", "frequency": 0}]})"),
       "parts[0].frequency: must be from 1 to 20000"},
      {clip(R"({"length": 1, "parts": [{"kind": "tone", "gain": 2}]})"), "parts[0].gain: must be from 0 to 1"},
      {clip(R"({"length": 1, "parts": [{"kind": "tone", "duration": 0.2, "attack": 0.15, "release": 0.1}]})"),
       "parts[0].release: with the attack, is longer than the part"},
      {clip(R"({"length": 1, "parts": [{"kind": "tone", "duration": 0.2, "repeat": 0.1}]})"),
       "parts[0].repeat: must be at least the part's duration"},
      {clip(R"({"length": 1, "parts": [{"kind": "tone", "pitch": 3}]})"), "parts[0].pitch: is not a part field"},
      {clip(R"({"length": 1, "loop": true, "parts": [{"kind": "tone"}]})"), "clips.beep.loop: is not a clip field"},
      {R"({"clips": {"beep": {"length": 1, "parts": [{"kind": "tone"}]}, "beep": {"length": 2, "parts": [{"kind": "tone"}]}}})",
       "beep"},
      {"{", "sounds.json: is not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The name passed here is the one the messages must begin with; nothing is read from disk.
      SoundBank::Parse(c.text, "sounds.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      // Only a piece of the message is looked for. The repeated clip asks for no more than the
      // clip's name, which leaves the wording open.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(SoundBank, PartsTakeTheirDefaultsFromTheClip) {
  const auto bank = SoundBank::Parse(R"({"clips": {"hum": {"length": 2, "parts": [{"kind": "tone", "start": 0.5}]}}})",
                                     "sounds.json");
  const SoundPart& part = bank->Find("hum")->parts.at(0);
  // The clip lasts 2 s and the part starts at 0.5, so with no duration written it gets the
  // remaining 1.5.
  EXPECT_DOUBLE_EQ(part.duration, 1.5) << "to the clip's end";
  // A part that gives no end frequency finishes on the one it starts with, even when that one is
  // itself a default, as it is here.
  EXPECT_DOUBLE_EQ(part.endFrequency, part.frequency) << "no glide";
  EXPECT_EQ(bank->fileName(), "sounds.json");
}

}  // namespace
}  // namespace content
