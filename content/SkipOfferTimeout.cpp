/*
 * Hides the offer from a Radial listener whose number OnEnable stores and OnDisable removes and
 * zeroes, so a repeated disable removes nothing.
 */
#include "content/SkipOfferTimeout.h"

#include "mission/LeveFailWaitRadial.h"

namespace content {

void SkipOfferTimeout::OnEnable() {
  engine::Ref<SkipOfferTimeout> self(this);
  listener_ = LeveFailWaitRadial::Radial.Add([self] {
    if (self) engine::Show(self->offer, false);
  });
}

void SkipOfferTimeout::OnDisable() {
  if (listener_ != 0) LeveFailWaitRadial::Radial.Remove(listener_);
  listener_ = 0;
}

}  // namespace content
