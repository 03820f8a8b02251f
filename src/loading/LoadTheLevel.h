#pragma once
// The loading screen of a scene change: one step routine that starts an asynchronous scene
// load, keeps the owner's radial fill and percentage text on the load's progress every
// frame, and lets the new scene take over as soon as it is loaded. The owner runs it as its
// own routine, which ends with the owner when the new scene replaces the old one:
//
//   StartCoroutine(LoadTheLevel({ao, Loading, loadingRadial, loadingText}, storySceneName_One));

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/Ui.h"

// The owning screen's own fields, which the routine drives. They are read afresh every
// frame, so they must outlive the routine (they do: they are fields of its owner).
struct LoadingScreen {
  std::shared_ptr<engine::AsyncOperation>& ao;  // the running load, set by the first step
  engine::Ref<engine::GameObject>& overlay;     // `Loading` or `loadingScreen`
  engine::Ref<engine::Image>& loadingRadial;    // fill from 0 to 1
  engine::Ref<engine::Text>& loadingText;       // "47%" or "47 %"
};

// By scene name, as mission selection does: the first step also shows the overlay, sets the
// fill to 0 and empties the text; the text reads "47%".
engine::Routine LoadTheLevel(LoadingScreen screen, std::string a);

// By build index, as the start-up screen does (it shows the overlay itself before its wait):
// the first step only starts the load; the text reads "47 %".
engine::Routine LoadTheLevel(LoadingScreen screen, int a);

enum class LoadingVariant { SceneName, BuildIndex };

// Starts the load and returns its handle (empty when the engine refused it).
using SceneLoadStarter = std::function<std::shared_ptr<engine::AsyncOperation>()>;

// The routine behind both, with the way the load is started handed in: the two above pass
// the engine's asynchronous load; tests pass a load whose progress they script.
engine::Routine LoadTheLevel(LoadingScreen screen, LoadingVariant variant, SceneLoadStarter startLoad);

// The percentage text for a progress: cut toward zero, then the variant's suffix.
std::string LoadingPercentText(float progress, LoadingVariant variant);
