/*
 * Combines a steady wind with one gust at a time. Start draws the first gust, Update advances the
 * clock and stores that gust's present share in gustNow_ and veerNow_, and the readers only add
 * those to the steady values.
 */
#include "platform/fps/Wind.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace fps {

float Wind::SpeedNow() const { return std::max(0.0f, speed + gustNow_); }

float Wind::FromNow() const {
  const float from = std::fmod(fromBearingDegrees + veerNow_, 360.0f);
  // fmod keeps the sign of its dividend: a bearing of 10 veered by -30 gives -20, which becomes
  // 340.
  return from < 0.0f ? from + 360.0f : from;
}

glm::vec3 Wind::Current() const {
  // Blowing from a bearing, the air moves toward the opposite one.
  const float from = glm::radians(FromNow());
  return -SpeedNow() * glm::vec3(std::sin(from), 0.0f, std::cos(from));
}

void Wind::Start() {
  if (gustSpeed > 0.0f) NextGust();
}

void Wind::NextGust() {
  engine::Random& random = engine().random();
  gustStart_ = seconds_ + random.Range(calmBetweenGusts[0], calmBetweenGusts[1]);
  gustStrength_ = gustSpeed * random.Range(0.4f, 1.0f);
  gustVeer_ = random.Range(-gustVeerDegrees, gustVeerDegrees);
}

void Wind::Update() {
  if (!(gustSpeed > 0.0f)) return;
  seconds_ += engine().time().deltaTime;
  const float rise = std::max(0.1f, gustRiseSeconds);
  const float into = seconds_ - gustStart_;
  // A gust swells and dies away over twice its rise time, smoothly.
  float share = 0.0f;
  // With a rise of 1.5 s the share is 0 at the start, 0.5 at 0.75 s, 1 at 1.5 s and 0 again at 3
  // s.
  if (into > 0.0f && into < 2.0f * rise) share = 0.5f - 0.5f * std::cos(glm::pi<float>() * into / rise);
  gustNow_ = gustStrength_ * share;
  veerNow_ = gustVeer_ * share;
  if (into >= 2.0f * rise) NextGust();
}

glm::vec3 WindNow(const engine::Engine& engine) {
  const Wind* wind = engine.FindFirstActive<Wind>();
  return wind && wind->isActiveAndEnabled() ? wind->Current() : glm::vec3(0.0f);
}

}  // namespace fps
