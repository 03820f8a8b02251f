/*
 * Turns a heightfield into one coloured vertex grid and cuts its triangles into chunks, each a
 * range of the index buffer with a bounding sphere. The constructor fills the arrays on the CPU,
 * then Upload copies land and water into separate vertex arrays, while the chunk lists stay in
 * memory for Draw. Draw tests the spheres against the view, sorts what is left and issues one call
 * per chunk. Building, drawing and destroying all make OpenGL calls, so each needs the context
 * current.
 */
#include "window/LandMesh.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

namespace app {
namespace {

constexpr int kChunkCells = 16;

// An eased step from 0 to 1, flat outside the range: Smooth(1, 3, 2) gives 0.5. The two ends must
// differ, since their difference is the divisor.
float Smooth(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

LandMesh::LandMesh(const engine::Heightfield& field, const LandColours& colours) {
  const int columns = field.columns, rows = field.rows;
  const float halfX = 0.5f * static_cast<float>(columns - 1) * field.spacing;
  const float halfZ = 0.5f * static_cast<float>(rows - 1) * field.spacing;
  // The grid is centred on the local origin: 5 columns 2 m apart run from x = -4 to 4. Clamping
  // lets the normals below ask for neighbours past the edge, where the difference becomes
  // one-sided.
  const auto at = [&](int c, int r) {
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    return glm::vec3(static_cast<float>(c) * field.spacing - halfX, field.Sample(c, r),
                     static_cast<float>(r) * field.spacing - halfZ);
  };
  // Sand along the shore: within three samples of a sample under the water.
  std::vector<char> shore(static_cast<size_t>(columns * rows), 0);
  if (field.Lowest() < kWaterLevel)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        if (field.Sample(c, r) >= kWaterLevel) continue;
        for (int dr = -3; dr <= 3; ++dr)
          for (int dc = -3; dc <= 3; ++dc) {
            const int rr = r + dr, cc = c + dc;
            // Without the column test, a sample past the edge would mark one on the neighbouring
            // row.
            if (rr >= 0 && rr < rows && cc >= 0 && cc < columns)
              shore[static_cast<size_t>(rr) * static_cast<size_t>(columns) + static_cast<size_t>(cc)] = 1;
          }
      }
  std::vector<MeshVertex> vertices;
  vertices.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const glm::vec3 p = at(c, r);
      // The row difference crossed with the column difference, in that order, points up; swapped,
      // the normals would point into the ground.
      const glm::vec3 n = glm::normalize(glm::cross(at(c, r + 1) - at(c, r - 1), at(c + 1, r) - at(c - 1, r)));
      const float patch = stb_perlin_noise3(p.x * 0.035f, 0.5f, p.z * 0.035f, 0, 0, 0);
      glm::vec3 ground = colours.grass * (0.9f + 0.22f * patch);
      ground = glm::mix(ground, colours.grass * glm::vec3(1.15f, 1.05f, 0.7f), Smooth(8.0f, 40.0f, p.y) * 0.6f);
      // 1 - n.y measures steepness: rock starts at about 46 degrees (n.y = 0.7) and has taken over
      // by 60 (n.y = 0.5).
      ground = glm::mix(ground, colours.rock * (0.9f + 0.15f * patch), Smooth(0.3f, 0.5f, 1.0f - n.y));
      // Sand goes on last, over grass and rock alike, but fades out between 1 and 3 m up, so a
      // cliff beside the water keeps its rock.
      if (shore[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)])
        ground = glm::mix(ground, colours.sand, 1.0f - Smooth(1.0f, 3.0f, p.y));
      vertices.push_back({p, n, ground});
    }
  // The same split of each cell as the collider's: along the diagonal from (c + 1, r) to (c, r + 1).
  std::vector<unsigned> indices;
  std::vector<MeshVertex> waterVertices;
  std::vector<unsigned> waterIndices;
  for (int cr = 0; cr < rows - 1; cr += kChunkCells)
    for (int cc = 0; cc < columns - 1; cc += kChunkCells) {
      Chunk chunk, wet;
      chunk.first = static_cast<int>(indices.size());
      wet.first = static_cast<int>(waterIndices.size());
      glm::vec3 low(1e9f), high(-1e9f);
      for (int r = cr; r < std::min(cr + kChunkCells, rows - 1); ++r)
        for (int c = cc; c < std::min(cc + kChunkCells, columns - 1); ++c) {
          // Chunks index the one shared grid, so this must match the row by row order in which the
          // vertices were pushed.
          const auto v = [&](int dc, int dr) { return static_cast<unsigned>((r + dr) * columns + c + dc); };
          for (unsigned k : {v(0, 0), v(0, 1), v(1, 0), v(1, 0), v(0, 1), v(1, 1)}) indices.push_back(k);
          for (unsigned k : {v(0, 0), v(1, 1)}) {
            low = glm::min(low, vertices[k].position);
            high = glm::max(high, vertices[k].position);
          }
          const float lowest = std::min(
              {field.Sample(c, r), field.Sample(c + 1, r), field.Sample(c, r + 1), field.Sample(c + 1, r + 1)});
          if (lowest < kWaterLevel) {
            const auto base = static_cast<unsigned>(waterVertices.size());
            for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
              glm::vec3 p = at(c + dc, r + dr);
              p.y = kWaterLevel;
              waterVertices.push_back({p, glm::vec3(0, 1, 0), glm::vec3(1.0f)});
            }
            for (unsigned k : {0u, 2u, 1u, 1u, 2u, 3u}) waterIndices.push_back(base + k);
          }
        }
      chunk.count = static_cast<int>(indices.size()) - chunk.first;
      chunk.centre = 0.5f * (low + high);
      chunk.radius = 0.5f * glm::length(high - low);
      landChunks_.push_back(chunk);
      wet.count = static_cast<int>(waterIndices.size()) - wet.first;
      // A chunk with no wet cell is left out, so an empty list means no water at all and its
      // upload is skipped.
      if (wet.count > 0) {
        wet.centre = glm::vec3(chunk.centre.x, kWaterLevel, chunk.centre.z);
        wet.radius = chunk.radius;
        waterChunks_.push_back(wet);
      }
    }
  Upload(land_, vertices, indices);
  if (!waterChunks_.empty()) Upload(water_, waterVertices, waterIndices);
}

LandMesh::~LandMesh() {
  Drop(land_);
  Drop(water_);
}

void LandMesh::Upload(Buffers& b, const std::vector<MeshVertex>& vertices, const std::vector<unsigned>& indices) {
  glGenVertexArrays(1, &b.vao);
  glBindVertexArray(b.vao);
  glGenBuffers(1, &b.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // Attribute pointers record the array buffer bound when they are set, so each layout call
  // follows the binding of its own buffer.
  BindVertexLayout();
  glGenBuffers(1, &b.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &b.instance);
  glBindBuffer(GL_ARRAY_BUFFER, b.instance);
  glBufferData(GL_ARRAY_BUFFER, sizeof(InstanceData), nullptr, GL_DYNAMIC_DRAW);
  BindInstanceLayout();
  glBindVertexArray(0);
}

void LandMesh::Drop(Buffers& b) {
  // A zero name marks buffers never uploaded, such as the water of a dry level.
  if (!b.vao) return;
  glDeleteBuffers(1, &b.vertices);
  glDeleteBuffers(1, &b.indices);
  glDeleteBuffers(1, &b.instance);
  glDeleteVertexArrays(1, &b.vao);
  b = Buffers{};
}

int LandMesh::Draw(const InstanceData& instance, const View& view, bool water, LandBand band) {
  Buffers& b = water ? water_ : land_;
  if (!b.vao) return 0;
  // Only the translation in the model matrix is used, so culling takes the land as neither rotated
  // nor scaled.
  const glm::vec3 origin(instance.model[12], instance.model[13], instance.model[14]);
  inView_.clear();
  for (const Chunk& chunk : water ? waterChunks_ : landChunks_) {
    const glm::vec3 towards = chunk.centre + origin - view.eye;
    const float along = glm::dot(towards, view.forward);
    const float nearest = glm::length(towards) - chunk.radius;
    if (along < -chunk.radius || nearest > view.reach) continue;
    const float aside = glm::length(towards - view.forward * along);
    // A sphere touches the view cone while aside is within along * tan + radius / cos of the half
    // angle. That is 1.41 radii at 45 degrees, and the two radii allowed here cover it up to 60.
    if (aside - chunk.radius > std::max(along, 0.0f) * view.tanHalfView + chunk.radius) continue;
    // With the same split, Near and Far share the chunks without overlap: at split 80, a chunk 60
    // m away passes Near and fails Far.
    if (band.part != LandBand::All && (nearest < band.split) != (band.part == LandBand::Near)) continue;
    inView_.emplace_back(nearest, &chunk);
  }
  if (inView_.empty()) return 0;
  std::sort(inView_.begin(), inView_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.instance);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(InstanceData), &instance);
  for (const auto& [nearest, chunk] : inView_)
    glDrawElementsInstanced(GL_TRIANGLES, chunk->count, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(chunk->first) * sizeof(unsigned)), 1);
  glBindVertexArray(0);
  return static_cast<int>(inView_.size());
}

}  // namespace app
