/*
 * Helpers the shop panels lean on: they tolerate empty references and bad stored indices, rebuild
 * the preview camera for each view, and hold the screen's buttons disabled until they are
 * released.
 */
#include "loadout/PreviewPanel.h"

#include "platform/engine/Engine.h"
#include "platform/kits/OrbitCamera.h"

namespace loadout {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.get(), shown); }

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

int IndexOnScreen(int stored, int count, const std::string& what) {
  if (stored >= 0 && stored < count) return stored;
  engine::Engine::Current().log().Line("Stored " + what + " index " + std::to_string(stored) +
                                       " is not on this screen; showing " + what + " 0");
  return 0;
}

void RefreshPreviewCamera(engine::Ref<engine::GameObject>& cam, const engine::TemplateRef& recipe,
                          const engine::Ref<engine::GameObject>& spawn, const engine::Ref<engine::GameObject>& lookAt) {
  engine::Engine& engine = engine::Engine::Current();
  if (engine::GameObject* old = cam.get()) engine.Destroy(*old);
  cam.reset();
  if (!recipe) return;
  engine::GameObject* at = spawn.get();
  // Without a spawn object the camera is created with no explicit pose instead of being skipped.
  engine::GameObject& created = at ? engine.Instantiate(*recipe, at->transform().position(), at->transform().rotation())
                                   : engine.Instantiate(*recipe);
  cam = created;
  if (auto* orbit = created.GetComponentInChildren<kits::OrbitCamera>(true); orbit && lookAt) orbit->SetTarget(*lookAt);
}

void ButtonLock::Lock(engine::GameObject* extraButtonObject) {
  // Dropping an earlier lock first re-enables its buttons, so a second Lock starts from a fresh
  // list.
  Release();
  for (engine::Button* button : engine::Engine::Current().FindAllActive<engine::Button>()) {
    button->interactable = false;
    buttons_.emplace_back(button);
  }
  // The search above finds active buttons only, so a button that is hidden now but may appear
  // during the lock has to be named. One found both ways is listed twice, which does no harm on
  // Release.
  if (extraButtonObject)
    if (auto* extra = extraButtonObject->GetComponent<engine::Button>()) {
      extra->interactable = false;
      buttons_.emplace_back(extra);
    }
  locked_ = true;
}

void ButtonLock::Release() {
  for (auto& ref : buttons_)
    if (engine::Button* button = ref.get()) button->interactable = true;
  buttons_.clear();
  locked_ = false;
}

}  // namespace loadout
