#include "loading/LoadTheLevel.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace {

const char* SuffixOf(LoadingVariant variant) { return variant == LoadingVariant::SceneName ? "%" : " %"; }

void SetFill(const engine::Ref<engine::Image>& radial, float amount) {
  if (engine::Image* image = radial.get()) image->SetFillAmount(amount);
}

void SetText(const engine::Ref<engine::Text>& widget, std::string text) {
  if (engine::Text* label = widget.get()) label->text = std::move(text);
}

}  // namespace

std::string LoadingPercentText(float progress, LoadingVariant variant) {
  return std::to_string(static_cast<int>(progress * 100.0f)) + SuffixOf(variant);
}

engine::Routine LoadTheLevel(LoadingScreen screen, std::string a) {
  return LoadTheLevel(screen, LoadingVariant::SceneName,
                      [a = std::move(a)] { return engine::Engine::Current().LoadSceneAsync(a); });
}

engine::Routine LoadTheLevel(LoadingScreen screen, int a) {
  return LoadTheLevel(screen, LoadingVariant::BuildIndex, [a] { return engine::Engine::Current().LoadSceneAsync(a); });
}

engine::Routine LoadTheLevel(LoadingScreen screen, LoadingVariant variant, SceneLoadStarter startLoad) {
  screen.ao = startLoad();  // activation is not held back: allowSceneActivation stays as it came
  if (variant == LoadingVariant::SceneName) {
    if (engine::GameObject* overlay = screen.overlay.get()) overlay->SetActive(true);
    SetFill(screen.loadingRadial, 0.0f);
    SetText(screen.loadingText, "");
  }
  // A scene missing from the build gives no load (the engine logs it); stop rather than
  // read through an empty handle.
  if (!screen.ao) co_return;
  while (true) {
    // The handle is held here too, so a screen that drops `ao` cannot pull it from under us.
    const std::shared_ptr<engine::AsyncOperation> load = screen.ao;
    if (!load || load->isDone) co_return;
    SetFill(screen.loadingRadial, load->progress);
    SetText(screen.loadingText, LoadingPercentText(load->progress, variant));
    if (load->progress == engine::kLoadedProgress) {
      SetFill(screen.loadingRadial, 1.0f);
      SetText(screen.loadingText, std::string("100") + SuffixOf(variant));
      load->allowSceneActivation = true;
    }
    co_await engine::NextFrame{};
  }
}
