#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>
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
  ~FrameScope() { flag = false; }
};
}  // namespace

Engine::Engine(EngineServices services)
    : store_(services.store ? std::move(services.store) : std::make_unique<MemoryStore>()),
      clock_(services.clock ? std::move(services.clock) : std::make_unique<SystemClock>()),
      random_(services.seed) {
  if (current) throw std::logic_error("only one engine may run at a time");
  current = this;
  physics_ = std::make_unique<Physics>(*this);
  gui_ = std::make_unique<Gui>();
  audio_ = std::make_unique<Audio>();
  active_ = std::make_unique<Scene>(*this, "Untitled", -1);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  persistent_->walkRank_ = 1;
}

Engine::~Engine() {
  // Tear the scenes down with their hooks, as quitting the application does.
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    scene->unloading_ = true;
    for (const auto& root : scene->roots_) TearDown(*root, false);
  }
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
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
  time_.deltaTime = unscaledSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledSeconds;

  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& call : posted) call();
  for (auto& hook : frameHooks_) hook();

  RunStarts();
  RunUpdates();
  RunTimedCalls();
  RunRoutines();
  physics_->Step(time_.deltaTime);
  audio_->Advance(unscaledSeconds);
  RunGui();
  RunDestroys();
  RunSceneChange();
}

void Engine::RunStarts() {
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& queued : queue) {
    Component* c = queued.component.get();
    if (!c) continue;
    if (queued.frame >= time_.frameCount) {
      startQueue_.push_back(std::move(queued));  // queued in this frame: next frame
      continue;
    }
    c->startQueued_ = false;
    if (c->started_ || !c->enabledCalled_ || c->IsMarkedForDestroy()) continue;
    c->started_ = true;
    c->Start();
    // Only started components wait in the per-frame list, so the loop asks them nothing.
    if (c->enabledCalled_ && !c->IsMarkedForDestroy()) AddToUpdate(*c);
  }
}

void Engine::RunUpdates() {
  const size_t count = updateList_.size();  // enabled during the loop: next frame
  for (size_t i = 0; i < count; ++i) {
    if (Component* c = updateList_[i]) c->Update();
  }
  if (updateListHasHoles_) {
    size_t kept = 0;
    for (Component* c : updateList_) {
      if (!c) continue;
      c->updateSlot_ = static_cast<int>(kept);
      updateList_[kept++] = c;
    }
    updateList_.resize(kept);
    updateListHasHoles_ = false;
  }
}

void Engine::AddToUpdate(Component& c) {
  if (c.updateSlot_ >= 0) return;
  c.updateSlot_ = static_cast<int>(updateList_.size());
  updateList_.push_back(&c);
  if (c.receivesGui_) guiList_.push_back(&c);
}

void Engine::RemoveFromUpdate(Component& c) {
  if (c.updateSlot_ < 0) return;
  updateList_[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  updateListHasHoles_ = true;
  if (c.receivesGui_) std::erase(guiList_, &c);
}

void Engine::RunTimedCalls() {
  std::vector<TimedCall> due;
  std::erase_if(timedCalls_, [&](TimedCall& c) {
    if (!c.owner) return true;  // the component is gone
    if (c.due > time_.time) return false;
    due.push_back(std::move(c));
    return true;
  });
  std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) { return a.order < b.order; });
  for (auto& c : due) {
    Component* owner = c.owner.get();
    if (owner && !owner->IsMarkedForDestroy()) c.call();
  }
}

void Engine::ResumeRoutine(RunningRoutine& routine) {
  routine.handle.resume();
  auto& promise = routine.handle.promise();
  if (routine.handle.done()) routine.stopped = true;
  if (promise.error) {
    routine.stopped = true;
    auto error = std::exchange(promise.error, nullptr);
    std::rethrow_exception(error);
  }
}

void Engine::RunRoutines() {
  const size_t count = routines_.size();  // started during the loop: next frame
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped) continue;
    Component* owner = r.owner.get();
    if (!owner || owner->IsMarkedForDestroy() || !owner->gameObject().activeInHierarchy()) {
      r.stopped = true;
      continue;
    }
    const RoutineWait& wait = r.handle.promise().wait;
    bool over = true;
    switch (wait.kind) {
      case RoutineWait::Kind::GameTime: over = time_.time >= wait.until; break;
      case RoutineWait::Kind::RealTime: over = time_.unscaledTime >= wait.until; break;
      case RoutineWait::Kind::Frame: over = time_.frameCount > wait.afterFrame; break;
      case RoutineWait::Kind::Condition: over = !wait.condition || wait.condition(); break;
      case RoutineWait::Kind::None: break;
    }
    if (over) ResumeRoutine(r);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
    if (!r->stopped) return false;
    if (Component* owner = r->owner.get()) --owner->routineCount_;
    r->handle.destroy();
    return true;
  });
}

void Engine::StopRoutinesOf(Component& c) {
  if (c.routineCount_ == 0) return;
  for (auto& r : routines_)
    if (r->ownerRaw == &c) r->stopped = true;
}

void Engine::RunGui() {
  gui_->BeginPass();
  const auto drawing = guiList_;  // a GUI hook may enable or disable others
  for (Component* c : drawing)
    if (c->enabledCalled_ && c->started_ && !c->markedForDestroy_) c->OnGUI();
}

// ---------------------------------------------------------------- lifecycle

void Engine::ObjectCreated(GameObject& object) {
  if (batchDepth_ > 0) pendingActivation_.push_back(Ref<GameObject>(object));
}

void Engine::ComponentAdded(Component& component) {
  GameObject& object = component.gameObject();
  if (batchDepth_ > 0) {
    pendingActivation_.push_back(Ref<GameObject>(object));
    return;
  }
  if (!object.activeInHierarchy() || object.IsMarkedForDestroy()) return;
  component.awoken_ = true;
  component.Awake();
  if (component.enabled_ && object.activeInHierarchy()) EnableComponent(component);
}

void Engine::Activate(GameObject& object) {
  if (batchDepth_ > 0) {
    pendingActivation_.push_back(Ref<GameObject>(object));
    return;
  }
  if (!object.activeInHierarchy() || object.IsMarkedForDestroy()) return;
  Ref<GameObject> guard(object);
  // Index loops: a hook may add components or children as we go.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!guard || !object.activeInHierarchy()) return;
    Component& c = *object.components_[i];
    if (c.markedForDestroy_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && object.activeInHierarchy()) EnableComponent(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (!guard || !object.activeInHierarchy()) return;
    GameObject& child = *object.children_[i];
    if (child.activeSelf_) Activate(child);
  }
}

void Engine::Deactivate(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    StopRoutinesOf(c);
    if (c.enabledCalled_) DisableComponent(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeSelf_) Deactivate(child);
  }
}

void Engine::EnableComponent(Component& c) {
  GameObject& object = c.gameObject();
  if (c.enabledCalled_ || !c.enabled_ || c.IsMarkedForDestroy()) return;
  if (!object.activeInHierarchy()) return;
  if (batchDepth_ > 0 || !c.awoken_) {
    pendingActivation_.push_back(Ref<GameObject>(object));
    if (batchDepth_ == 0) FlushActivation();
    return;
  }
  c.enabledCalled_ = true;
  index_.Changed(c);
  if (c.started_) AddToUpdate(c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back({Ref<Component>(c), time_.frameCount});
  }
  c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  index_.Changed(c);
  RemoveFromUpdate(c);
  c.OnDisable();
}

Engine::Batch::Batch(Engine& engine) : engine_(engine), leaving_(std::uncaught_exceptions()) { ++engine_.batchDepth_; }

Engine::Batch::~Batch() noexcept(false) {
  if (--engine_.batchDepth_ == 0 && std::uncaught_exceptions() == leaving_) engine_.FlushActivation();
}

void Engine::FlushActivation() {
  while (!pendingActivation_.empty()) {
    auto pending = std::move(pendingActivation_);
    pendingActivation_.clear();
    for (auto& ref : pending)
      if (GameObject* object = ref.get()) Activate(*object);
  }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name) { return active_->CreateObject(std::move(name)); }

GameObject& Engine::Instantiate(const Template& recipe) {
  return Instantiate(recipe, recipe.position, recipe.rotation, nullptr);
}

GameObject& Engine::Instantiate(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
  Batch batch(*this);
  GameObject& created = parent ? parent->CreateChild(recipe.name) : CreateObject(recipe.name);
  created.transform().SetPosition(position);
  created.transform().SetRotation(rotation);
  if (recipe.build) recipe.build(created);
  return created;
}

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

void Engine::TearDown(GameObject& object, bool removeFromParent) {
  // Disabled hooks for the whole subtree first, then destroyed hooks, parents first.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    order.push_back(at);
    for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* at : order) {
    at->markedForDestroy_ = true;
    for (size_t i = 0; i < at->components_.size(); ++i) {
      Component& c = *at->components_[i];
      c.markedForDestroy_ = true;
      StopRoutinesOf(c);
      DisableComponent(c);
    }
  }
  for (GameObject* at : order)
    for (size_t i = 0; i < at->components_.size(); ++i) {
      Component& c = *at->components_[i];
      if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
      }
      c.destroyed_ = true;
      index_.Removed(c);
      RemoveFromUpdate(c);
      c.CancelInvoke();
    }
  if (!removeFromParent) return;
  GameObject::Detach(object.parent_ ? object.parent_->children_ : object.scene_->roots_, object);
}

void Engine::DestroyComponentNow(Component& c) {
  StopRoutinesOf(c);
  DisableComponent(c);
  if (c.awoken_ && !c.destroyed_) {
    c.destroyed_ = true;
    c.OnDestroy();
  }
  c.destroyed_ = true;
  index_.Removed(c);
  RemoveFromUpdate(c);
  c.CancelInvoke();
  auto& list = c.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::RunDestroys() {
  // Destroys asked for by destroyed hooks land in the same pass.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) TearDown(*o, true);
  }
}

// ---------------------------------------------------------------- scenes

void Engine::AddSceneToBuild(std::string name, SceneBuilder builder) {
  build_.emplace_back(std::move(name), std::move(builder));
}

int Engine::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].first == name) return static_cast<int>(i);
  return -1;
}

const std::string& Engine::SceneNameAt(int buildIndex) const {
  return build_.at(static_cast<size_t>(buildIndex)).first;
}

std::vector<Scene*> Engine::loadedScenes() const { return {active_.get(), persistent_.get()}; }

bool Engine::ComesBefore(const Component& a, const Component& b) {
  const GameObject& objectA = a.gameObject();
  const GameObject& objectB = b.gameObject();
  if (&objectA != &objectB) return objectA.ComesBefore(objectB);
  for (const auto& c : objectA.components_) {
    if (c.get() == &a) return &a != &b;
    if (c.get() == &b) return false;
  }
  return false;
}

void Engine::InWalkOrder(std::vector<Component*>& components) {
  const auto before = [](const Component* a, const Component* b) { return ComesBefore(*a, *b); };
  if (!std::is_sorted(components.begin(), components.end(), before))
    std::sort(components.begin(), components.end(), before);
}

void Engine::Walk(const std::function<bool(GameObject&)>& visit) const {
  std::vector<GameObject*> stack;
  for (Scene* scene : loadedScenes()) {
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* at = stack.back();
      stack.pop_back();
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
  if (!inFrame_) {
    SwitchTo(buildIndex);
    return;
  }
  loads_.push_back({buildIndex, nullptr, time_.frameCount});
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    log_.Line("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
    log_.Line("Scene with build index " + std::to_string(buildIndex) +
              " couldn't be loaded because it is not in the build");
    return nullptr;
  }
  store_->CatchUpAtScreenChange();  // a loading screen: see LoadScene
  auto operation = std::make_shared<AsyncOperation>();
  loads_.push_back({buildIndex, operation, time_.frameCount});
  return operation;
}

bool Engine::sceneChangePending() const { return !loads_.empty(); }

void Engine::RunSceneChange() {
  if (loads_.empty()) return;
  // A load "at once" wins; the newest of them if several were asked for in one frame.
  for (auto it = loads_.rbegin(); it != loads_.rend(); ++it) {
    if (it->operation) continue;
    const int index = it->buildIndex;
    std::erase_if(loads_, [](const PendingLoad& l) { return !l.operation; });
    SwitchTo(index);
    return;
  }
  // Background loads climb 0.3 a frame after the frame that asked, rest at 0.9 and
  // activate once allowed, one frame later: the loading screen's full ring is drawn once
  // before the new scene replaces it.
  for (auto it = loads_.begin(); it != loads_.end(); ++it) {
    AsyncOperation& op = *it->operation;
    if (it->frame >= time_.frameCount) continue;
    if (op.progress >= kLoadedProgress) {
      if (!op.allowSceneActivation) continue;
      if (it->allowedFrame < 0) it->allowedFrame = time_.frameCount;
      if (it->allowedFrame >= time_.frameCount) continue;
      const int index = it->buildIndex;
      auto operation = it->operation;
      loads_.erase(it);
      SwitchTo(index);
      operation->progress = 1.0f;
      operation->isDone = true;
      return;
    }
    op.progress = op.progress + 0.3f >= kLoadedProgress - 1e-4f ? kLoadedProgress : op.progress + 0.3f;
  }
}

void Engine::SwitchTo(int buildIndex) {
  if (onSceneSwitch) onSceneSwitch(buildIndex);
  // The old scene goes whole, hooks and handles, before the new one's first hook.
  active_->unloading_ = true;
  for (const auto& root : active_->roots_) TearDown(*root, false);
  auto old = std::exchange(
      active_, std::make_unique<Scene>(*this, build_.at(static_cast<size_t>(buildIndex)).first, buildIndex));
  old.reset();
  RunDestroys();
  {
    Batch batch(*this);
    build_.at(static_cast<size_t>(buildIndex)).second(*active_);
  }
}

}  // namespace engine
