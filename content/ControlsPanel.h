#pragma once
// The Controls panel beside the options: one row per mission action of the host being played,
// showing its keys; pressing a row waits for the next key the host hands over, a refused key
// is said under the heading, and a reset puts every key back. The zoomed look speed sits here
// too, stored at once like the options.

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerBindings.h"

namespace content {

class ControlsPanel final : public engine::Component {
 public:
  bindings::Bindings* bindings = nullptr;  // the session's, for the host being played; outlives the scene
  std::vector<std::pair<bindings::Action, engine::Ref<engine::Button>>> rows;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Button> reset;
  engine::Ref<engine::Slider> zoomedLook;

  // A row pressed: wait for the action's new key.
  void Choose(bindings::Action action);
  // Every key back to its default, and the zoomed look speed too.
  void ResetAll();
  // Stores the slider's changes; called once, when the panel is built.
  void Bind();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
};

}  // namespace content
