#include "window/DrawBatches.h"

#include <algorithm>
#include <numeric>

#include <glm/gtc/type_ptr.hpp>

#include "window/Patterns.h"

namespace app {
namespace {

// The middle of a unit primitive placed by `model`, and the radius of a ball round it.
// Cylinders and cones stand on their foot; the rest are centred. Every unit primitive lies
// within half the cube's diagonal of its middle.
void Bounds(const DrawInstance& d, glm::vec3& centre, float& radius) {
  const bool standing = d.primitive == Primitive::Cylinder || d.primitive == Primitive::Cone;
  centre = glm::vec3(d.model * glm::vec4(0.0f, standing ? 0.5f : 0.0f, 0.0f, 1.0f));
  const float widest = std::max(
      {glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])), glm::length(glm::vec3(d.model[2]))});
  radius = 0.8661f * widest;
}

bool HasFineDetail(int pattern) {
  return pattern != static_cast<int>(Pattern::Plain) && pattern != static_cast<int>(Pattern::Water);
}

}  // namespace

ShadingKey DrawBatches::KeyFor(int pattern, bool shadowed, float nearest, float fineReach) {
  ShadingKey key;
  key.pattern = pattern & (kWarmBit - 1);
  key.shadowed = shadowed;
  key.fine = HasFineDetail(key.pattern) && nearest < fineReach;
  return key;
}

void DrawBatches::Build(const std::vector<DrawInstance>& instances, const BatchOptions& options) {
  queued_.clear();
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const DrawInstance& d = instances[i];
    if (options.casters && d.glow > 0.0f) continue;
    glm::vec3 centre;
    float radius = 0;
    Bounds(d, centre, radius);
    const float distance = glm::distance(centre, options.eye);
    Queued q;
    if (options.lit) q.key = KeyFor(d.pattern, options.shadowed, distance - radius, options.fineReach);
    q.primitive = static_cast<int>(d.primitive);
    q.distance = distance;
    q.index = i;
    queued_.push_back(q);
  }
  // Grouped by draw, each group front to back.
  std::sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) {
    if (a.primitive != b.primitive) return a.primitive < b.primitive;
    if (a.key < b.key || b.key < a.key) return a.key < b.key;
    return a.distance < b.distance;
  });
  grouped_.clear();
  nearest_.clear();
  for (std::size_t i = 0; i < queued_.size(); ++i) {
    const Queued& q = queued_[i];
    const bool same = !grouped_.empty() && static_cast<int>(grouped_.back().primitive) == q.primitive &&
                      !(grouped_.back().key < q.key) && !(q.key < grouped_.back().key);
    if (same) {
      ++grouped_.back().count;
      continue;
    }
    grouped_.push_back({static_cast<Primitive>(q.primitive), q.key, i, 1});
    nearest_.push_back(q.distance);  // the group's first is its nearest
  }
  // The draws in the order of their nearest instance; their instances laid out in that order.
  order_.resize(grouped_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::size_t a, std::size_t b) { return nearest_[a] < nearest_[b]; });
  batches_.clear();
  data_.clear();
  data_.reserve(queued_.size());
  for (std::size_t b : order_) {
    DrawBatch batch = grouped_[b];
    const std::size_t from = batch.first;
    batch.first = data_.size();
    for (std::size_t k = from; k < from + batch.count; ++k) {
      const DrawInstance& d = instances[queued_[k].index];
      InstanceData data;
      const float* m = glm::value_ptr(d.model);
      std::copy(m, m + 16, data.model);
      data.colourGlow[0] = d.colour.r;
      data.colourGlow[1] = d.colour.g;
      data.colourGlow[2] = d.colour.b;
      data.colourGlow[3] = d.glow;
      data.id = d.id;
      data.pattern = static_cast<std::uint32_t>(d.pattern);
      data_.push_back(data);
    }
    batches_.push_back(batch);
  }
}

}  // namespace app
