#pragma once
// Dresses a character model: every body part gets the same randomly chosen material, anew
// each time the model is shown.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

class RandomBody : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> meshes;  // the body parts to dress
  std::vector<std::string> mats;                      // the candidate materials
  int value = 0;                                      // index of the material chosen last

 protected:
  void OnEnable() override;
};
