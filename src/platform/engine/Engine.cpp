/*
 * Runs the engine's life from construction to teardown: the frame loop, creating and destroying
 * objects, walking them in order, and changing scenes. Work asked for during a frame is mostly
 * queued and carried out at a fixed step of Frame, so hooks do not lose objects or the scene
 * beneath them. Scene requests pass through the scene list to RunSceneChange, and SwitchTo then
 * replaces the active scene. Objects in the persistent scene stay through such a switch.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "platform/engine/Audio.h"
#include "platform/engine/Gui.h"
#include "platform/engine/MemoryStore.h"
#include "platform/engine/Physics.h"

namespace engine {

namespace {
Engine* current = nullptr;

// Clears the in-frame mark however the frame ends (a store failure unwinds through it).
struct FrameScope {
  bool& flag;
  explicit FrameScope(bool& f) : flag(f) { flag = true; }
  // Were the mark left set after an exception, the next Frame would throw and LoadScene would
  // queue instead of switching at once.
  ~FrameScope() { flag = false; }
};
}  // namespace

Engine::Engine(EngineServices services)
    : store_(services.store ? std::move(services.store) : std::make_unique<MemoryStore>()),
      clock_(services.clock ? std::move(services.clock) : std::make_unique<SystemClock>()),
      random_(services.seed) {
  // A throw here leaves the running engine registered, since the destructor of a half-built engine
  // does not run.
  if (current) throw std::logic_error("only one engine may run at a time");
  current = this;
  physics_ = std::make_unique<Physics>();
  gui_ = std::make_unique<Gui>();
  audio_ = std::make_unique<Audio>();
  active_ = std::make_unique<Scene>(*this, "Untitled", -1);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  persistent_->walkRank_ = 1;
}

// Both scenes are torn down while the services and the current pointer are still in place, because
// hooks may use them. Only then are the objects freed, and the pointer is cleared last.
Engine::~Engine() {
  // Tear the scenes down with their hooks, as quitting the application does.
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    scene->unloading_ = true;
    for (const auto& root : scene->roots_) TearDown(*root, false);
  }
  scheduler_.DropRoutines();
  active_.reset();
  persistent_.reset();
  physics_.reset();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

// ---------------------------------------------------------------- frames

void Engine::Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

void Engine::AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

void Engine::Frame(float unscaledSeconds) {
  if (inFrame_) throw std::logic_error("Frame called from inside a frame");
  FrameScope scope(inFrame_);
  ++time_.frameCount;
  time_.unscaledDeltaTime = unscaledSeconds;
  // Scaled time drives game time and physics, unscaled time drives audio: at timeScale 0.5 a 0.02
  // s frame moves the game by 0.01 s and the sounds by 0.02 s.
  time_.deltaTime = unscaledSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledSeconds;

  // The list is taken out before it runs, so a call posted by one of these calls waits for the
  // next frame and cannot disturb the loop.
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& call : posted) call();
  for (auto& hook : frameHooks_) hook();

  RunStarts();
  RunUpdates();
  scheduler_.RunTimedCalls();
  scheduler_.RunRoutines();
  physics_->Step(time_.deltaTime);
  audio_->Advance(unscaledSeconds);
  RunGui();
  RunDestroys();
  RunSceneChange();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name) { return active_->CreateObject(std::move(name)); }

GameObject& Engine::Instantiate(const Template& recipe) {
  return Instantiate(recipe, recipe.position, recipe.rotation, nullptr);
}

GameObject& Engine::Instantiate(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
  // Holds back the hooks until this function returns, so they find the object placed and its
  // recipe fully built.
  Batch batch(*this);
  GameObject& created = parent ? parent->CreateChild(recipe.name) : CreateObject(recipe.name);
  created.transform().SetPosition(position);
  created.transform().SetRotation(rotation);
  if (recipe.build) recipe.build(created);
  return created;
}

// Marks the whole subtree now and leaves the teardown to RunDestroys. Updates stop at once, but
// the memory stays valid for code still running in this frame. Only the top object is queued, as
// its children go with it; a second request for a marked object does nothing.
void Engine::Destroy(GameObject& object) {
  if (object.markedForDestroy_) return;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    at->markedForDestroy_ = true;
    for (auto& c : at->components_) {
      c->markedForDestroy_ = true;
      RemoveFromUpdate(*c);
    }
    for (auto& child : at->children_) stack.push_back(child.get());
  }
  index_.Reordered();  // marked objects drop out of walks at once
  destroyObjects_.push_back(Ref<GameObject>(object));
}

void Engine::Destroy(Component& component) {
  if (component.markedForDestroy_) return;
  component.markedForDestroy_ = true;
  RemoveFromUpdate(component);
  destroyComponents_.push_back(Ref<Component>(component));
}

// Keeps the whole tree, not just the given object: ownership of its root moves from the old
// scene's list to the persistent one. A root already there is left alone.
void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (&root->scene() == persistent_.get()) return;
  std::unique_ptr<GameObject> kept = GameObject::Detach(root->scene_->roots_, *root);
  if (!kept) return;
  GameObject::Append(persistent_->roots_, std::move(kept));
  root->MoveToScene(*persistent_);
  index_.Reordered();
}

// ---------------------------------------------------------------- scenes

void Engine::AddSceneToBuild(std::string name, SceneBuilder builder) {
  scenes_.Add(std::move(name), std::move(builder));
}

int Engine::BuildIndexOf(std::string_view name) const { return scenes_.IndexOf(name); }

const std::string& Engine::SceneNameAt(int buildIndex) const { return scenes_.NameAt(buildIndex); }

std::vector<Scene*> Engine::loadedScenes() const { return {active_.get(), persistent_.get()}; }

bool Engine::ComesBefore(const Component& a, const Component& b) {
  const GameObject& objectA = a.gameObject();
  const GameObject& objectB = b.gameObject();
  if (&objectA != &objectB) return objectA.ComesBefore(objectB);
  for (const auto& c : objectA.components_) {
    // Reaching a first means it was added earlier. Comparing a component with itself must give
    // false, as std::sort requires of its ordering.
    if (c.get() == &a) return &a != &b;
    if (c.get() == &b) return false;
  }
  return false;
}

void Engine::InWalkOrder(std::vector<Component*>& components) {
  const auto before = [](const Component* a, const Component* b) { return ComesBefore(*a, *b); };
  // Lists are often in order already, and checking costs one pass where sorting costs more
  // comparisons, each of which may have to compare places in the hierarchy.
  if (!std::is_sorted(components.begin(), components.end(), before))
    std::sort(components.begin(), components.end(), before);
}

// Goes depth first with its own stack, parents before children. Siblings are pushed in reverse so
// that the first is popped first: roots A and B, with C under A, are visited as A, C, B.
void Engine::Walk(const std::function<bool(GameObject&)>& visit) const {
  std::vector<GameObject*> stack;
  for (Scene* scene : loadedScenes()) {
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* at = stack.back();
      stack.pop_back();
      // Skipping an object here also skips everything below it, since its children are never
      // pushed.
      if (!at->activeSelf_ || at->markedForDestroy_) continue;
      if (!visit(*at)) return;
      for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
}

void Engine::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    log_.Line("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build");
    return;
  }
  LoadScene(index);
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
    log_.Line("Scene with build index " + std::to_string(buildIndex) +
              " couldn't be loaded because it is not in the build");
    return;
  }
  // The screen changes here: upkeep the profile put off to keep play smooth happens now.
  store_->CatchUpAtScreenChange();
  // Inside a frame the switch must wait, or the objects whose hooks are running would be freed
  // under them.
  if (!inFrame_) {
    SwitchTo(buildIndex);
    return;
  }
  scenes_.Ask(buildIndex, nullptr, time_.frameCount);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    log_.Line("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

// Unlike LoadScene, this queues the request even outside a frame, so it needs later Frame calls to
// land. Callers get null for an index outside the build.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
    log_.Line("Scene with build index " + std::to_string(buildIndex) +
              " couldn't be loaded because it is not in the build");
    return nullptr;
  }
  store_->CatchUpAtScreenChange();  // a loading screen: see LoadScene
  auto operation = std::make_shared<AsyncOperation>();
  scenes_.Ask(buildIndex, operation, time_.frameCount);
  return operation;
}

bool Engine::sceneChangePending() const { return scenes_.pending(); }

void Engine::RunSceneChange() {
  const std::optional<SceneList::Landing> landing = scenes_.Advance(time_.frameCount);
  if (!landing) return;
  SwitchTo(landing->buildIndex);
  // Reported only after SwitchTo returns, so whoever sees isDone finds the new scene built.
  if (landing->operation) {
    landing->operation->progress = 1.0f;
    landing->operation->isDone = true;
  }
}

// Replaces the active scene in a strict order: tell the watcher, tear down the old objects, free
// them, carry out waiting destroys, then build.
void Engine::SwitchTo(int buildIndex) {
  if (onSceneSwitch) onSceneSwitch(buildIndex);
  // The old scene goes whole, hooks and handles, before the new one's first hook.
  active_->unloading_ = true;
  for (const auto& root : active_->roots_) TearDown(*root, false);
  // The new, still empty scene is in place before the old one is freed, so active_ is not null
  // while the old objects' destructors run.
  auto old = std::exchange(active_, std::make_unique<Scene>(*this, scenes_.NameAt(buildIndex), buildIndex));
  old.reset();
  RunDestroys();
  {
    // Hooks wait until the builder has finished, so an Awake can find objects that the builder
    // created later than its own.
    Batch batch(*this);
    scenes_.BuilderAt(buildIndex)(*active_);
  }
}

}  // namespace engine
