/*
 * Refills the ring on enable, drains it each frame and raises the event at zero.
 */
#include "mission/LeveFailWaitRadial.h"

#include "platform/engine/Time.h"

WaitRadialEvent LeveFailWaitRadial::Radial;

void LeveFailWaitRadial::OnEnable() {
  stop = false;
  if (!radial) return;
  radial->gameObject().SetActive(true);
  radial->SetFillAmount(1.0f);
}

void LeveFailWaitRadial::Update() {
  // An empty ring returns here, so one run raises the event only once.
  if (stop || !radial || radial->fillAmount() == 0.0f) return;
  radial->SetFillAmount(radial->fillAmount() - engine::Time::deltaTime() / 5.0f);
  if (radial->fillAmount() == 0.0f) Radial.Raise();
}

void LeveFailWaitRadial::Stop() {
  stop = true;
  if (!radial) return;
  radial->gameObject().SetActive(false);
  radial->SetFillAmount(1.0f);
}
