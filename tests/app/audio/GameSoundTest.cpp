// The authored game heard through the mixer: the menu's music and its switch, a rifle's
// report in a mission, and the strike of a round coming back from far off.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/Mixer.h"
#include "content/InstallGame.h"
#include "content/ShotSounds.h"
#include "content/SoundBank.h"
#include "mission/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "platform/fps/Player.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponManager.h"
#include "profile/PlayerRecordsManager.h"

namespace audio {
namespace {

using Prm = PlayerRecordsManager;

class GameSound : public testing::Test {
 protected:
  engine::Engine e;
  Mixer mixer{content::SoundBank::Load(std::string(LONGSHOT_CONTENT_DIR) + "/data/sounds.json"), 8000};

  GameSound() {
    content::InstallGame(e, content::Options{});
    Prm::SetTutorials(3);
    Prm::SetIsPlayerNameSet(3);
    Prm::SetAmbientSound(3);
    Prm::SetAmbientMusic(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      e.Frame(1.0f / 60.0f);
      mixer.Update(e);
    }
  }
  // Story one's first mission under way, its music switched off once its start has sounded.
  void StartQuietMission() {
    Prm::SetSMap(1);
    Prm::SetCurrentLevelOfStoryOne(1);
    Prm::SetLevelsOfStory_One(1);
    e.LoadScene("StoryOne_Levels");
    Frames(3);
    GameStateManager::instance->OkButton();
    Frames(30);
    Listen(3.0);
    Prm::SetAmbientMusic(0);
    GameStateManager::instance->InitializeSettings();
    Frames(2);
    Listen(1.0);
  }
  float Listen(double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * 8000));
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    double sum = 0;
    for (float s : out) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
  }
};

TEST_F(GameSound, TheMenuMusicPlaysUntilItsSwitchIsTurnedOff) {
  e.LoadScene("Menus");
  Frames(3);
  EXPECT_GT(Listen(0.5), 0.02f);
  for (engine::Button* b : e.FindAllActive<engine::Button>())
    if (b->label == "Settings") b->Press();
  Frames(1);
  engine::Toggle* music = nullptr;
  for (engine::Toggle* t : e.FindAllActive<engine::Toggle>())
    if (t->label == "Music") music = t;
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->UserSet(false));
  Frames(1);
  Listen(0.1);  // the switch's own click plays out
  Frames(1);
  EXPECT_EQ(Listen(0.5), 0.0f);
}

TEST_F(GameSound, ARoundFiredInAMissionIsHeard) {
  StartQuietMission();
  ASSERT_LT(Listen(0.2), 0.01f) << "quiet before the shot";
  auto* player = e.FindFirstActive<fps::Player>();
  ASSERT_NE(player, nullptr);
  fps::Weapon* weapon = player->weapons->CurrentWeapon();
  ASSERT_NE(weapon, nullptr);
  ASSERT_TRUE(weapon->Fire().fired());
  Frames(1);
  EXPECT_GT(Listen(0.2), 0.05f);
}

// A round striking home 343 m off is heard a second after it lands, and only then.
TEST_F(GameSound, ARoundStrikingHomeIsHeardWhenItsSoundComesBack) {
  StartQuietMission();
  Listen(3.0);  // anything of the start still sounding plays out
  auto* sound = e.FindFirstActive<content::RoundLandingSound>();
  ASSERT_NE(sound, nullptr);
  fps::RoundLanding landing;
  landing.struck = landing.damaged = true;
  landing.distance = content::RoundLandingSound::kSpeedOfSound;
  sound->Heard(landing);
  Frames(57);  // 0.95 s
  EXPECT_EQ(sound->played, 0);
  EXPECT_LT(Listen(0.2), 0.01f);
  Frames(4);
  EXPECT_EQ(sound->played, 1);
  EXPECT_GT(Listen(0.2), 0.02f);
  fps::RoundLanding spent;  // flew its whole range: nothing to hear
  sound->Heard(spent);
  Frames(120);
  EXPECT_EQ(sound->played, 1);
}

}  // namespace
}  // namespace audio
