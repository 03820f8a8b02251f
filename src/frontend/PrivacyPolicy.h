#pragma once
// Fills its label with the authored agreement text each time it is shown.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class PrivacyPolicy : public engine::Component {
 public:
  engine::Ref<engine::Text> m_Text_privacyPolicy;
  std::string AgrementText;  // authored

 protected:
  void OnEnable() override;
};
