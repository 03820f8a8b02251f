#pragma once
// A tip label. The authored tips are kept but not shown: the label is always blanked.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class Tips : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // the label on this component's own object
  std::vector<std::string> tips;   // authored; not used

  void ShowTip();

 protected:
  void OnEnable() override;
};
