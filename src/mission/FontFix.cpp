/*
 * Puts theFont on the object's own text at every enable.
 */
#include "mission/FontFix.h"

#include "platform/engine/Ui.h"

void FontFix::OnEnable() {
  if (auto* text = GetComponent<engine::Text>()) text->font = theFont;
}
