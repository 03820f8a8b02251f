/*
 * Prepares the profile in Awake, then either waits on the consent panel or goes straight on. Both
 * consent handlers store the answer and join the known-consent path at GDPRDone, which creates the
 * ads manager and starts Method; after the delay, that starts the scene load.
 */
#include "frontend/Splash.h"

#include "loading/LoadTheLevel.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "profile/PlayerRecordsManager.h"

namespace {

using Prm = PlayerRecordsManager;

}  // namespace

void Splash::Awake() {
  engine::Time::SetTimeScale(1.0f);
  // Erasing comes first, so the first-run and consent checks below read the wiped profile.
  if (deleteAllWhenStart) Prm::DeleteAllData();
  engine().device().sleepTimeout = engine::kSleepTimeoutNeverSleep;
  // Also switches the engine's quality to level 0, leaving the expensive changes for later.
  if (Prm::NeedsFirstRunInitialization()) Prm::FirstRunInitialization(startingScore, engine().clock().NowTicks());
  if (Prm::IsFlagSet(Prm::GetIsGDPRSet())) {
    GDPRDone();
  } else {
    Show(gdprPanel, true);
    Show(loadingScreen, false);
  }
  // Drops a mission-list return left from an earlier run, so the menu opens on its own panel.
  Prm::SetNext(Prm::FlagClear);
}

void Splash::SeeReleventAds() {
  // The answer is stored before GDPRDone creates the ads manager.
  Prm::SetGDPRValue(0);
  Prm::SetIsGDPRSet(Prm::FlagSet);
  GDPRDone();
}

void Splash::SeeLessReleventAds() {
  Prm::SetGDPRValue(1);
  Prm::SetIsGDPRSet(Prm::FlagSet);
  GDPRDone();
}

void Splash::GDPRDone() {
  Show(gdprPanel, false);
  // The ads manager makes itself the single instance and survives the scene change.
  if (adsManager) engine().Instantiate(*adsManager);
  Show(loadingScreen, true);
  StartCoroutine(Method());
}

engine::Routine Splash::Method() {
  if (loadingRadial) loadingRadial->SetFillAmount(0.0f);
  if (loadingText) loadingText->text.clear();
  Show(loadingScreen, true);
  co_await engine::WaitSeconds{static_cast<double>(startDelay)};
  StartCoroutine(LoadTheLevel(engine().activeScene().buildIndex() + 1));
}

engine::Routine Splash::LoadTheLevel(int buildIndex) {
  // The leading :: reaches the shared loader; the bare name would find this member.
  return ::LoadTheLevel(LoadingScreen{ao, loadingScreen, loadingRadial, loadingText}, buildIndex);
}
