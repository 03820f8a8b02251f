/*
 * Keeps the first instance across scene loads and destroys later ones while it lives.
 */
#include "mission/PlayServices.h"

#include "platform/engine/Engine.h"

engine::Ref<PlayServices> PlayServices::instance;

void PlayServices::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  instance = this;
}
