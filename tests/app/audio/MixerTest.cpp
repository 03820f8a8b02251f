// The mixer heard through its buffer: what the engine's sources play, at their volume and
// pitch, and nothing when the sound is off.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/Mixer.h"
#include "audio/Synth.h"
#include "content/SoundBank.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"

namespace audio {
namespace {

// A 1000 Hz tone gets eight samples a period, and four when pitch 2 raises it to 2000 Hz.
constexpr int kRate = 8000;  // enough for the test tones, and quick

// Loudness as the root of the mean square. A sine of gain 0.5 gives 0.5 / sqrt(2), about 0.354,
// the figure the volume tests start from. An empty buffer counts as silence instead of dividing by
// zero.
float Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

int SignChanges(const std::vector<float>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
  return changes;
}

// An engine and a mixer joined by one small sound bank. A test makes a source, plays a clip on it
// and renders; no sound device is needed, and time for the mixer passes only by the samples asked
// for.
class MixerTest : public testing::Test {
 protected:
  engine::Engine e;
  // Declared before the mixer, which is built from it. The lengths matter below: tests render just
  // past 0.3 s or 0.5 s to let a clip end.
  std::shared_ptr<const content::SoundBank> bank = content::SoundBank::Parse(R"({"clips": {
      "shot":  {"length": 0.3, "parts": [{"kind": "noise", "gain": 0.8, "decay": 0.1}]},
      "beep":  {"length": 0.5, "parts": [{"kind": "tone", "frequency": 1000, "gain": 0.5}]},
      "low":   {"length": 0.5, "parts": [{"kind": "tone", "frequency": 250, "gain": 0.5}]},
      "theme": {"length": 1.0, "parts": [{"kind": "tone", "frequency": 300, "gain": 0.3}]}}})",
                                                                             "sounds.json");
  Mixer mixer{bank, kRate};

  engine::AudioSource& Source(const char* name) {
    auto& source = e.CreateObject(name).AddComponent<engine::AudioSource>();
    // One frame is run before the source is handed out, so a test can play on it straight away.
    e.Frame(1.0f / 60.0f);  // switched on
    return source;
  }
  // Update has to come first: it lets the mixer see what the sources are doing now, and Mix then
  // fills the buffer. The engine runs no frame here, so a change to a source is heard at the next
  // call without one.
  std::vector<float> Render(double seconds) {
    mixer.Update(e);
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    return out;
  }
};

TEST_F(MixerTest, AShotIsHeardForItsLengthAndThenSilence) {
  auto& gun = Source("gun");
  gun.PlayOneShot(bank->Clip("shot"));
  EXPECT_GT(Rms(Render(0.25)), 0.05f);
  Render(0.06);  // past its 0.3 s
  // 0.25 s and 0.06 s make 0.31 s, so the finished voice must have been dropped, not merely gone
  // quiet.
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(Rms(Render(0.2)), 0.0f);
}

TEST_F(MixerTest, TwoClipsSoundDifferent) {
  auto& source = Source("speaker");
  source.PlayOneShot(bank->Clip("beep"));
  const auto beep = Render(0.2);
  // 0.6 s in all, past the 0.5 s clip; otherwise the beep's tail would be mixed into the low tone
  // and spoil its count.
  Render(0.4);  // played out
  source.PlayOneShot(bank->Clip("low"));
  const auto low = Render(0.2);
  EXPECT_NEAR(SignChanges(beep), 400, 4) << "1000 Hz for 0.2 s";
  EXPECT_NEAR(SignChanges(low), 100, 4) << "250 Hz for 0.2 s";
  double difference = 0;
  for (std::size_t i = 0; i < beep.size(); ++i) difference += std::abs(beep[i] - low[i]);
  EXPECT_GT(difference / static_cast<double>(beep.size()), 0.1);
}

TEST_F(MixerTest, PitchAndVolumeApply) {
  struct Case {
    float pitch, volume;
    int signChanges;  // in 0.2 s of a 1000 Hz tone
    float rms;        // of a 0.5 gain sine: 0.354 at full volume
    double heardFor;  // seconds until the 0.5 s clip has played out
  };
  // Pitch changes both the tone and the time it takes: at 2 the 1000 Hz beep sounds at 2000 Hz,
  // 800 changes in 0.2 s, and its 0.5 s are over in 0.25 s. Volume scales only the level, 0.354 to
  // 0.177 at a half.
  const Case cases[] = {{1, 1, 400, 0.354f, 0.5}, {2, 1, 800, 0.354f, 0.25}, {0.5f, 0.5f, 200, 0.177f, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    auto& source = Source("beeper");
    source.pitch = c.pitch;
    source.volume = c.volume;
    source.PlayOneShot(bank->Clip("beep"));
    const auto start = Render(0.2);
    EXPECT_NEAR(SignChanges(start), c.signChanges, 4);
    EXPECT_NEAR(Rms(start), c.rms, 0.01f);
    // Stops 0.01 s short of the end, and the next render goes 0.01 s beyond it. At pitch 2 that is
    // 0.24 s with the voice alive, then 0.26 s with it gone.
    Render(c.heardFor - 0.2 - 0.01);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    Render(0.02);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // Each case gets a source of its own, with no pitch or volume carried over.
    e.Destroy(source.gameObject());
    e.Frame(1.0f / 60.0f);
  }
}

// The player's volumes: the score follows the music volume, every other sound the effects'.
TEST_F(MixerTest, TheScoreFollowsTheMusicVolumeAndTheRestTheEffectsVolume) {
  auto& score = Source("score");
  score.music = true;
  auto& effects = Source("effects");
  // The effects volume comes first, the music volume second.
  mixer.SetLoudness(0.5f, 0.0f);
  effects.PlayOneShot(bank->Clip("beep"));
  EXPECT_NEAR(Rms(Render(0.2)), 0.177f, 0.01f) << "half the effects volume: half the 0.354 of full";
  Render(0.4);  // played out
  score.PlayOneShot(bank->Clip("beep"));
  EXPECT_EQ(Rms(Render(0.2)), 0.0f) << "the music volume at nothing";
  // Only 0.2 s of the 0.5 s beep has been rendered, so the voice is still there, unheard. The new
  // volume must reach it without the clip being played again.
  mixer.SetLoudness(0.5f, 1.0f);
  EXPECT_NEAR(Rms(Render(0.1)), 0.354f, 0.01f) << "raised while it plays";
}

TEST_F(MixerTest, SoundSwitchedOffIsSilence) {
  auto& click = Source("click");
  click.gameObject().SetActive(false);  // as the sound switch does
  click.PlayOneShot(bank->Clip("beep"));
  EXPECT_EQ(Rms(Render(0.2)), 0.0f);

  // Switched off mid-sound: the voice stops at once; switched back on, nothing old replays.
  click.gameObject().SetActive(true);
  click.PlayOneShot(bank->Clip("beep"));
  EXPECT_GT(Rms(Render(0.1)), 0.1f);
  click.gameObject().SetActive(false);
  EXPECT_EQ(Rms(Render(0.1)), 0.0f);
  click.gameObject().SetActive(true);
  // Just 0.2 s have been rendered since the clip began, so this silence cannot come from a 0.5 s
  // beep running out.
  EXPECT_EQ(Rms(Render(0.1)), 0.0f);
}

TEST_F(MixerTest, MusicLoopsWhileItsSourcePlaysAndStopsWithIt) {
  auto& music = Source("music");
  music.clip = bank->Clip("theme");
  music.loop = true;
  music.Play();
  // A single Update covers all 2.5 s, so the one-second theme has to wrap around inside Mix.
  const auto laps = Render(2.5);
  // The last quarter second, 2.25 s to 2.5 s, lies wholly in the third lap.
  const std::vector<float> third(laps.end() - kRate / 4, laps.end());
  EXPECT_GT(Rms(third), 0.1f) << "still playing in the third lap";
  music.Stop();
  EXPECT_EQ(Rms(Render(0.1)), 0.0f);
}

TEST_F(MixerTest, AClipNoDescriptionCoversIsSilentAndABadBufferIsLeftAlone) {
  auto& source = Source("odd");
  // The clip has a name and a length but no entry in the bank, so there is nothing to synthesise
  // from.
  source.PlayOneShot(engine::MakeClip("kazoo", 1.0f));
  EXPECT_EQ(Rms(Render(0.1)), 0.0f);
  float untouched = 7.0f;
  // No frames, no channels and no buffer are each accepted quietly; the 7 shows that nothing was
  // written.
  mixer.Mix(&untouched, 0);
  mixer.Mix(&untouched, 1, 0);
  mixer.Mix(nullptr, 16);
  EXPECT_EQ(untouched, 7.0f);
}

TEST_F(MixerTest, AStereoBufferHoldsTheMixInBothChannels) {
  auto& source = Source("speaker");
  source.PlayOneShot(bank->Clip("beep"));
  mixer.Update(e);
  // Mix counts frames, not floats: 400 frames of two channels need 800 floats, left and right side
  // by side.
  std::vector<float> stereo(2 * 400);
  mixer.Mix(stereo.data(), 400, 2);
  for (std::size_t i = 0; i < 400; ++i) ASSERT_EQ(stereo[2 * i], stereo[2 * i + 1]) << i;
  // The same 400 frames, mono, from a fresh start.
  Mixer mono{bank, kRate};
  // A second mixer on the same engine starts the beep from its beginning, though the first has
  // already played part of it. The exact comparison also holds the stereo mix to the mono level,
  // neither halved nor doubled.
  mono.Update(e);
  std::vector<float> once(400);
  mono.Mix(once.data(), 400);
  for (std::size_t i = 0; i < 400; ++i) ASSERT_EQ(stereo[2 * i], once[i]) << i;
}

// Every clip of the game is a sound of its own: none silent, no two alike.
TEST(GameSounds, EveryClipIsHeardAndNoTwoAreAlike) {
  const auto bank = content::SoundBank::Load(std::string(LONGSHOT_CONTENT_DIR) + "/data/sounds.json");
  std::vector<std::pair<std::string, std::vector<float>>> heard;
  for (const auto& [name, clip] : bank->clips()) {
    std::vector<float> samples;
    // Two seconds at most keep the comparison of every pair quick.
    const double span = std::min(clip.length, 2.0);
    samples.reserve(static_cast<size_t>(span * kRate));
    // Samples are taken straight from the clip's description, so no source, volume or mixer can
    // hide a silent one.
    for (int i = 0; i < static_cast<int>(span * kRate); ++i) samples.push_back(SampleAt(clip, i / double(kRate)));
    EXPECT_GT(Rms(samples), 0.02f) << name;
    heard.emplace_back(name, std::move(samples));
  }
  for (std::size_t i = 0; i < heard.size(); ++i)
    for (std::size_t j = i + 1; j < heard.size(); ++j) {
      const auto& a = heard[i].second;
      const auto& b = heard[j].second;
      // Only the stretch both clips cover is compared. A clip that merely ran longer than another,
      // with the same samples so far, would therefore count as alike.
      const std::size_t n = std::min(a.size(), b.size());
      double difference = 0;
      for (std::size_t k = 0; k < n; ++k) difference += std::abs(a[k] - b[k]);
      EXPECT_GT(difference / static_cast<double>(n), 0.01) << heard[i].first << " and " << heard[j].first;
    }
}

}  // namespace
}  // namespace audio
