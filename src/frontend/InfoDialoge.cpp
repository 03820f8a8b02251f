#include "frontend/InfoDialoge.h"

#include <utility>

namespace {
// While the dialog is up only its own controls count.
void MakeModal(engine::GameObject& dialog) {
  if (!dialog.GetComponent<engine::ModalPanel>()) dialog.AddComponent<engine::ModalPanel>();
}
}  // namespace

void InfoDialoge::ShowInformation(const std::string& msg) {
  if (infoText) infoText->text = msg;
  if (infoDialogeMenu) {
    MakeModal(*infoDialogeMenu);
    infoDialogeMenu->SetActive(true);
  }
}

void InfoDialoge::ShowInformation(const std::string& msg, engine::Ref<engine::GameObject> extraObj) {
  ShowInformation(msg);
  extraDialogeToHide = std::move(extraObj);
}

void InfoDialoge::ShowInformation(const std::string& msg, std::shared_ptr<PanelList> extraObjs) {
  ShowInformation(msg);
  extraDialogesToHide = extraObjs ? std::move(extraObjs) : std::make_shared<PanelList>();
}

void InfoDialoge::HideDialoges() {
  if (infoDialogeMenu) infoDialogeMenu->SetActive(false);
  if (extraDialogeToHide) extraDialogeToHide->SetActive(false);
  if (extraDialogesToHide)
    for (const auto& panel : *extraDialogesToHide)
      if (panel) panel->SetActive(false);
  extraDialogeToHide.reset();
  if (extraDialogesToHide) extraDialogesToHide->clear();
  // Emptied for the caller, then let go: a later dismissal must not hide what the caller
  // puts in its list afterwards.
  extraDialogesToHide = std::make_shared<PanelList>();
}
