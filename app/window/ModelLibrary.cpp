/*
 * Reads skeletons, models and poses from authored JSON, and turns a pose at a given time into one
 * matrix per bone. ParseModels reads skeletons first, because models and poses resolve bone names
 * to indices in them. For animation, Sample picks a key for a time, Blend mixes two keys, and
 * Bones turns a key into matrices. Names, parents, joints, key turns and matrices all share the
 * skeleton's bone order, so reordering one list alone breaks the rest. The readers count on Fail
 * not returning: the lines after a check use the value it guards.
 */
#include "window/ModelLibrary.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "content/ContentReader.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace app {
namespace {

using nlohmann::json;

constexpr std::size_t kMostParts = 200;  // in one model
constexpr std::size_t kMostBones = 64;   // in one skeleton
constexpr std::size_t kMostKeys = 64;    // in one pose

glm::vec3 Triple(const content::ContentReader& r, const json& v, const std::string& field, double least, double most) {
  if (!v.is_array() || v.size() != 3) r.Fail(field, "must be three numbers [x, y, z]");
  glm::vec3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = r.Number(v[static_cast<size_t>(i)], field + "[" + std::to_string(i) + "]", least, most);
  return out;
}

// Angles are degrees about x, y and z. The rightmost factor acts first, so a point turns about z,
// then x, then y; changing the order changes every authored part and pose that turns about more
// than one axis. (0, 90, 0) takes +x to -z.
glm::quat Turn(const glm::vec3& degrees) {
  const glm::vec3 a = glm::radians(degrees);
  return glm::angleAxis(a.y, glm::vec3(0, 1, 0)) * glm::angleAxis(a.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(a.z, glm::vec3(0, 0, 1));
}

Primitive Shape(const content::ContentReader& r, const json& v, const std::string& field) {
  const std::string name = r.Text(v, field, AuthoredText::Name);
  if (name == "box") return Primitive::Box;
  if (name == "sphere") return Primitive::Sphere;
  if (name == "cylinder") return Primitive::Cylinder;
  if (name == "cone") return Primitive::Cone;
  if (name == "wedge") return Primitive::Wedge;
  r.Fail(field, "must be one of \"box\", \"sphere\", \"cylinder\", \"cone\", \"wedge\"");
}

Skeleton ReadSkeleton(const content::ContentReader& r, const json& v, const std::string& at) {
  if (!v.is_array()) r.Fail(at, "must be a list of bones");
  if (v.size() > kMostBones) r.Fail(at, "holds more than " + std::to_string(kMostBones) + " bones");
  Skeleton s;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string c = at + "[" + std::to_string(i) + "]";
    if (!v[i].is_object()) r.Fail(c, "must be a bone {\"name\", \"joint\", \"parent\"}");
    const std::string name = r.Text(r.Member(v[i], c + ".", "name"), c + ".name", AuthoredText::Name);
    if (s.Find(name) >= 0) r.Fail(c + ".name", "names a bone twice");
    int parent = -1;
    if (v[i].contains("parent")) {
      // Only the bones already read can be found, so a parent's index is always below its child's
      // and no bone can be its own ancestor. Bones needs this order for its single pass. A first
      // bone that names a parent fails here, which leaves exactly one root, at index 0.
      parent = s.Find(r.Text(v[i].at("parent"), c + ".parent", AuthoredText::Name));
      if (parent < 0) r.Fail(c + ".parent", "must name a bone listed before it");
    } else if (!s.names.empty()) {
      r.Fail(c + ".parent", "is missing: only the first bone is the root");
    }
    s.names.push_back(name);
    s.parents.push_back(parent);
    s.joints.push_back(Triple(r, r.Member(v[i], c + ".", "joint"), c + ".joint", -100, 100));
  }
  if (s.names.empty()) r.Fail(at, "needs a bone");
  return s;
}

Model ReadModel(const content::ContentReader& r, const json& v, const std::string& at,
                const std::map<std::string, Skeleton>& skeletons) {
  if (!v.is_object()) r.Fail(at, "must be an object");
  Model m;
  const Skeleton* skeleton = nullptr;
  if (v.contains("skeleton")) {
    m.skeleton = r.Text(v.at("skeleton"), at + ".skeleton", AuthoredText::Name);
    auto found = skeletons.find(m.skeleton);
    if (found == skeletons.end()) r.Fail(at + ".skeleton", "names no skeleton");
    skeleton = &found->second;
  }
  const json& parts = r.Member(v, at + ".", "parts");
  if (!parts.is_array() || parts.empty()) r.Fail(at + ".parts", "must be a list of parts");
  if (parts.size() > kMostParts) r.Fail(at + ".parts", "holds more than " + std::to_string(kMostParts) + " parts");
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string c = at + ".parts[" + std::to_string(i) + "]";
    const json& p = parts[i];
    if (!p.is_object()) r.Fail(c, "must be an object");
    ModelPart part;
    part.shape = Shape(r, r.Member(p, c + ".", "shape"), c + ".shape");
    part.at = Triple(r, r.Member(p, c + ".", "at"), c + ".at", -100, 100);
    part.size = Triple(r, r.Member(p, c + ".", "size"), c + ".size", 0, 100);
    if (p.contains("turn")) part.turn = Turn(Triple(r, p.at("turn"), c + ".turn", -360, 360));
    if (p.contains("material")) part.material = r.Text(p.at("material"), c + ".material", AuthoredText::Name);
    if (p.contains("shade")) part.shade = r.Number(p.at("shade"), c + ".shade", 0, 4);
    if (p.contains("bone")) {
      if (!skeleton) r.Fail(c + ".bone", "needs the model's skeleton");
      part.bone = skeleton->Find(r.Text(p.at("bone"), c + ".bone", AuthoredText::Name));
      if (part.bone < 0) r.Fail(c + ".bone", "names no bone of skeleton \"" + m.skeleton + "\"");
      // With a joint at (0, 1, 0), a part authored at (0, 1.5, 0) is kept as (0, 0.5, 0). The
      // bone's unturned matrix only moves by the joint, so at rest the part lands where it was
      // authored.
      part.at -= skeleton->joints[static_cast<size_t>(part.bone)];  // authored from the model's origin
    }
    m.parts.push_back(part);
  }
  return m;
}

Pose ReadPose(const content::ContentReader& r, const json& v, const std::string& at, const Skeleton& skeleton) {
  if (!v.is_object()) r.Fail(at, "must be an object");
  Pose pose;
  pose.seconds = r.Number(r.Member(v, at + ".", "seconds"), at + ".seconds", 0.01, 60);
  if (v.contains("loop")) pose.loop = r.Bool(v.at("loop"), at + ".loop");
  const json& keys = r.Member(v, at + ".", "keys");
  if (!keys.is_array() || keys.empty()) r.Fail(at + ".keys", "must be a list of keys");
  if (keys.size() > kMostKeys) r.Fail(at + ".keys", "holds more than " + std::to_string(kMostKeys) + " keys");
  // Below the least time allowed, so a first key at 0 passes. Equal times fail the check below,
  // which keeps Sample from dividing by zero between two keys.
  float last = -1;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string c = at + ".keys[" + std::to_string(i) + "]";
    const json& k = keys[i];
    if (!k.is_object()) r.Fail(c, "must be an object");
    Pose::Key key;
    key.at = r.Number(r.Member(k, c + ".", "at"), c + ".at", 0, 1);
    if (key.at <= last) r.Fail(c + ".at", "must come after the key before it");
    last = key.at;
    if (k.contains("drop")) key.drop = r.Number(k.at("drop"), c + ".drop", -2, 2);
    // Every bone gets an entry, so a bone the key leaves out has a zero turn rather than the turn
    // of the key before.
    key.turns.assign(skeleton.names.size(), glm::vec3(0.0f));
    if (k.contains("bones")) {
      const json& bones = k.at("bones");
      if (!bones.is_object()) r.Fail(c + ".bones", "must be an object of turns by bone");
      for (const auto& [name, turn] : bones.items()) {
        const int bone = skeleton.Find(name);
        if (bone < 0) r.Fail(c + ".bones." + name, "names no bone");
        key.turns[static_cast<size_t>(bone)] = Triple(r, turn, c + ".bones." + name, -360, 360);
      }
    }
    pose.keys.push_back(std::move(key));
  }
  return pose;
}

}  // namespace

int Skeleton::Find(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// Bits 1, 2 and 4 of the corner number choose the side in x, y and z. Cylinders and cones stand on
// their origin, y from 0 to 1; the other shapes are centred on it. For an unturned cylinder of
// size (2, 3, 2) at the origin, corner 3 is (1, 3, -1); for a box it is (1, 1.5, -1).
std::array<glm::vec3, 8> ModelPart::Corners() const {
  const bool footed = shape == Primitive::Cylinder || shape == Primitive::Cone;
  std::array<glm::vec3, 8> corners;
  for (int c = 0; c < 8; ++c) {
    const glm::vec3 unit((c & 1) ? 0.5f : -0.5f, footed ? static_cast<float>((c >> 1) & 1) : ((c & 2) ? 0.5f : -0.5f),
                         (c & 4) ? 0.5f : -0.5f);
    corners[static_cast<size_t>(c)] = at + turn * (unit * size);
  }
  return corners;
}

// The pointer leads into the library's own map, so it must not outlive the library or the entry.
const Model* ModelLibrary::Find(const std::string& name) const {
  auto at = models.find(name);
  return at == models.end() ? nullptr : &at->second;
}

const Pose* ModelLibrary::FindPose(const std::string& skeleton, const std::string& name) const {
  auto of = poses.find(skeleton);
  if (of == poses.end()) return nullptr;
  auto at = of->second.find(name);
  return at == of->second.end() ? nullptr : &at->second;
}

// Starts as a copy of `to`, so the result keeps that key's time and any turns `from` lacks. Angles
// mix as plain numbers, not by the shortest way round: halfway from 350 to 10 is 180.
Pose::Key ModelLibrary::Blend(const Pose::Key& from, const Pose::Key& to, float weight) {
  Pose::Key out = to;
  for (size_t i = 0; i < out.turns.size() && i < from.turns.size(); ++i)
    out.turns[i] = glm::mix(from.turns[i], to.turns[i], weight);
  out.drop = glm::mix(from.drop, to.drop, weight);
  return out;
}

Pose::Key ModelLibrary::Sample(const Pose& pose, float seconds) {
  float t = seconds / pose.seconds;
  // For a pose of 2 seconds, 2.5 seconds gives 1.25, which a loop wraps to 0.25 and any other pose
  // holds at 1.
  t = pose.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
  const auto& keys = pose.keys;
  if (keys.size() == 1 || t <= keys.front().at) return keys.front();
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    if (t <= keys[i + 1].at) {
      // Here t is past keys[i], as the earlier tests returned otherwise, so the share lies between
      // 0 and 1. The next line eases it to start and stop gently: 0.25 becomes about 0.16, while
      // 0.5 stays.
      float w = (t - keys[i].at) / (keys[i + 1].at - keys[i].at);
      w = w * w * (3 - 2 * w);
      return Blend(keys[i], keys[i + 1], w);
    }
  // Past the last key a loop eases back into its first.
  if (!pose.loop) return keys.back();
  // The gap runs from the last key over the end of the loop to the first key one round later. With
  // keys at 0 and 0.8, a t of 0.9 is 0.1 into a gap of 0.2, so halfway. Were the last key at 1,
  // the search above would have answered already.
  float w = (t - keys.back().at) / (1.0f + keys.front().at - keys.back().at);
  w = w * w * (3 - 2 * w);
  return Blend(keys.back(), keys.front(), w);
}

// Each matrix takes a point from its bone's space to the model's. Joints are stored from the
// model's origin, so a child's offset is its joint less its parent's, and the parent's finished
// matrix carries it along. With joints at (0, 1, 0) and (0, 1.5, 0), turning the parent 90 degrees
// about z moves the child's joint to (-0.5, 1, 0).
BonePose ModelLibrary::Bones(const Skeleton& skeleton, const Pose::Key& key) {
  BonePose bones(skeleton.names.size(), glm::mat4(1.0f));
  for (size_t i = 0; i < bones.size(); ++i) {
    const int parent = skeleton.parents[i];
    // Only the root takes the drop, and the others follow through their parents: a drop of 0.2
    // lowers the whole body by 0.2, and a negative one raises it.
    const glm::vec3 offset = parent < 0 ? skeleton.joints[i] - glm::vec3(0, key.drop, 0)
                                        : skeleton.joints[i] - skeleton.joints[static_cast<size_t>(parent)];
    const glm::vec3 turn = i < key.turns.size() ? key.turns[i] : glm::vec3(0.0f);
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(Turn(turn));
    bones[i] = parent < 0 ? local : bones[static_cast<size_t>(parent)] * local;
  }
  return bones;
}

ModelLibrary ParseModels(std::string_view text, const std::string& fileName) {
  content::ContentReader r(fileName);
  const json root = ParseAuthoredJson(text, fileName);
  if (!root.is_object()) r.Fail("", "must hold an object");
  ModelLibrary library;
  if (root.contains("skeletons")) {
    if (!root.at("skeletons").is_object()) r.Fail("skeletons", "must be an object of skeletons by name");
    for (const auto& [name, v] : root.at("skeletons").items())
      library.skeletons[name] = ReadSkeleton(r, v, "skeletons." + name);
  }
  // Models are required, while skeletons and poses may be left out. A model that names a skeleton
  // then fails, since the map it is looked up in is empty.
  const json& models = r.Member(root, "", "models");
  if (!models.is_object()) r.Fail("models", "must be an object of models by name");
  for (const auto& [name, v] : models.items())
    library.models[name] = ReadModel(r, v, "models." + name, library.skeletons);
  if (root.contains("poses")) {
    const json& poses = root.at("poses");
    if (!poses.is_object()) r.Fail("poses", "must be an object of poses by skeleton");
    for (const auto& [skeleton, byName] : poses.items()) {
      auto found = library.skeletons.find(skeleton);
      if (found == library.skeletons.end()) r.Fail("poses." + skeleton, "names no skeleton");
      if (!byName.is_object()) r.Fail("poses." + skeleton, "must be an object of poses by name");
      for (const auto& [name, v] : byName.items())
        library.poses[skeleton][name] = ReadPose(r, v, "poses." + skeleton + "." + name, found->second);
    }
  }
  return library;
}

ModelLibrary LoadModels(const std::filesystem::path& file) {
  return ParseModels(ReadAuthoredFile(file, AuthoredKind::Model), file.string());
}

}  // namespace app
