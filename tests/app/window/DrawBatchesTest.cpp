// The world's draws go nearest first, so the rasteriser's depth test spares the pixels a near
// thing hides; each draw carries the shading variant its instances need, and fine detail is
// left out only where none would show.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "window/DrawBatches.h"
#include "window/Patterns.h"

namespace app {
namespace {

constexpr int kGrass = static_cast<int>(Pattern::Grass), kBrick = static_cast<int>(Pattern::Brick);

DrawInstance At(Primitive primitive, float ahead, int pattern = 0, float size = 1.0f, float glow = 0.0f) {
  DrawInstance d;
  d.primitive = primitive;
  d.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, ahead)), glm::vec3(size));
  d.pattern = pattern;
  d.glow = glow;
  d.id = static_cast<std::uint32_t>(ahead);  // tells the instances apart in the data
  return d;
}

// The ids, batch by batch, in the order they are drawn.
std::vector<std::vector<std::uint32_t>> Drawn(const DrawBatches& batches) {
  std::vector<std::vector<std::uint32_t>> out;
  for (const DrawBatch& b : batches.batches()) {
    out.emplace_back();
    for (std::size_t i = b.first; i < b.first + b.count; ++i) out.back().push_back(batches.data()[i].id);
  }
  return out;
}

TEST(DrawBatches, EachDrawRunsNearestFirstAndTheDrawsGoByTheirNearest) {
  // Boxes at 30, 10 and 50 m, spheres at 5 and 40 m: the spheres' draw holds the nearest.
  const std::vector<DrawInstance> scene = {At(Primitive::Box, 30), At(Primitive::Sphere, 40), At(Primitive::Box, 10),
                                           At(Primitive::Box, 50), At(Primitive::Sphere, 5)};
  DrawBatches batches;
  batches.Build(scene, BatchOptions{});
  using Ids = std::vector<std::vector<std::uint32_t>>;
  EXPECT_EQ(Drawn(batches), (Ids{{5, 40}, {10, 30, 50}}));
  // Built again from the other side, the same draws run the other way.
  BatchOptions behind;
  behind.eye = glm::vec3(0, 0, 60);
  batches.Build(scene, behind);
  EXPECT_EQ(Drawn(batches), (Ids{{50, 30, 10}, {40, 5}}));
}

TEST(DrawBatches, ALitDrawTakesItsPatternsVariantAndFineDetailOnlyWhereItShows) {
  struct Case {
    int pattern;
    float nearest;
    bool shadowed;
    ShadingKey expected;
    float reach = kFineReach;
  };
  const Case cases[] = {
      {kGrass, 10, true, {kGrass, true, true}},
      {kGrass, kFineReach + 1, false, {kGrass, false, false}},
      {kGrass, kFineReach - 1, false, {kGrass, false, true}},
      {kBrick, 200, false, {kBrick, false, true}, kFineReach * 8},  // a wall's mortar through the scope
      {kBrick | kWarmBit, 5, false, {kBrick, false, true}},         // the vertices read the warm bit, not the variant
      {static_cast<int>(Pattern::Plain), 5, false, {0, false, false}},  // nothing fine to leave out
      {static_cast<int>(Pattern::Water), 5, true, {static_cast<int>(Pattern::Water), true, false}},
  };
  for (const Case& c : cases) {
    const ShadingKey key = DrawBatches::KeyFor(c.pattern, c.shadowed, c.nearest, c.reach);
    EXPECT_EQ(key.pattern, c.expected.pattern) << c.pattern << " at " << c.nearest;
    EXPECT_EQ(key.shadowed, c.expected.shadowed) << c.pattern << " at " << c.nearest;
    EXPECT_EQ(key.fine, c.expected.fine) << c.pattern << " at " << c.nearest;
  }
  // A wall whose middle is past the reach but whose near end is within it keeps its detail.
  BatchOptions lit;
  lit.lit = true;
  DrawBatches batches;
  batches.Build({At(Primitive::Box, kFineReach + 5, kBrick | kWarmBit, 20.0f), At(Primitive::Box, 200, kBrick)}, lit);
  ASSERT_EQ(batches.batches().size(), 2u);
  EXPECT_TRUE(batches.batches()[0].key.fine);
  EXPECT_FALSE(batches.batches()[1].key.fine);
  EXPECT_EQ(batches.data()[0].pattern, static_cast<std::uint32_t>(kBrick | kWarmBit));
}

TEST(DrawBatches, UnlitPassesShareOneDrawPerShapeAndTheShadowsLeaveOutWhatGlows) {
  const std::vector<DrawInstance> scene = {At(Primitive::Sphere, 20, kGrass), At(Primitive::Sphere, 8, kBrick),
                                           At(Primitive::Sphere, 12, 0, 1.0f, 1.0f)};
  DrawBatches batches;
  batches.Build(scene, BatchOptions{});
  using Ids = std::vector<std::vector<std::uint32_t>>;
  EXPECT_EQ(Drawn(batches), (Ids{{8, 12, 20}}));
  BatchOptions casters;
  casters.casters = true;
  batches.Build(scene, casters);
  EXPECT_EQ(Drawn(batches), (Ids{{8, 20}}));
}

}  // namespace
}  // namespace app
