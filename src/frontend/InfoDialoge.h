#pragma once
// The shared modal message dialog: shows a text and, when the player dismisses it, hides the
// dialog and every panel the callers named since it was last dismissed.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class InfoDialoge : public engine::Component {
 public:
  using PanelList = std::vector<engine::Ref<engine::GameObject>>;

  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::GameObject> infoDialogeMenu;     // the dialog; a modal panel
  engine::Ref<engine::GameObject> extraDialogeToHide;  // one panel to hide on dismissal
  // Panels to hide on dismissal: after a call with a list, the caller's list object itself.
  std::shared_ptr<PanelList> extraDialogesToHide = std::make_shared<PanelList>();

  void ShowInformation(const std::string& msg);
  void ShowInformation(const std::string& msg, engine::Ref<engine::GameObject> extraObj);
  void ShowInformation(const std::string& msg, std::shared_ptr<PanelList> extraObjs);
  // The dialog's dismiss control.
  void HideDialoges();
};
