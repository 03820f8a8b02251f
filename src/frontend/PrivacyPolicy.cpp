/*
 * Copies the authored text into the label, if one is set.
 */
#include "frontend/PrivacyPolicy.h"

void PrivacyPolicy::OnEnable() {
  if (m_Text_privacyPolicy) m_Text_privacyPolicy->text = AgrementText;
}
