#pragma once
// Models as data (content/data/models.json): each a handful of primitives (boxes, spheres,
// cylinders, cones, roof wedges), each with a material and, on a figure, the bone it moves with.
// Skeletons name their bones and where each joint stands; poses are keyframes of the bones'
// turns, looped or played once, that the window blends as a guard goes from one to another.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "window/Primitive.h"

namespace app {

struct ModelPart {
  Primitive shape = Primitive::Box;
  glm::vec3 at{0.0f};    // the primitive's origin, from its bone's joint (the model's origin without one)
  glm::vec3 size{1.0f};  // metres along each axis
  glm::quat turn{1, 0, 0, 0};
  int bone = -1;         // in its model's skeleton; -1 moves with the whole model
  std::string material;  // empty: the renderer's own
  float shade = 1.0f;    // times the material's colour

  // The corners of the box the part fills, from its bone's joint: a box and a sphere lie about
  // their middle, a cylinder and a cone stand on their foot.
  std::array<glm::vec3, 8> Corners() const;
};

struct Skeleton {
  std::vector<std::string> names;
  std::vector<int> parents;       // -1 for the root
  std::vector<glm::vec3> joints;  // each joint at rest, from the model's origin
  int Find(std::string_view name) const;
};

struct Model {
  std::string skeleton;  // empty: a rigid model
  std::vector<ModelPart> parts;
};

// One pose: each bone's turn (pitch, yaw, roll in degrees) at key times, and how far the
// whole figure drops (metres, a crouch).
struct Pose {
  float seconds = 1.0f;  // one loop, or the whole of a pose played once
  bool loop = true;
  struct Key {
    float at = 0;                  // 0 to 1 of the pose's length
    std::vector<glm::vec3> turns;  // by the skeleton's bone index
    float drop = 0;
  };
  std::vector<Key> keys;
};

// A figure's bones posed: each bone's matrix from the model's origin.
using BonePose = std::vector<glm::mat4>;

struct ModelLibrary {
  std::map<std::string, Skeleton> skeletons;
  std::map<std::string, Model> models;
  std::map<std::string, std::map<std::string, Pose>> poses;  // by skeleton, then by name

  const Model* Find(const std::string& name) const;
  const Pose* FindPose(const std::string& skeleton, const std::string& name) const;
  // The turns and drop of a pose `seconds` into it.
  static Pose::Key Sample(const Pose& pose, float seconds);
  static Pose::Key Blend(const Pose::Key& from, const Pose::Key& to, float weight);
  static BonePose Bones(const Skeleton& skeleton, const Pose::Key& key);
};

// Throws ContentError naming the file and the field.
ModelLibrary LoadModels(const std::filesystem::path& file);
ModelLibrary ParseModels(std::string_view json, const std::string& fileName);

}  // namespace app
