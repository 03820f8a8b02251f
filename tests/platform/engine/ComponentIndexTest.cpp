// The component index against a plain walk of the scene: whatever a game does to its objects
// (children, hiding, moving under another parent, keeping across loads, destroying), the
// queries answer what a walk with a type check per component would, in the same order.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Ref;

namespace {

// An interface beside Component, as a damage interface is.
struct Shootable {
  // Lets components be deleted or queried through the interface, which knows nothing of Component.
  virtual ~Shootable() = default;
  virtual int Points() const = 0;
};

class Part : public Component {};
class Limb : public Part {};  // derived from, and added itself
// Component and Shootable are separate bases here, so getting from a Component pointer to the
// Shootable part is a cross-cast that moves the address. A plain pointer reinterpretation would
// give a wrong result.
class Head final : public Part, public Shootable {
 public:
  int Points() const override { return 3; }
};
// Reaches Part through Limb, so a search for Part has to look more than one level up.
class Hand final : public Limb {};
class Tag final : public Component {};

// The reference answer: casts each component on each walked object and keeps the hits in walk
// order. With enabledOnly off a disabled component still counts, and FindAllActive is held to
// that.
template <class T>
std::vector<T*> ByWalk(Engine& engine, bool enabledOnly = false) {
  std::vector<T*> found;
  engine.Walk([&](GameObject& o) {
    for (const auto& c : o.components())
      if (auto* hit = dynamic_cast<T*>(c.get()); hit && (!enabledOnly || c->isActiveAndEnabled())) found.push_back(hit);
    return true;
  });
  return found;
}

// Collects an object's own hits before those of its children, depth first. Checking activeSelf is
// enough, because a hidden object ends its whole branch here and the caller has already vouched
// for everything above.
template <class T>
void BelowByWalk(const GameObject& at, bool includeInactive, std::vector<T*>& found) {
  if (!includeInactive && !at.activeSelf()) return;
  for (const auto& c : at.components())
    if (auto* hit = dynamic_cast<T*>(c.get())) found.push_back(hit);
  for (const auto& child : at.children()) BelowByWalk(*child, includeInactive, found);
}

// Compares the queries for one type with answers worked out from the components themselves.
// Vectors are compared element by element, so a right set in the wrong order fails too.
template <class T>
void ExpectSameAsWalk(Engine& engine, GameObject* probe, const std::string& where) {
  const std::vector<T*> expected = ByWalk<T>(engine);
  EXPECT_EQ(engine.FindAllActive<T>(), expected) << where;
  EXPECT_EQ(engine.FindFirstActive<T>(), expected.empty() ? nullptr : expected.front()) << where;
  // Shootable is not a Component, so the enabled query is checked for the component types only.
  if constexpr (std::is_base_of_v<Component, T>) {
    std::vector<Component*> enabled;
    // The query returns Component pointers whatever T is, so the hits are widened before
    // comparing.
    for (T* c : ByWalk<T>(engine, true)) enabled.push_back(c);
    EXPECT_EQ(engine.EnabledInWalkOrder<T>(), enabled) << where;
  }
  if (!probe) return;
  for (bool includeInactive : {false, true}) {
    std::vector<T*> below;
    // A probe hidden by itself or by an ancestor must yield nothing unless inactive objects are
    // asked for. BelowByWalk looks at activeSelf alone and would miss a hidden ancestor.
    if (includeInactive || probe->activeInHierarchy()) {
      for (const auto& c : probe->components())
        if (auto* hit = dynamic_cast<T*>(c.get())) below.push_back(hit);
      for (const auto& child : probe->children()) BelowByWalk(*child, includeInactive, below);
    }
    EXPECT_EQ(probe->GetComponentsInChildren<T>(includeInactive), below) << where << " below " << probe->name;
    EXPECT_EQ(probe->GetComponentInChildren<T>(includeInactive), below.empty() ? nullptr : below.front())
        << where << " first below " << probe->name;
  }
  // The assignment inside the condition leaves null after the last failed cast, so an object
  // without a T expects null. Active state plays no part in this lookup.
  T* own = nullptr;
  for (const auto& c : probe->components())
    if ((own = dynamic_cast<T*>(c.get()))) break;
  EXPECT_EQ(probe->GetComponent<T>(), own) << where;
}

TEST(ComponentIndex, AnswersAsAWalkWouldThroughEveryChangeToTheScene) {
  Engine engine;
  engine.AddSceneToBuild("Next", [](engine::Scene& scene) { scene.CreateObject("fresh").AddComponent<Hand>(); });
  // A fixed seed repeats the same run of operations, so a failing step can be reached again with
  // the same standard library.
  std::mt19937 random(7);
  auto pick = [&](auto& list) -> decltype(list.front().get()) {
    // Drops references whose target has died before drawing, so the result is a live pointer, or
    // null once the list is empty.
    std::erase_if(list, [](const auto& ref) { return !ref; });
    if (list.empty()) return nullptr;
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)].get();
  };
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Component>> components;
  auto addTo = [&](GameObject& o, int kind) {
    Component* added = nullptr;
    switch (kind) {
      case 0: added = &o.AddComponent<Part>(); break;
      case 1: added = &o.AddComponent<Limb>(); break;
      case 2: added = &o.AddComponent<Head>(); break;
      case 3: added = &o.AddComponent<Hand>(); break;
      default: added = &o.AddComponent<Tag>(); break;
    }
    components.emplace_back(added);
  };

  for (int step = 0; step < 1500; ++step) {
    const int op = std::uniform_int_distribution<int>(0, 11)(random);
    GameObject* object = pick(objects);
    std::string what = "step " + std::to_string(step) + " op " + std::to_string(op);
    switch (op) {
      case 0:
      case 1: objects.emplace_back(&engine.CreateObject("o" + std::to_string(step))); break;
      case 2:
      case 3:
        if (object) objects.emplace_back(&object->CreateChild("c" + std::to_string(step)));
        break;
      case 4:
      case 5:
        if (object) addTo(*object, std::uniform_int_distribution<int>(0, 4)(random));
        break;
      case 6:
        if (object) object->SetActive(!object->activeSelf());
        break;
      case 7:
        if (Component* c = pick(components)) c->SetEnabled(!c->enabled());
        break;
      case 8:
        // Nothing filters the draw, so the new parent may be the object itself or one of its
        // descendants. Steps divisible by three move the object to the top level instead.
        if (GameObject* other = pick(objects); object && step % 3 != 0)
          object->SetParent(other);
        else if (object)
          object->SetParent(nullptr);
        break;
      case 9:
        // Steps divisible by four keep the object across loads, the others mark it for
        // destruction. A marked object lives until a later frame, so following steps may still
        // query or change it.
        if (object && step % 4 == 0)
          engine.DontDestroyOnLoad(*object);
        else if (object)
          engine.Destroy(*object);
        break;
      case 10:
        if (Component* c = pick(components)) engine.Destroy(*c);
        break;
      default:
        if (step % 200 == 11) engine.LoadScene("Next");  // the active scene goes whole
        engine.Frame(1.0f / 60.0f);
        break;
    }
    // Drawn afresh, since a load or frame in this step may have destroyed the object picked above.
    GameObject* probe = pick(objects);
    ExpectSameAsWalk<Part>(engine, probe, what);
    ExpectSameAsWalk<Limb>(engine, probe, what);
    ExpectSameAsWalk<Head>(engine, probe, what);
    ExpectSameAsWalk<Tag>(engine, probe, what);
    ExpectSameAsWalk<Shootable>(engine, probe, what);
    if (Component* c = pick(components)) {
      // The cast helper is checked against dynamic_cast for a base class, an interface and a final
      // class.
      EXPECT_EQ(engine::As<Part>(c), dynamic_cast<Part*>(c)) << what;
      EXPECT_EQ(engine::As<Shootable>(c), dynamic_cast<Shootable*>(c)) << what;
      EXPECT_EQ(engine::As<Hand>(c), dynamic_cast<Hand*>(c)) << what;
    }
    if (::testing::Test::HasFailure()) break;  // the first difference is the one worth reading
  }
  // Two empty lists also compare equal, so the run must end with something to find.
  EXPECT_FALSE(engine.FindAllActive<Part>().empty());  // the scene did hold what was looked for
}

// An early empty answer must not stick. Head and Hand come later and both count as Part, Hand by
// way of Limb.
TEST(ComponentIndex, AKindAskedAboutBeforeAnyOfItExistsIsFoundOnceAdded) {
  Engine engine;
  EXPECT_EQ(engine.FindFirstActive<Part>(), nullptr);
  EXPECT_EQ(engine.FindFirstActive<Shootable>(), nullptr);
  GameObject& o = engine.CreateObject("enemy");
  Head& head = o.AddComponent<Head>();
  Hand& hand = o.AddComponent<Hand>();
  EXPECT_EQ(engine.FindAllActive<Part>(), (std::vector<Part*>{&head, &hand}));
  EXPECT_EQ(engine.FindFirstActive<Shootable>()->Points(), 3);
  // The object has no parent, so the upward search has to begin with the object itself. Head is
  // passed over because it is no Limb.
  EXPECT_EQ(o.GetComponentInParent<Limb>(), &hand);
}

}  // namespace
