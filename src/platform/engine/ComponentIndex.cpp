/*
 * Files live components in one list per class and remembers which classes match each kind that was
 * queried. Type numbers index the tables directly. Added and Removed keep the lists, while queries
 * learn kinds through KindEntry and Learn, testing one sample component per class. The change
 * counters let callers tell whether an answer they kept still holds.
 */
#include "platform/engine/ComponentIndex.h"

#include "platform/engine/Component.h"

namespace engine {

TypeId NewTypeId() {
  static TypeId next = 0;
  return next++;
}

void ComponentIndex::Added(Component& component) {
  const TypeId type = component.typeId_;
  if (type >= classes_.size()) classes_.resize(type + 1);
  PerClass& entry = classes_[type];
  component.indexSlot_ = static_cast<int>(entry.live.size());
  entry.live.push_back(&component);
  // Counted before learning, so a class that joins a kind brings at least 1 to that kind's
  // revision sum and outdates answers kept earlier.
  ++entry.changes;
  if (!entry.unlearnt) return;
  // The first live one of its class since kinds were asked about: learn them now.
  entry.unlearnt = false;
  for (TypeId kind : kindsAsked_) Learn(kinds_[kind], type, component);
}

void ComponentIndex::Removed(Component& component) {
  if (component.indexSlot_ < 0) return;
  PerClass& entry = classes_[component.typeId_];
  const auto slot = static_cast<size_t>(component.indexSlot_);
  // The last entry fills the gap, so removal takes constant time but does not keep order: removing
  // A from A, B, C leaves C, B. The removed component's slot is reset last because it may itself
  // be the last entry.
  entry.live[slot] = entry.live.back();
  entry.live[slot]->indexSlot_ = static_cast<int>(slot);
  entry.live.pop_back();
  component.indexSlot_ = -1;
  ++entry.changes;
}

void ComponentIndex::Changed(const Component& component) {
  if (component.indexSlot_ >= 0) ++classes_[component.typeId_].changes;
}

ComponentIndex::PerKind& ComponentIndex::KindEntry(TypeId kind, Test test) const {
  if (kind >= kinds_.size()) kinds_.resize(kind + 1);
  PerKind& entry = kinds_[kind];
  if (entry.test) return entry;
  // First asked about: learn it from every class with a live component; the others learn it
  // when their next component is added.
  entry.test = test;
  kindsAsked_.push_back(kind);
  for (TypeId type = 0; type < classes_.size(); ++type) {
    PerClass& c = classes_[type];
    if (c.live.empty()) {
      // There is no sample to test, so Added must settle this kind when the class next gets a
      // component.
      c.unlearnt = true;
    } else {
      Learn(entry, type, *c.live.front());
    }
  }
  return entry;
}

bool ComponentIndex::Learn(PerKind& kind, TypeId type, const Component& sample) const {
  if (type >= kind.isA.size()) kind.isA.resize(type + 1, -1);
  // One flag per class covers all kinds, so Added may ask again about a known pair; returning here
  // keeps the class from entering members twice.
  if (kind.isA[type] >= 0) return kind.isA[type] == 1;
  const bool yes = kind.test(sample);
  kind.isA[type] = yes ? 1 : 0;
  if (yes) kind.members.push_back(type);
  return yes;
}

const std::vector<TypeId>& ComponentIndex::Members(TypeId kind, Test test) const {
  if (kind < kinds_.size() && kinds_[kind].test) return kinds_[kind].members;
  return KindEntry(kind, test).members;
}

}  // namespace engine
