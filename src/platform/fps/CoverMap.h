#pragma once
// A level's cover points filed by square of ground, so that a search around a guard reads
// them nearest first and may stop at the first that suits, however many the level holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace fps {

class CoverMap {
 public:
  struct Candidate {
    size_t index = 0;  // into points()
    float distance = 0.0f;
  };

  void Assign(std::vector<glm::vec3> points);
  const std::vector<glm::vec3>& points() const { return points_; }

  // Starts a search: `Next` then gives the points within `reach` of `from`, nearest first
  // (equally near ones in their order in points()), one a call, until none is left. A new
  // search ends the last one.
  void Search(const glm::vec3& from, float reach);
  std::optional<Candidate> Next();

 private:
  void Consider(size_t index);
  void VisitRing(int ring);
  float RingBound(int ring) const;  // no point of that ring or beyond is nearer

  std::vector<glm::vec3> points_;
  std::unordered_map<std::int64_t, std::vector<size_t>> squares_;  // points on the map, by square
  std::vector<size_t> offMap_;                                     // points too far out to file

  // The search under way.
  glm::vec3 from_{0.0f};
  float reach_ = -1.0f;
  std::int64_t column_ = 0, row_ = 0;  // the square holding `from_`
  float edge_ = 0.0f;                  // metres from `from_` to the nearest side of its square
  int ring_ = 0;                       // the next ring of squares around it to read
  bool ringsDone_ = true;
  std::vector<std::pair<float, size_t>> heap_;  // read and not yet given, nearest on top
};

}  // namespace fps
