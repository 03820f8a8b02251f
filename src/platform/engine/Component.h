#pragma once
// Components and their lifecycle.
//
// Hooks, and the rules the engine keeps for them:
//   Awake      once, at the object's first activation (also when the component is disabled).
//   OnEnable   whenever the component becomes enabled while its object is active in the
//              hierarchy; only after Awake.
//   Start      once, before the first Update, only while enabled and active. A component
//              created or activated during a frame gets its Start in the next frame. A scene
//              load runs every Awake and OnEnable of the new scene before any Start.
//   Update     every frame while enabled and active, after all Starts of the frame.
//   OnDisable  when an enabled component stops being enabled and active (hidden, disabled,
//              destroyed, its scene unloaded).
//   OnDestroy  when the component or its object is destroyed; only where Awake ran.
//   OnTriggerEnter  when a collider enters a trigger on this object.
//   OnGUI      once a frame in the GUI pass while enabled and active.
// An object marked for destruction gets no hook but OnDisable and OnDestroy.

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "platform/engine/ComponentIndex.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
struct TriggerContact;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Engine& engine() const { return owner_->engine(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }
  bool IsMarkedForDestroy() const;
  // The number of this component's own class (set when it is added to an object).
  TypeId typeId() const { return typeId_; }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
  }

  // Timed calls of this component's operation after `seconds` of scaled game time. They
  // run even while the object is hidden; only destroying the component cancels them.
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    ScheduleCall(
        KeyOf(method), [self, method] { (self->*method)(); }, seconds);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelCalls(KeyOf(method), false);
  }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return HasCalls(KeyOf(method), false);
  }
  void CancelInvoke() { CancelCalls({}, true); }
  bool IsInvoking() const { return HasCalls({}, true); }

  // Starts a step routine owned by this component; on a hidden object it logs and does nothing.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  using CallKey = std::array<unsigned char, 16>;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const TriggerContact&) {}
  virtual void OnGUI() {}
  // Components that draw in the GUI pass say so once, in their constructor.
  void ReceiveGuiPass() { receivesGui_ = true; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Scheduler;
  friend class ComponentIndex;
  friend struct Hooks;

  template <class M>
  static CallKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(CallKey));
    CallKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  void ScheduleCall(CallKey key, std::function<void()> call, float seconds);
  void CancelCalls(CallKey key, bool all);
  bool HasCalls(CallKey key, bool all) const;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool markedForDestroy_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  int updateSlot_ = -1;     // index in the engine's per-frame list, -1 when not in it
  TypeId typeId_ = 0;
  int indexSlot_ = -1;  // place in the component index's list of its class, -1 once destroyed
  int routineCount_ = 0;
  bool receivesGui_ = false;
};

// The engine's door to the protected hooks (physics, UI and tests' helpers use it too).
struct Hooks {
  static void TriggerEnter(Component& c, const TriggerContact& contact) { c.OnTriggerEnter(contact); }
};

template <class T>
bool ComponentIndex::Is(const Component& component) const {
  if constexpr (KindOf<T>::exact) {
    return component.typeId() == TypeIdOf<T>();
  } else {
    return IsA(component.typeId(), TypeIdOf<T>(), &KindOf<T>::Test, component);
  }
}

// The component as a T when it is one (null otherwise), without run-time type information
// for final classes and with a once-learnt answer for the others.
template <class T>
T* As(Component* component) {
  if (!component) return nullptr;
  return component->gameObject().index().template Is<T>(*component) ? KindOf<T>::Cast(component) : nullptr;
}

}  // namespace engine
