#pragma once
// A Controls page beside the options: one row per action of the bindings it shows (the keys of
// the host being played, or its gamepad's buttons), with their keys; pressing a row waits for
// the next key the host hands over, a refused key is said under the heading, and a reset puts
// the page's keys back. The keys' page also holds the zoomed look speed, stored at once like
// the options, and the buttons that open the other pages.

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerBindings.h"
#include "profile/PlayerOptions.h"

namespace content {

class ControlsPanel final : public engine::Component {
 public:
  bindings::Bindings* bindings = nullptr;  // the session's, for the host being played; outlives the scene
  std::vector<std::pair<bindings::Action, engine::Ref<engine::Button>>> rows;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Button> reset;
  // How the view turns at a speed (the scoped look share, a stick's dead zone and curve), each
  // stored at once; shown only to a host that turns it so (the terminal's aim steps by the zoom).
  std::vector<std::pair<engine::Ref<engine::Slider>, const options::Option*>> looks;
  // The buttons that open another page, each shown while that page's bindings are in use.
  std::vector<std::pair<engine::Ref<engine::Button>, bindings::Bindings*>> pages;

  // A row pressed: wait for the action's new key.
  void Choose(bindings::Action action);
  // Every key of the page's rows back to its default, and its looks too.
  void ResetAll();
  // Stores the sliders' changes; called once, when the panel is built.
  void Bind();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
};

}  // namespace content
