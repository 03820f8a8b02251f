// A profile whose folds have grown slow still keeps every group but the last through a
// damaged log: the fold put off after a group runs at the next screen change, whichever it
// is (back to the menu, a loading screen, a mission's end).

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "loading/LoadTheLevel.h"
#include "mission/MissionScene.h"
#include "platform/engine/SqliteStore.h"
#include "support/DamagedLog.h"

using namespace mission_test;
namespace fs = std::filesystem;

namespace {

TEST(ProfileFold, AGroupPutOffDuringPlayIsFoldedAtEachKindOfScreenChange) {
  // What a loading screen shows; the routine reads it over frames.
  std::shared_ptr<engine::AsyncOperation> ao;
  engine::Ref<engine::GameObject> overlay;
  engine::Ref<engine::Image> radial;
  engine::Ref<engine::Text> percent;
  struct Case {
    const char* what;
    std::function<void(MissionScene&)> change;
  };
  const Case cases[] = {
      {"back to the menu", [](MissionScene& s) { s.gsm().MainMenuButton(); }},
      {"a loading screen",
       [&](MissionScene& s) {
         s.gsm().StartCoroutine(LoadTheLevel(LoadingScreen{ao, overlay, radial, percent}, std::string("Menus")));
       }},
      {"a failed mission's screen", [](MissionScene& s) { s.gsm().LevelFailed(0); }},
      {"a won mission's screen", [](MissionScene& s) { s.gsm().LevelCompleted(0); }},
  };
  const fs::path dir = fs::path(::testing::TempDir()) / ("longshot-fold-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    MissionScene s;
    // Every fold counts as slow, so each may wait for a screen change.
    auto owned = std::make_unique<engine::SqliteStore>(dir / "profile.db", std::chrono::microseconds{-1});
    engine::SqliteStore& store = *owned;
    s.e.SetStore(std::move(owned));
    MissionScene::Choose(1, 1);
    s.Load();
    s.gsm().OkButton();
    s.Frames(2);
    {
      // A purchase during play: its fold is put off.
      engine::StoreTransaction together(store);
      PlayerRecordsManager::SetCash(7);
      store.SetInt("UnlockGun2", 3);
      together.Commit();
    }
    ASSERT_TRUE(store.checkpointDue());
    c.change(s);
    s.Frames(2);
    EXPECT_FALSE(store.checkpointDue());
    EXPECT_EQ(testing_support::OpenWithDamagedLog(dir / "profile.db", dir / "damaged.db")->GetInt("UnlockGun2"), 3);
  }
  fs::remove_all(dir);
}

}  // namespace
