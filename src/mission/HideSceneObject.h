#pragma once
// Target of animation and button events that put their own object away.

#include "platform/engine/Component.h"

class HideSceneObject : public engine::Component {
 public:
  void HideThis();      // hides this scene object
  void HideAnimator();  // switches off the animator on this scene object
};
