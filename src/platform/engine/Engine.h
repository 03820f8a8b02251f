#pragma once
// The engine context: scenes and their objects, the frame loop, time, timed calls, step
// routines, and every device service the game may use. The timed calls and routines live in
// its Scheduler, the build list and pending loads in its SceneList; the lifecycle plumbing
// (hooks, starts, updates, destroys) is in EngineLifecycle.cpp. Tests build one with in-memory
// services; the host builds one with the profile file. One engine exists at a time and
// is reachable as Engine::Current() for the game's static helpers.
//
// One Frame(seconds), in this order:
//   1. posted calls (input, SDK callbacks) and frame hooks
//   2. Start of every component waiting for its first frame
//   3. Update
//   4. timed calls that are due, in the order they were scheduled
//   5. step routines whose wait is over
//   6. physics and trigger entries
//   7. the GUI pass
//   8. destroys asked for during the frame
//   9. a pending scene change (a scene loaded "at once" lands here, never mid-frame)

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentIndex.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneList.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace engine {

class Physics;
class Gui;
class Audio;

struct EngineServices {
  std::unique_ptr<KeyValueStore> store;  // a MemoryStore when empty
  std::unique_ptr<Clock> clock;          // the system clock when empty
  std::uint64_t seed = 0;
};

// A player's press, toggle, slide or typing on a widget, as a host forwarded it and the
// widget took it (a widget that is inactive or not interactable takes nothing).
struct WidgetInput {
  enum class Kind { Press, Toggle, Slide, Type };
  Component* widget = nullptr;
  Kind kind = Kind::Press;
  float value = 0.0f;  // a toggle's new state (0 or 1) or a slider's value as asked
  std::string text;    // typed text
};

class Engine {
 public:
  explicit Engine(EngineServices services = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Services.
  KeyValueStore& store() { return *store_; }
  // Puts another store in place and hands back the one it replaces.
  std::unique_ptr<KeyValueStore> SetStore(std::unique_ptr<KeyValueStore> store) {
    return std::exchange(store_, std::move(store));
  }
  Clock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Physics& physics() { return *physics_; }
  Gui& gui() { return *gui_; }
  Audio& audio() { return *audio_; }
  TemplateLibrary& templates() { return templates_; }

  // Watchers a host sets (a replay's recorder); none by default.
  std::function<void(const WidgetInput&)> onWidgetInput;  // after a widget took a player's input
  std::function<void(int buildIndex)> onSceneSwitch;      // before the scene of that index is built

  // Frames.
  void Frame(float unscaledSeconds);
  bool inFrame() const { return inFrame_; }
  // Runs `call` on the main thread at the start of the next frame, as posted SDK callbacks do.
  void Post(std::function<void()> call);
  // Runs `hook` at the start of every frame, after the posted calls.
  void AddFrameHook(std::function<void()> hook);

  // Scenes.
  void AddSceneToBuild(std::string name, SceneBuilder builder);
  int sceneCountInBuild() const { return scenes_.count(); }
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the build
  const std::string& SceneNameAt(int buildIndex) const;
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  std::vector<Scene*> loadedScenes() const;
  // Replace the active scene at the end of the current frame (at once outside a frame).
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  bool sceneChangePending() const;

  // Objects. Creating outside a Batch runs the new object's hooks at once.
  GameObject& CreateObject(std::string name);
  GameObject& Instantiate(const Template& recipe);
  GameObject& Instantiate(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // The first or every component of a type on objects active in the hierarchy, in the
  // loaded scenes (active scene first, then the objects kept across loads), in walk order.
  // They answer from the component index: the cost follows the components of that kind,
  // not the size of the scene.
  template <class T>
  T* FindFirstActive() const {
    Component* first = nullptr;
    index_.ForEachLive<T>([&](Component* c) {
      if (c->gameObject().ReachedByWalk() && (!first || ComesBefore(*c, *first))) first = c;
    });
    return first ? KindOf<T>::Cast(first) : nullptr;
  }
  template <class T>
  std::vector<T*> FindAllActive() const {
    std::vector<Component*> found;
    index_.ForEachLive<T>([&](Component* c) {
      if (c->gameObject().ReachedByWalk()) found.push_back(c);
    });
    InWalkOrder(found);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (Component* c : found) typed.push_back(KindOf<T>::Cast(c));
    return typed;
  }
  // The enabled components of a type on active objects, in walk order; kept between calls
  // until a component of that kind changes or the hierarchy is rearranged.
  template <class T>
  const std::vector<Component*>& EnabledInWalkOrder() const {
    KeptAnswer& kept = keptAnswers_[TypeIdOf<T>()];
    const std::uint64_t revision = index_.Revision<T>();
    if (kept.valid && kept.revision == revision) return kept.components;
    kept.components.clear();
    index_.ForEachLive<T>([&](Component* c) {
      if (c->isActiveAndEnabled() && c->gameObject().ReachedByWalk()) kept.components.push_back(c);
    });
    InWalkOrder(kept.components);
    kept.revision = revision;
    kept.valid = true;
    return kept.components;
  }
  ComponentIndex& index() { return index_; }
  // Visits active objects of the loaded scenes in scene order until `visit` returns false.
  void Walk(const std::function<bool(GameObject&)>& visit) const;

  // While a Batch lives, created and enabled hooks wait; they run when it ends, in scene
  // order, as they do after a scene load. Templates and scene builders run inside one.
  class Batch {
   public:
    explicit Batch(Engine& engine);
    // The waiting hooks run here and may throw (a profile write that fails), so this
    // destructor may throw; while another exception is already leaving, they are not run.
    ~Batch() noexcept(false);
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Engine& engine_;
    int leaving_;  // exceptions already in flight when the batch began
  };

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;

  struct KeptAnswer {
    bool valid = false;
    std::uint64_t revision = 0;
    std::vector<Component*> components;
  };
  // Whether `a` comes before `b` in a walk: by object, then in the order they were added.
  static bool ComesBefore(const Component& a, const Component& b);
  static void InWalkOrder(std::vector<Component*>& components);

  // Lifecycle plumbing used by GameObject and Component.
  void ObjectCreated(GameObject& object);
  void ComponentAdded(Component& component);
  void Activate(GameObject& object);    // the subtree became active in the hierarchy
  void Deactivate(GameObject& object);  // the subtree stopped being active
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void FlushActivation();
  void AddToUpdate(Component& component);
  void RemoveFromUpdate(Component& component);
  void TearDown(GameObject& object, bool removeFromParent);
  // A component's end in two steps, so a torn-down subtree is disabled whole before anything
  // in it is destroyed: its routines stopped and disabled, then destroyed and forgotten.
  void StopComponent(Component& component);
  void ForgetComponent(Component& component);
  void DestroyComponentNow(Component& component);
  void RunDestroys();
  void RunStarts();
  void RunUpdates();
  void RunGui();
  void RunSceneChange();
  void SwitchTo(int buildIndex);

  // First, so that it outlives every object and component the engine holds.
  ComponentIndex index_;
  mutable std::map<TypeId, KeptAnswer> keptAnswers_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Clock> clock_;
  Log log_;
  Random random_;
  Device device_;
  TimeState time_;
  Scheduler scheduler_{time_};
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<Audio> audio_;
  TemplateLibrary templates_;

  SceneList scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;

  bool inFrame_ = false;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> pendingActivation_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> frameHooks_;
  std::vector<Component*> updateList_;
  std::vector<Component*> guiList_;  // the enabled components that draw in the GUI pass
  bool updateListHasHoles_ = false;
  struct QueuedStart {
    Ref<Component> component;
    long long frame;  // the frame it was queued in; it starts in a later one
  };
  std::vector<QueuedStart> startQueue_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
};

}  // namespace engine
