#include "frontend/Tips.h"

void Tips::OnEnable() { ShowTip(); }

void Tips::ShowTip() {
  text = GetComponent<engine::Text>();
  if (text) text->text.assign(1, ' ');  // a single space: the label stays blank
}
