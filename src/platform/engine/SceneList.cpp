/*
 * Looks up scenes by name and decides, once a frame, which requested load lands. Loads without an
 * operation are served first; otherwise background loads are stepped in the order asked.
 */
#include "platform/engine/SceneList.h"

namespace engine {

int SceneList::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].first == name) return static_cast<int>(i);
  return -1;
}

std::optional<SceneList::Landing> SceneList::Advance(long long frame) {
  if (loads_.empty()) return std::nullopt;
  for (auto it = loads_.rbegin(); it != loads_.rend(); ++it) {
    if (it->operation) continue;
    const int index = it->buildIndex;
    // Older requests of this kind are dropped too, while background loads stay queued.
    std::erase_if(loads_, [](const PendingLoad& l) { return !l.operation; });
    return Landing{index, nullptr};
  }
  for (auto it = loads_.begin(); it != loads_.end(); ++it) {
    AsyncOperation& op = *it->operation;
    if (it->frame >= frame) continue;
    if (op.progress >= kLoadedProgress) {
      if (!op.allowSceneActivation) continue;
      // Asked in frame 10 and allowed throughout, a load reaches 0.9 in frame 13, is noted here in
      // 14 and lands in 15.
      if (it->allowedFrame < 0) it->allowedFrame = frame;
      if (it->allowedFrame >= frame) continue;
      Landing landing{it->buildIndex, it->operation};
      loads_.erase(it);
      return landing;
    }
    op.progress = op.progress + 0.3f >= kLoadedProgress - 1e-4f ? kLoadedProgress : op.progress + 0.3f;
  }
  return std::nullopt;
}

}  // namespace engine
