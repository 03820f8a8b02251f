// The settings panel follows the profile and writes every change at once.

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "MenuFixture.h"
#include "frontend/Settings.h"

namespace {

using frontend_test::Clicks;

// Checks a settings panel against the profile in both directions: Initialization brings the
// toggles in line with stored values, and presses or direct calls write values back. SetUp wires
// the toggles and two audio sources into the component, with listeners on sound, music and colour
// only, so the quality and resolution setters are called directly. Tests store their values before
// Initialization, because that is when the panel reads them.
class SettingsTest : public frontend_test::MenuTest {
 protected:
  engine::GameObject& panel = Object("settings");
  Settings& settings = panel.AddComponent<Settings>();
  engine::Toggle& sound = MakeToggle("sound", &panel);
  engine::Toggle& music = MakeToggle("music", &panel);
  engine::Toggle& color = MakeToggle("color", &panel);
  engine::Toggle& lowQ = MakeToggle("lowQ", &panel);
  engine::Toggle& midQ = MakeToggle("midQ", &panel);
  engine::Toggle& highQ = MakeToggle("highQ", &panel);
  engine::Toggle& lowR = MakeToggle("lowR", &panel);
  engine::Toggle& medR = MakeToggle("medR", &panel);
  engine::Toggle& highR = MakeToggle("highR", &panel);
  engine::AudioSource& click = MakeClick("click");
  engine::AudioSource& bgMusic = MakeClick("music source");

  void SetUp() override {
    settings.AmbientSound = sound;
    settings.AmbientMusic = music;
    settings.amplifyColor = color;
    settings.lowQualityToggle = lowQ;
    settings.midQualityToggle = midQ;
    settings.highQualityToggle = highQ;
    settings.lowResToggle = lowR;
    settings.medResToggle = medR;
    settings.highResToggle = highR;
    settings.buttonAudioSource = click;
    settings.bgMusicAudioSource = bgMusic;
    // The click helper builds this source too; looping keeps it playing as music until it is
    // stopped.
    bgMusic.loop = true;
    // The listeners drop the new state they are given, so the setters get no argument telling them
    // on or off.
    sound.onValueChanged.AddListener([this](bool) { settings.Set_AmbientSound(); });
    music.onValueChanged.AddListener([this](bool) { settings.Set_AmbientMusic(); });
    color.onValueChanged.AddListener([this](bool) { settings.Set_AmplifyColor(); });
  }
};

TEST_F(SettingsTest, NewProfileShowsSoundAndMusicOnColourOffQualityLowAndLeavesResolution) {
  Prm::FirstRunInitialization(100, 0);
  medR.SetIsOn(true);  // the authored state of the resolution group
  settings.Initialization();
  EXPECT_TRUE(sound.isOn());
  EXPECT_TRUE(music.isOn());
  EXPECT_FALSE(color.isOn());
  EXPECT_TRUE(lowQ.isOn());
  EXPECT_FALSE(midQ.isOn());
  EXPECT_FALSE(highQ.isOn());
  EXPECT_FALSE(lowR.isOn());
  // The new profile holds no resolution that the panel recognises, so the group keeps the choice
  // made before Initialization.
  EXPECT_TRUE(medR.isOn());
  EXPECT_FALSE(highR.isOn());
  EXPECT_TRUE(click.gameObject().activeSelf());
  EXPECT_TRUE(bgMusic.gameObject().activeSelf());
  EXPECT_TRUE(bgMusic.isPlaying());
  EXPECT_EQ(Clicks(click), 0);  // bringing the panel in line is not a press
}

// One shape serves both groups: mid stands for midQ in the quality cases and for medR in the
// resolution cases.
struct GroupCase {
  int stored;
  bool low, mid, high;  // expected; an unknown value keeps the authored mid-only state
};

// Two empty classes let the same case type be instantiated with a separate list of values for each
// group.
class QualityGroup : public SettingsTest, public testing::WithParamInterface<GroupCase> {};
class ResolutionGroup : public SettingsTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(QualityGroup, FollowsKnownLevelsOnly) {
  const auto& c = GetParam();
  Prm::SetQuality(c.stored);
  // Turning mid on first gives an unknown value something to preserve, while a stored 0 still has
  // to move the selection to low.
  midQ.SetIsOn(true);
  settings.Initialization();
  EXPECT_EQ(lowQ.isOn(), c.low);
  EXPECT_EQ(midQ.isOn(), c.mid);
  EXPECT_EQ(highQ.isOn(), c.high);
}

TEST_P(ResolutionGroup, FollowsKnownChoicesOnly) {
  const auto& c = GetParam();
  Prm::SetResolution(c.stored);
  medR.SetIsOn(true);
  settings.Initialization();
  EXPECT_EQ(lowR.isOn(), c.low);
  EXPECT_EQ(medR.isOn(), c.mid);
  EXPECT_EQ(highR.isOn(), c.high);
}

// Levels 0, 3 and 5 select low, mid and high. The last two are unknown: clamping -1 to 0 would
// turn low on and treating 4 as 5 would turn high on, and either would fail.
INSTANTIATE_TEST_SUITE_P(Levels, QualityGroup,
                         testing::Values(GroupCase{0, true, false, false}, GroupCase{3, false, true, false},
                                         GroupCase{5, false, false, true}, GroupCase{4, false, true, false},
                                         GroupCase{-1, false, true, false}),
                         testing_support::CaseNumber());
// 506, 720 and 1080 select low, medium and high. Taking the nearest choice would send 0 to low and
// 1000 to high, but both must leave medR on.
INSTANTIATE_TEST_SUITE_P(Choices, ResolutionGroup,
                         testing::Values(GroupCase{506, true, false, false}, GroupCase{720, false, true, false},
                                         GroupCase{1080, false, false, true}, GroupCase{0, false, true, false},
                                         GroupCase{1000, false, true, false}),
                         testing_support::CaseNumber());

TEST_F(SettingsTest, TurningSoundOffIsSilentAndTurningItOnClicks) {
  // Stored before Initialization so that the toggle starts on and the first press really switches
  // it off.
  Prm::SetAmbientSound(3);
  settings.Initialization();
  ASSERT_TRUE(sound.UserSet(false));
  EXPECT_EQ(Prm::GetAmbientSound(), 0);
  EXPECT_FALSE(click.gameObject().activeSelf());
  EXPECT_EQ(Clicks(click), 0);
  ASSERT_TRUE(sound.UserSet(true));
  // The profile keeps 3 for on and 0 for off, not a plain 1.
  EXPECT_EQ(Prm::GetAmbientSound(), 3);
  EXPECT_TRUE(click.gameObject().activeSelf());
  EXPECT_EQ(Clicks(click), 1);
}

TEST_F(SettingsTest, MusicAndColourSwitchesStoreTheirFlags) {
  Prm::SetAmbientSound(3);
  Prm::SetAmbientMusic(3);
  settings.Initialization();
  ASSERT_TRUE(music.UserSet(false));
  EXPECT_EQ(Prm::GetAmbientMusic(), 0);
  EXPECT_FALSE(bgMusic.gameObject().activeSelf());
  ASSERT_TRUE(color.UserSet(true));
  EXPECT_EQ(Prm::GetAmbientColor(), 3);
  // Switching music off and colour on each click once; only switching sound itself off is silent.
  EXPECT_EQ(Clicks(click), 2);
  ASSERT_TRUE(music.UserSet(true));
  EXPECT_TRUE(bgMusic.isPlaying());  // music switched back on resumes
}

TEST_F(SettingsTest, QualityAppliesToTheEngineAtOnceWithoutExpensiveChanges) {
  // No Initialization comes first: both setters work from their argument alone and do not need the
  // toggles in line.
  settings.SetQualityLevel(5);
  EXPECT_EQ(Prm::GetQuality(), 5);
  EXPECT_EQ(engine.device().qualityLevel, 5);
  EXPECT_FALSE(engine.device().lastQualityApplyExpensive);
  settings.SetResolution(720);
  EXPECT_EQ(Prm::GetResolution(), 720);
  EXPECT_EQ(Clicks(click), 2);
}

}  // namespace
