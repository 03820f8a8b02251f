#pragma once
// The world's shader, lit per vertex, in variants: one per surface pattern, with or without the
// sun's shadow, with or without the pattern's fine detail (which fades out with distance). The
// software rasteriser runs every branch of a shader for every pixel, so the choice is made
// here, per draw, and a pixel pays only for its own pattern. A variant is compiled the first
// time a frame needs it; all of them read the frame's camera, sun and sky from one uniform
// block, set once a frame.

#include <map>

#include <glm/glm.hpp>

#include "window/SkyPass.h"

namespace app {

struct ShadingFrame {
  glm::mat4 viewProjection{1.0f};
  glm::mat4 shadowMatrix{1.0f};  // world to the shadow map's coordinates and depth
  glm::vec3 eye{0.0f}, forward{0, 0, 1};
  float drawDistance = 250.0f;  // the haze is whole there
  float closer = 1.0f;          // how much nearer the view brings things than the open eye's (a scope's power)
  FrameLight light;
};

// Which variant a draw needs.
struct ShadingKey {
  int pattern = 0;        // Pattern, without the warm bit (the vertices read that)
  bool shadowed = false;  // the sun's shadow map is bound to texture unit 0
  bool fine = true;       // some of the draw is nearer than kFineReach
  friend bool operator<(const ShadingKey& a, const ShadingKey& b) {
    return a.pattern != b.pattern     ? a.pattern < b.pattern
           : a.shadowed != b.shadowed ? a.shadowed < b.shadowed
                                      : a.fine < b.fine;
  }
};

// Metres from the eye past which a pattern has no fine detail left, for the open eye; a view
// that brings things closer (ShadingFrame::closer) takes it that many times farther.
inline constexpr float kFineReach = 70.0f;

class WorldShading {
 public:
  WorldShading();  // needs the OpenGL context current; throws std::runtime_error when a shader fails
  ~WorldShading();
  WorldShading(const WorldShading&) = delete;
  WorldShading& operator=(const WorldShading&) = delete;

  // The frame's uniforms, for every variant and the picking pass.
  void SetFrame(const ShadingFrame& frame);
  // Binds the variant, compiling it on first use; binding the one already bound costs nothing.
  void Use(const ShadingKey& key);
  // Binds the pass that writes each pixel's object id (flat in uint vId of the world's vertices).
  void UsePicking();
  // Another program was bound behind this one's back: the next Use binds again.
  void Forget();

 private:
  unsigned Link(unsigned vertex, unsigned fragment, const char* what) const;

  unsigned vertex_[2] = {0, 0};  // without shadows and with them, kept to link each new variant
  unsigned picking_ = 0;
  unsigned block_ = 0;
  unsigned bound_ = 0;
  std::map<ShadingKey, unsigned> programs_;
};

}  // namespace app
