#pragma once
// The world's instances grouped into the draws that carry them: one instanced draw per
// primitive and shading variant. The software rasteriser tests depth before it shades, so
// what is near is drawn first: each draw's instances run front to back, and the draws go in
// the order of their nearest instance. Kept apart from OpenGL so it can be tested.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "window/MeshBuffers.h"
#include "window/Primitive.h"
#include "window/SceneDraws.h"
#include "window/WorldShading.h"

namespace app {

struct BatchOptions {
  glm::vec3 eye{0.0f};
  bool lit = false;              // choose a shading variant per instance; else one key for all
  bool shadowed = false;         // the lit variants read the sun's shadow map
  bool casters = false;          // leave out what glows: fire and flashes are light, not shade
  float fineReach = kFineReach;  // metres: fine detail ends here (farther through a scope)
};

struct DrawBatch {
  Primitive primitive = Primitive::Box;
  ShadingKey key;
  std::size_t first = 0, count = 0;  // in DrawBatches::data()
};

class DrawBatches {
 public:
  void Build(const std::vector<DrawInstance>& instances, const BatchOptions& options);
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<InstanceData>& data() const { return data_; }

  // The variant a lit instance of this pattern (warm bit and all) needs at this distance
  // (metres from the eye to its nearest point) when fine detail ends at `fineReach`.
  static ShadingKey KeyFor(int pattern, bool shadowed, float nearest, float fineReach = kFineReach);

 private:
  struct Queued {
    ShadingKey key;
    int primitive = 0;
    float distance = 0;  // to its middle, for the order
    std::size_t index = 0;
  };
  std::vector<Queued> queued_;  // kept from frame to frame, so a frame allocates nothing
  std::vector<DrawBatch> grouped_, batches_;
  std::vector<float> nearest_;
  std::vector<std::size_t> order_;
  std::vector<InstanceData> data_;
};

}  // namespace app
