#pragma once
// The scope's dark surround, drawn into the world's target before the world: the corners of
// the glass's square outside its circle are dark and nearer than anything, so no pixel of the
// world is shaded there, and the heads-up display lays no surround over the world.

namespace app {

class ScopeGlass {
 public:
  ScopeGlass();  // needs the OpenGL context current; throws std::runtime_error when a shader fails
  ~ScopeGlass();
  ScopeGlass(const ScopeGlass&) = delete;
  ScopeGlass& operator=(const ScopeGlass&) = delete;

  // How dark the surround is: the target's clear outside the glass and these corners alike.
  static constexpr float kDark = 0.02f;

  // Into the bound target of `width` x `height` pixels, clipped by the scissor: dark at the
  // nearest depth everywhere out from a circle of `radius` pixels in its middle.
  void MaskOutside(int width, int height, float radius);

 private:
  unsigned program_ = 0, vao_ = 0;
  int radiusLocation_ = -1;
};

}  // namespace app
