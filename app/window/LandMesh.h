#pragma once
// A level's land on the GPU, built once from its heightfield (the one its collider holds) in
// square chunks, so a frame draws only the chunks within the draw distance and in view. Each
// vertex carries its ground's colour: grass on the flat, rock on the steep, sand by the water;
// the water is a surface of its own over every cell that dips below the sea.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Physics.h"
#include "window/MeshBuffers.h"

namespace app {

struct LandColours {
  glm::vec3 grass{0.42f, 0.52f, 0.27f}, rock{0.5f, 0.48f, 0.44f}, sand{0.76f, 0.7f, 0.52f};
};

// Which chunks a draw takes, by the distance from the eye to their nearest point: those
// nearer than `split`, those not, or all of them.
struct LandBand {
  enum Part { All, Near, Far } part = All;
  float split = 0;
};

inline constexpr float kWaterLevel = -0.25f;  // metres: the sea's surface, a little under the ground's

class LandMesh {
 public:
  LandMesh(const engine::Heightfield& field, const LandColours& colours);  // the OpenGL context current
  ~LandMesh();
  LandMesh(const LandMesh&) = delete;
  LandMesh& operator=(const LandMesh&) = delete;

  struct View {
    glm::vec3 eye{0.0f}, forward{0, 0, 1};
    float reach = 250.0f;      // metres: no chunk farther is drawn
    float tanHalfView = 1.0f;  // of the widest half angle of the view
  };
  // Draws the land (or its water) as one instance, chunk by chunk, nearest first, so what a
  // hill hides behind it costs no shading; returns the draw calls made.
  int Draw(const InstanceData& instance, const View& view, bool water, LandBand band = {});
  bool hasWater() const { return !waterChunks_.empty(); }

 private:
  struct Chunk {
    int first = 0, count = 0;  // indices
    glm::vec3 centre{0.0f};
    float radius = 0;
  };
  struct Buffers {
    unsigned vao = 0, vertices = 0, indices = 0, instance = 0;
  };
  void Upload(Buffers& buffers, const std::vector<MeshVertex>& vertices, const std::vector<unsigned>& indices);
  static void Drop(Buffers& buffers);

  Buffers land_, water_;
  std::vector<Chunk> landChunks_, waterChunks_;
  std::vector<std::pair<float, const Chunk*>> inView_;  // this draw's, nearest first
};

}  // namespace app
