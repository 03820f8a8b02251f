#pragma once
// Moves its object (the cut-scene camera) along a path of points at a steady speed on
// scaled game time. Each time it runs past the last point it raises onPathEnd and goes
// round again, so the end may be reported more than once.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace kits {

class CameraPathFollower final : public engine::Component {
 public:
  enum class WrapMode {
    Loop,     // on from the last point back to the first
    Restart,  // jump back to the first point
  };

  std::vector<glm::vec3> points;  // world positions, in order
  float speed = 5.0f;             // metres per second of game time
  WrapMode wrapMode = WrapMode::Restart;
  bool lookAlongPath = true;
  engine::Ref<engine::GameObject> mover;  // empty: this object

  engine::Event<> onPathEnd;
  int passes = 0;  // times the end was reached

  // A path with no length reports its end once, on its first frame.
  float length() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place();
  float travelled_ = 0.0f;
  bool reportedEmpty_ = false;
};

}  // namespace kits
