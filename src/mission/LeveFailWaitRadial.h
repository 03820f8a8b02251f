#pragma once
// The countdown ring of the mission-failed screen: empties in 5 seconds of game time and
// then tells whoever listens.

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

// What a listener of the ring runs when it runs out.
using WaitRadial = std::function<void()>;

// The ring's static event: listeners add and remove themselves by the number Add returns.
class WaitRadialEvent {
 public:
  int Add(WaitRadial listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void Clear() { listeners_.clear(); }
  int count() const { return static_cast<int>(listeners_.size()); }
  void Raise() const {
    const auto snapshot = listeners_;  // a listener may remove itself
    for (const auto& l : snapshot) l.second();
  }

 private:
  std::vector<std::pair<int, WaitRadial>> listeners_;
  int lastId_ = 0;
};

class LeveFailWaitRadial : public engine::Component {
 public:
  engine::Ref<engine::Image> radial;  // the ring
  bool stop = false;                  // countdown halted

  static WaitRadialEvent Radial;  // raised when the ring runs out; no subscribers by default

  void Stop();  // halt, hide the ring and refill it

 protected:
  void OnEnable() override;
  void Update() override;
};
