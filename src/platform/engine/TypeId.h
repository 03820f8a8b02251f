#pragma once
// Small numbers for component classes, so the engine can file and find components by class
// without asking the language's run-time type information on every query.

#include <cstdint>

namespace engine {

using TypeId = std::uint32_t;

// The next unused number; each class takes one the first time it is named.
TypeId NewTypeId();

template <class T>
TypeId TypeIdOf() {
  static const TypeId id = NewTypeId();
  return id;
}

}  // namespace engine
