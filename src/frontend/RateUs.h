#pragma once
// The two-page rating prompt the mission result shows after some wins: the first page asks
// whether the player likes the game, the second asks for a rating. Rating or declining for
// good sets the rated flag, so the prompt never comes back.

#include "frontend/StoreLinks.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class RateUs : public engine::Component {
 public:
  engine::Ref<engine::GameObject> likeScreen;  // first page
  engine::Ref<engine::GameObject> rateScreen;  // second page
  StoreLinks links;                            // set by the scene builder

  // The rate button of the second page: flag first, so a page that fails to open still
  // keeps the prompt away.
  void RateUsButton();
  // The buttons that decline for good; closing the prompt is their own authored action.
  void SetRatePref();

 protected:
  void OnEnable() override;
};
