#pragma once
// The immediate-mode GUI: labels drawn during the GUI pass, kept until the next pass.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight };

struct GuiStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 0;
  glm::vec4 textColor{1.0f};
};

struct GuiLabel {
  GuiRect rect;
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  void Label(const GuiRect& rect, std::string text, const GuiStyle& style) {
    labels_.push_back({rect, std::move(text), style});
  }
  const std::vector<GuiLabel>& labels() const { return labels_; }
  void BeginPass() { labels_.clear(); }

 private:
  std::vector<GuiLabel> labels_;
};

}  // namespace engine
