// The engine's lifecycle plumbing: which hooks run when an object is shown, hidden, created
// or destroyed, and the frame's steps that run them (starts, updates, the GUI pass, destroys).
// The order is the one written at the top of Engine.h.

#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Gui.h"

namespace engine {

// Outside a batch there is nothing to do: a new object has no components yet, and each one wakes
// through ComponentAdded.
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
  // Set before the hook, so an Activate that Awake sets off doesn't wake this component a second
  // time.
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
    // A hook may hide the object midway, so both loops ask again on each round; components left
    // asleep wake at the next Activate.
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
    scheduler_.StopAllOf(c);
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
  // Awake has to come before OnEnable, so the object is queued, and outside a batch flushed at
  // once. Activate then runs Awake and comes back here with awoken_ set, which lets the second
  // call through.
  if (batchDepth_ > 0 || !c.awoken_) {
    pendingActivation_.push_back(Ref<GameObject>(object));
    if (batchDepth_ == 0) FlushActivation();
    return;
  }
  c.enabledCalled_ = true;
  index_.Changed(c);
  if (c.started_) AddToUpdate(c);
  if (!c.started_ && !c.startQueued_) {
    // Switching a component off and on before its Start must not queue it twice.
    c.startQueued_ = true;
    startQueue_.push_back({Ref<Component>(c), time_.frameCount});
  }
  c.OnEnable();
}

// A waiting startQueue_ entry is left in place; RunStarts drops it if the component is still off
// by then.
void Engine::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  index_.Changed(c);
  RemoveFromUpdate(c);
  c.OnDisable();
}

Engine::Batch::Batch(Engine& engine) : engine_(engine), leaving_(std::uncaught_exceptions()) { ++engine_.batchDepth_; }

// Only the outermost batch flushes, and only if no exception has begun since it opened: hooks may
// throw, and a second throw during unwinding ends the program. Comparing counts lets a batch
// opened while another exception unwinds (1 then, 1 now) still flush.
Engine::Batch::~Batch() noexcept(false) {
  if (--engine_.batchDepth_ == 0 && std::uncaught_exceptions() == leaving_) engine_.FlushActivation();
}

void Engine::FlushActivation() {
  while (!pendingActivation_.empty()) {
    // Taken out first because hooks may queue more objects, which the outer loop picks up. For an
    // object queued twice, the second Activate skips what is already awoken and enabled.
    auto pending = std::move(pendingActivation_);
    pendingActivation_.clear();
    for (auto& ref : pending)
      if (GameObject* object = ref.get()) Activate(*object);
  }
}

void Engine::RunStarts() {
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& queued : queue) {
    Component* c = queued.component.get();
    if (!c) continue;
    // Queued in frame 10, it is put back during frame 10 (10 >= 10) and started in frame 11.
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
  // Holes are closed after the loop, since moving entries during it would make it skip components.
  // With [A, null, C], A keeps slot 0, C moves to slot 1 and the list shrinks to 2.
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

// Leaves a null instead of erasing, so the other slots stay right and a running RunUpdates keeps
// its place.
void Engine::RemoveFromUpdate(Component& c) {
  if (c.updateSlot_ < 0) return;
  updateList_[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  updateListHasHoles_ = true;
  if (c.receivesGui_) std::erase(guiList_, &c);
}

void Engine::RunGui() {
  gui_->BeginPass();
  const auto drawing = guiList_;  // a GUI hook may enable or disable others
  for (Component* c : drawing)
    if (c->enabledCalled_ && c->started_ && !c->markedForDestroy_) c->OnGUI();
}

void Engine::TearDown(GameObject& object, bool removeFromParent) {
  // Disabled hooks for the whole subtree first, then destroyed hooks, parents first.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    order.push_back(at);
    // Pushed in reverse so the first child is popped first: with children A and B the order is
    // object, A, everything below A, then B.
    for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) stack.push_back(it->get());
  }
  // By index: a hook may add components to an object being torn down.
  for (GameObject* at : order) {
    at->markedForDestroy_ = true;
    for (size_t i = 0; i < at->components_.size(); ++i) {
      at->components_[i]->markedForDestroy_ = true;
      StopComponent(*at->components_[i]);
    }
  }
  for (GameObject* at : order)
    for (size_t i = 0; i < at->components_.size(); ++i) ForgetComponent(*at->components_[i]);
  // Without removal the object stays in its owner's list. Otherwise the pointer Detach returns is
  // dropped at once, which deletes the object and its subtree.
  if (!removeFromParent) return;
  GameObject::Detach(object.parent_ ? object.parent_->children_ : object.scene_->roots_, object);
}

void Engine::StopComponent(Component& c) {
  scheduler_.StopAllOf(c);
  DisableComponent(c);
}

// OnDestroy runs only for a component that had its Awake, and at most once, as destroyed_ is set
// before the hook.
void Engine::ForgetComponent(Component& c) {
  if (c.awoken_ && !c.destroyed_) {
    c.destroyed_ = true;
    c.OnDestroy();
  }
  c.destroyed_ = true;
  index_.Removed(c);
  RemoveFromUpdate(c);
  c.CancelInvoke();
}

void Engine::DestroyComponentNow(Component& c) {
  StopComponent(c);
  ForgetComponent(c);
  auto& list = c.gameObject().components_;
  // Looked up after the hooks, which may have changed the list. Erasing frees the component.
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
    // A ref is empty when its object went earlier in this pass, such as a child queued along with
    // its parent.
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) TearDown(*o, true);
  }
}

}  // namespace engine
