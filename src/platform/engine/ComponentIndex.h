#pragma once
// The engine's filing of live components by class: every component from the moment it is
// added until it is destroyed, listed under its own class. A query for a class that others
// derive from (a collider, a damage receiver, an interface a component implements) answers
// from the lists of the classes known to be that kind; which classes those are is learnt
// once per pair of classes, from the first live component of each, and never asked again.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/TypeId.h"

namespace engine {

class Component;

// How a query names what it looks for: a final class matches its own number only; any other
// class is learnt by a one-time test per class of component.
template <class T>
struct KindOf {
  static constexpr bool exact = std::is_final_v<T>;
  static bool Test(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
  static T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);  // an interface beside Component: only ever on a known match
    }
  }
};

class ComponentIndex {
 public:
  using Test = bool (*)(const Component&);

  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  void Added(Component& component);
  void Removed(Component& component);
  // The component was enabled or disabled: answers kept for that class are stale.
  void Changed(const Component& component);
  // Objects moved in the hierarchy or were marked for destruction: every kept order is stale.
  void Reordered() { ++structure_; }

  // Whether a live component is of kind T.
  template <class T>
  bool Is(const Component& component) const;

  // Visits every live component of kind T, class by class.
  template <class T, class Visit>
  void ForEachLive(Visit&& visit) const {
    if constexpr (KindOf<T>::exact) {
      for (Component* c : Live(TypeIdOf<T>())) visit(c);
    } else {
      for (TypeId member : Members(TypeIdOf<T>(), &KindOf<T>::Test))
        for (Component* c : Live(member)) visit(c);
    }
  }

  template <class T>
  bool AnyLive() const {
    if constexpr (KindOf<T>::exact) {
      return !Live(TypeIdOf<T>()).empty();
    } else {
      for (TypeId member : Members(TypeIdOf<T>(), &KindOf<T>::Test))
        if (!Live(member).empty()) return true;
      return false;
    }
  }

  // Changes whenever a component of kind T is added, enabled, disabled or destroyed, or the
  // hierarchy is rearranged: an answer kept with the same revision still holds.
  template <class T>
  std::uint64_t Revision() const {
    if constexpr (KindOf<T>::exact) {
      return structure_ + Changes(TypeIdOf<T>());
    } else {
      std::uint64_t sum = structure_;
      for (TypeId member : Members(TypeIdOf<T>(), &KindOf<T>::Test)) sum += Changes(member);
      return sum;
    }
  }

 private:
  struct PerClass {
    std::vector<Component*> live;
    std::uint64_t changes = 0;
    bool unlearnt = true;  // kinds were asked about since the last live component of the class
  };
  struct PerKind {
    Test test = nullptr;           // null until the kind is first asked about
    std::vector<std::int8_t> isA;  // by class: -1 not learnt yet, 0 no, 1 yes
    std::vector<TypeId> members;   // the classes learnt to be of the kind
  };

  const std::vector<Component*>& Live(TypeId type) const {
    static const std::vector<Component*> none;
    return type < classes_.size() ? classes_[type].live : none;
  }
  std::uint64_t Changes(TypeId type) const { return type < classes_.size() ? classes_[type].changes : 0; }
  const std::vector<TypeId>& Members(TypeId kind, Test test) const;
  bool IsA(TypeId type, TypeId kind, Test test, const Component& sample) const {
    if (kind < kinds_.size()) {
      const PerKind& k = kinds_[kind];
      if (type < k.isA.size() && k.isA[type] >= 0) return k.isA[type] == 1;
    }
    return Learn(KindEntry(kind, test), type, sample);
  }
  PerKind& KindEntry(TypeId kind, Test test) const;
  bool Learn(PerKind& kind, TypeId type, const Component& sample) const;

  // What has been learnt about classes is kept even from const queries.
  mutable std::vector<PerClass> classes_;
  mutable std::vector<PerKind> kinds_;
  mutable std::vector<TypeId> kindsAsked_;
  std::uint64_t structure_ = 0;
};

}  // namespace engine
