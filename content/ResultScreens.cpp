/*
 * Builds the screens that end a mission, completed and failed, and the rating prompt, inside
 * objects the caller supplies. Each builder adds the widgets and their listeners first and then
 * stores pointers in the GameStateManager, which is how the game reaches them later. Buttons of
 * the two mission screens call back into the GameStateManager through CallMission; the prompt's
 * buttons work on its own components and panels through Refs. The completed screen also fills the
 * GoalLines it is given.
 */
#include <string>

#include "content/GameplayPanels.h"
#include "content/MissionGoals.h"
#include "content/SceneKit.h"
#include "content/SkipOfferTimeout.h"
#include "frontend/RateUs.h"
#include "mission/HideSceneObject.h"
#include "mission/LeveFailWaitRadial.h"

namespace content {

using engine::GameObject;
using engine::Ref;

void AddLeavingButtons(GameObject& panel, bool withNext) {
  if (withNext) AddButton(panel, "Next", [] { CallMission(&GameStateManager::NextButton); });
  AddButton(panel, "Retry", [] { CallMission(&GameStateManager::RetryButton); });
  AddButton(panel, "Menu", [] { CallMission(&GameStateManager::MainMenuButton); });
  AddButton(panel, "Missions", [] { CallMission(&GameStateManager::LevelsButton); });
}

void BuildCompletedScreen(GameObject& completed, GameStateManager& game, GoalLines& lines) {
  AddHeading(completed, "Heading", "Mission complete");
  auto& earned = AddText(completed, "CashEarned", "");
  // The goals' lines, written by the level's goals when the mission ends.
  lines.stars = &AddText(completed, "Stars", "");
  // Building again with the same GoalLines must not leave pointers to an earlier screen's texts,
  // so the list is emptied and ends with exactly kMostGoals entries.
  lines.goals.clear();
  for (std::size_t i = 0; i < kMostGoals; ++i)
    lines.goals.push_back(&AddText(completed, "Goal " + std::to_string(i + 1), ""));
  lines.best = &AddText(completed, "Best", "");
  // The lines start empty and hidden, so whatever writes one has to activate its object too.
  for (auto* line : {lines.stars.get(), lines.best.get()}) line->gameObject().SetActive(false);
  for (auto& line : lines.goals) line->gameObject().SetActive(false);
  auto& doubleOffer = completed.CreateChild("DoubleReward");
  AddText(doubleOffer, "Offer", "Watch a video to double your pay.");
  auto& doubleButton =
      AddButton(doubleOffer, "Double reward", [] { CallMission(&GameStateManager::DoubleRewardVideo); });
  AddLeavingButtons(completed, true);

  game.levelCompletedScreen = &completed;
  game.currentEarnedCash = &earned;
  game.doubleRewardBtn = &doubleButton.gameObject();
  game.doubleReward = &doubleOffer;
}

void BuildFailedScreen(GameObject& failed, GameStateManager& game) {
  AddHeading(failed, "Heading", "Mission failed");
  auto& timesUp = AddText(failed, "TimesUp", "");
  timesUp.gameObject().SetActive(false);
  auto& skipOffer = failed.CreateChild("SkipLevel");
  AddText(skipOffer, "Offer", "Watch a video to skip this mission.");
  // The offer's countdown ring, full each time the failed screen shows. It runs on game time:
  // it stands still behind a death's frozen screen and empties in 5 s after a time-out, when
  // the offer is withdrawn. Taking the offer halts it.
  auto& countdown = failed.AddComponent<LeveFailWaitRadial>();
  countdown.radial = &AddFill(skipOffer, "Countdown", 1);
  failed.AddComponent<SkipOfferTimeout>().offer = &skipOffer;
  Ref<LeveFailWaitRadial> countdownRef = &countdown;
  // The ring is halted before the video is requested, so the countdown is no longer running while
  // the request is handled.
  AddButton(skipOffer, "Skip mission", [countdownRef] {
    Call(countdownRef, &LeveFailWaitRadial::Stop);
    CallMission(&GameStateManager::SkipLevelWatchVideo);
  });
  AddLeavingButtons(failed, false);

  game.levelFailScreen = &failed;
  game.timesUpText = &timesUp;
  game.skipLevel = &skipOffer;
}

// The rating prompt: do you like the game, then would you rate it; either answer puts it away.
void BuildRatePrompt(GameObject& ratePrompt, GameStateManager& game, const StoreLinks& links,
                     engine::AudioSource& click) {
  auto& rateUs = ratePrompt.AddComponent<RateUs>();
  // Sits on the prompt's root, so one component serves the buttons of both questions.
  Ref<HideSceneObject> putAway = &ratePrompt.AddComponent<HideSceneObject>();
  rateUs.links = links;
  auto& like = Panel(ratePrompt, "LikeScreen");
  auto& rate = Panel(ratePrompt, "RateScreen", false);
  rateUs.likeScreen = &like;
  rateUs.rateScreen = &rate;
  Ref<RateUs> rateRef = &rateUs;
  Ref<GameObject> likeRef = &like;
  Ref<GameObject> rateScreenRef = &rate;
  AddText(like, "Question", "Enjoying Longshot?");
  // The prompt's answers click as every menu control does.
  Ref<engine::AudioSource> promptClick = &click;
  // Yes does not close the prompt: it swaps the first question for the second, which was built
  // hidden.
  AddButton(like, "Yes", Clicking(promptClick, [likeRef, rateScreenRef] {
              Show(likeRef, false);
              Show(rateScreenRef, true);
            }));
  // No calls SetRatePref and then hides the prompt, as Never does below; Later only hides it and
  // so leaves out that call.
  AddButton(like, "No", Clicking(promptClick, [rateRef, putAway] {
              Call(rateRef, &RateUs::SetRatePref);
              Call(putAway, &HideSceneObject::HideThis);
            }));
  AddText(rate, "Question", "Would you rate us on the store?");
  AddButton(rate, "Rate", Clicking(promptClick, [rateRef] { Call(rateRef, &RateUs::RateUsButton); }));
  AddButton(rate, "Later", Clicking(promptClick, [putAway] { Call(putAway, &HideSceneObject::HideThis); }));
  AddButton(rate, "Never", Clicking(promptClick, [rateRef, putAway] {
              Call(rateRef, &RateUs::SetRatePref);
              Call(putAway, &HideSceneObject::HideThis);
            }));
  game.gameRateScreen = &ratePrompt;
}

}  // namespace content
