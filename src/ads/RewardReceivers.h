#pragma once
// The screens a watched Quill video pays, as the ads manager sees them. The screens
// implement these; the manager finds a coin screen as the first active component that
// implements its interface, and the mission controller through the current-mission slot.

#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class MainMenuRewardReceiver {
 public:
  virtual ~MainMenuRewardReceiver() = default;
  virtual void YesMainMenuReward() = 0;
  virtual void NoMainMenuReward() = 0;
};

class LevelSelectRewardReceiver {
 public:
  virtual ~LevelSelectRewardReceiver() = default;
  virtual void YesLevelSelectReward() = 0;
  virtual void NoLevelSelectReward() = 0;
};

class CharacterSelectionRewardReceiver {
 public:
  virtual ~CharacterSelectionRewardReceiver() = default;
  virtual void YesCharacterSelectionReward() = 0;
  virtual void NoCharacterSelectionReward() = 0;
};

class GunSelectionRewardReceiver {
 public:
  virtual ~GunSelectionRewardReceiver() = default;
  virtual void YesGunSelectionReward() = 0;
  virtual void NoGunSelectionReward() = 0;
};

class MissionRewardReceiver {
 public:
  virtual ~MissionRewardReceiver() = default;
  virtual void DoubleTheReward() = 0;
  virtual void SkipTheLevel() = 0;
  virtual void RewardedVideoFailed() = 0;

  // The mission controller of the loaded gameplay scene sets itself here when it is created.
  template <class Controller>
  static void SetCurrent(Controller& controller) {
    static_assert(std::is_base_of_v<engine::Component, Controller> &&
                  std::is_base_of_v<MissionRewardReceiver, Controller>);
    current_ = engine::Ref<engine::Component>(static_cast<engine::Component*>(&controller));
  }
  static void ClearCurrent() { current_.reset(); }
  // Null once that controller has been destroyed (its scene unloaded).
  static MissionRewardReceiver* Current() { return dynamic_cast<MissionRewardReceiver*>(current_.get()); }

 private:
  inline static engine::Ref<engine::Component> current_;
};
