#pragma once
// Forces the authored font onto the text of its own object each time it is shown.

#include <string>

#include "platform/engine/Component.h"

class FontFix : public engine::Component {
 public:
  std::string theFont;  // font forced onto this object's text

 protected:
  void OnEnable() override;
};
