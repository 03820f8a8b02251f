/*
 * Picks the heading each time the component is enabled, so the current game mode decides it at
 * every showing.
 */
#include "content/BriefingHeading.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "profile/PlayerRecordsManager.h"

namespace content {

void BriefingHeading::OnEnable() {
  if (auto* text = gameObject().GetComponent<engine::Text>())
    text->text = PlayerRecordsManager::GetGameMode() == 1 ? "Survival" : storyName;
}

}  // namespace content
