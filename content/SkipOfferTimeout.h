#pragma once
// The failed screen's skip offer lasts as long as its countdown ring: when the ring runs out
// the offer is withdrawn. It listens to the ring only while the failed screen is up.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace content {

class SkipOfferTimeout final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> offer;  // the skip-mission panel

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listener_ = 0;  // the ring event's listener number while subscribed, else 0
};

}  // namespace content
