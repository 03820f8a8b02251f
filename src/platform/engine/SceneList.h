#pragma once
// The build list of named scenes and the loads asked for: "at once" (landing at the end of
// the asking frame) or in the background, whose progress climbs 0.3 a frame after the frame
// that asked, rests at 0.9 until activation is allowed and lands one frame later, so the
// loading screen's full ring is drawn once before the new scene replaces it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/SceneLoad.h"

namespace engine {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneList {
 public:
  void Add(std::string name, SceneBuilder builder) { build_.emplace_back(std::move(name), std::move(builder)); }
  int count() const { return static_cast<int>(build_.size()); }
  int IndexOf(std::string_view name) const;  // -1 when not in the build
  const std::string& NameAt(int buildIndex) const { return build_.at(static_cast<size_t>(buildIndex)).first; }
  const SceneBuilder& BuilderAt(int buildIndex) const { return build_.at(static_cast<size_t>(buildIndex)).second; }

  // Asks for a load in `frame`: in the background with an operation, "at once" without.
  void Ask(int buildIndex, std::shared_ptr<AsyncOperation> operation, long long frame) {
    loads_.push_back({buildIndex, std::move(operation), frame});
  }
  bool pending() const { return !loads_.empty(); }

  struct Landing {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;  // empty for a load "at once"
  };
  // At the end of `frame`: the load that lands now, if any, else the background loads climb.
  // A load "at once" wins, the newest of them if several were asked for in one frame.
  std::optional<Landing> Advance(long long frame);

 private:
  struct PendingLoad {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;  // empty for a load "at once"
    long long frame;                            // the frame that asked
    long long allowedFrame = -1;                // the frame that first saw it loaded and allowed
  };
  std::vector<std::pair<std::string, SceneBuilder>> build_;
  std::vector<PendingLoad> loads_;
};

}  // namespace engine
