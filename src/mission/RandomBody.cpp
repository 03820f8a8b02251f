#include "mission/RandomBody.h"

#include "platform/engine/Engine.h"

void RandomBody::OnEnable() {
  if (mats.empty()) {
    // Nothing to pick from: the body keeps whatever it was authored with.
    engine().log().Line("RandomBody on '" + gameObject().name + "' has no materials");
    return;
  }
  value = engine().random().Range(0, static_cast<int>(mats.size()));
  for (const auto& mesh : meshes)
    if (mesh) mesh->material = mats[static_cast<size_t>(value)];
}
