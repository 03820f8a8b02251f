/*
 * Starts each showing on the first page and records the rated flag from both handlers; only the
 * rate button also opens the store page and hides the prompt.
 */
#include "frontend/RateUs.h"

#include "platform/engine/Engine.h"
#include "profile/PlayerRecordsManager.h"

void RateUs::OnEnable() {
  if (likeScreen) likeScreen->SetActive(true);
  if (rateScreen) rateScreen->SetActive(false);
}

void RateUs::RateUsButton() {
  PlayerRecordsManager::SetRateGame(PlayerRecordsManager::FlagSet);
  engine().device().OpenURL(links.StorePage(engine().device().applicationIdentifier));
  gameObject().SetActive(false);
}

void RateUs::SetRatePref() { PlayerRecordsManager::SetRateGame(PlayerRecordsManager::FlagSet); }
