#pragma once
// What the host needs from the game beyond the engine's widgets: the ads on screen and a
// few hands inside a mission. The host's front ends (headless, terminal) see the game only
// through these and the engine, so they can be tried on a tiny scene of their own.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace app {

// Every host steps the game at this fixed frame time.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The targets a mission probe aims at and walks to.
// `Guard` names a guard by its number for the whole mission (`guards` lists them).
enum class Target { Enemy, Barrel, Mine, Key, Hostage, Guard };

// How a player answers the ad on screen.
enum class AdAnswer { Watch, Skip, Fail, Close, Click };

struct ShownAd {
  std::string network;  // admob, facebook, quill
  std::string format;   // banner, interstitial, rewarded, video
  bool fullScreen = true;
};

class AdScreen {
 public:
  virtual ~AdScreen() = default;
  // Every ad on screen, the topmost full-screen one last.
  virtual std::vector<ShownAd> OnScreen() const = 0;
  // Answers the topmost full-screen ad; false when there is none.
  virtual bool Answer(AdAnswer answer) = 0;
  // Whether later loads of that network's format fill.
  virtual void Fill(const std::string& network, const std::string& format, bool fills) = 0;
  // Taps that network's banner; false when it shows none.
  virtual bool ClickBanner(const std::string& network) = 0;
};

bool FullScreenAdShown(const AdScreen* ads);

// One thing drawn on the terminal's top-down view of a mission.
struct MapMark {
  enum class Kind { Player, Enemy, Barrel, Mine, Key, Hostage };
  Kind kind;
  float x = 0, z = 0;  // world position on the ground plane
};

// A level box seen from above: its footprint on the ground and how high its top is.
struct MapBox {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;  // metres
  float top = 0;                                 // metres above the ground
};

// A guard still standing, as the player may read him: his number for the whole mission
// (the one `kill N` and `aim at guard N` use) and what he knows.
struct GuardReport {
  int number = 0;
  std::string state;                      // unaware, suspicious, alerted, searching
  float x = 0, z = 0;                     // world position on the ground plane
  float headX = 0, headY = 0, headZ = 0;  // where a marker over him stands
  float range = 0;                        // metres from the player's eye to his head
  float bearing = 0;                      // degrees clockwise from north (+z), from 0 below 360
  float height = 0;                       // metres his feet stand above the player's
  bool cover = false;                     // at his cover point
  bool wounded = false;
  bool inSight = false;  // nothing solid between the player's eye and his head
};

// The player's side of a mission, as the terminal shows it.
struct MissionView {
  std::vector<MapMark> marks;
  std::vector<MapBox> boxes;
  std::vector<GuardReport> guards;  // by number
  std::string alarm;                // what the guards know together: unseen, suspected, spotted
  float playerYawDegrees = 0;       // 0 looks along +z, growing clockwise seen from above
  float aimPitchDegrees = 0;        // above the horizon, negative below
  float playerFeetHeight = 0;       // metres above the ground (on a box when above 0)
  float magnification = 1;          // 1: no zoom
  float health = 0;
  std::string weapon;
  std::string clock;        // MM:SS, or empty without a clock
  std::string lineOfFire;   // what the aim meets first ("guard 2, head, 87 m"); empty: nothing in range
  float rangeMetres = -1;   // how far that is; below 0: nothing in range
  float windSpeed = 0;      // m/s now, gusts included
  float windFrom = 0;       // degrees clockwise from north it blows from
  std::string breath;       // "ready", "held 3.2 s", "recovering"
  glm::vec2 swayMils{0};    // the aim's drift now, right and up
  float zeroMetres = 0;     // the scope of the weapon in hand is zeroed there
  float spreadDegrees = 0;  // the widest angle a round of the weapon in hand strays from the aim
  // The target nearest the aim (a guard's head, a barrel, a mine: "guard 2", "barrel 1") and
  // where it stands against the aim, degrees above (below when negative) and right (left when
  // negative). Empty when no target is left.
  std::string nearestTarget;
  float nearestAboveDegrees = 0, nearestRightDegrees = 0;
  std::string holdover;  // mils to hold high per range: "100 m 0.0  200 m 0.9  …"
  bool reloading = false;
  float chambering = 0;  // 0 to 1: how far the next round is from ready (bolt, cooling down)
  std::string phase;     // "playing", "paused", "cutscene", … (see the mission's phases)
  bool crouched = false;
  // Where the last fire that struck the player came from (world bearing, degrees), while fresh.
  std::optional<float> incomingFromDegrees;
  std::vector<std::string> messages;
  const engine::Component* messageWidget = nullptr;  // the game's own line the messages come from
  std::vector<std::string> happenings;               // since the last view: "key taken", "boom"
  // Widgets whose words the view already carries (the clock, the weapon, the messages): the
  // terminal draws them once.
  std::vector<const engine::Component*> shownByView;
};

// A pull of the trigger (`Shoot`: fired, or the word why not), or a round that has landed
// (`LandingsSince`: all of it).
struct ShotSeen {
  bool fired = false;
  std::string word;        // miss, hit, wounded, kill, headshot, boom; or why it did not fire
  std::string what;        // what it struck as the terminal names it ("guard 2, head"); empty: nothing
  std::string objectName;  // the struck object's own name ("Head", "Box 3"), as a script reads it
  bool landed = false;     // it struck something at (x, z), `metres` away
  float x = 0, z = 0;
  float metres = 0;   // from the eye; the round's reach when it struck nothing
  float seconds = 0;  // of flight
  // Where it landed against the crosshair when it was fired, metres at its distance.
  float aboveAim = 0, rightOfAim = 0;
  bool killed = false;
  long long landing = 0;        // counted from 1 over the session
  std::vector<glm::vec3> path;  // the round's flight, frame by frame, for a window to draw
  std::string material;         // what it struck is drawn in (its renderer's), for the dust it kicks up
  bool flesh = false;           // what it struck is a man
};

// What a host asks of the menus beyond their widgets.
class MenuProbe {
 public:
  virtual ~MenuProbe() = default;
  // Whether the widget belongs to the bar that stays on every menu screen.
  virtual bool InTopBar(const engine::Component& widget) const = 0;
  // The control the menu tutorial points at while it does, or null.
  virtual engine::Component* TutorialPointsAt() const = 0;
};

// A guard as a host draws him: what he is about (walking is seen from his steps), and his
// shots and hit points, whose changes are his fire and his flinch.
struct GuardSeen {
  enum class Action { Idle, Aim, Run, Crouch };
  const engine::GameObject* body = nullptr;  // his root object, the one that moves
  Action action = Action::Idle;
  int shotsFired = 0;
  float hitPoints = 0;
  bool dead = false;
};

class MissionProbe {
 public:
  virtual ~MissionProbe() = default;
  // The mission part of `status` ("story=1 mission=3 …"), empty outside a mission.
  virtual std::string Status() const = 0;
  // The standing guards by number, as the player may read them; empty outside a mission.
  virtual std::vector<GuardReport> GuardReports() const { return {}; }
  // Each returns an empty string when done, else what stopped it.
  virtual std::string KillAll() = 0;
  virtual std::string Kill(long long number) = 0;
  virtual std::string DestroyExplosives() = 0;
  virtual std::string Die() = 0;
  virtual std::string GotoKey() = 0;
  virtual std::string GotoHostage() = 0;
  virtual std::string GotoMine(long long number) = 0;

  // The mission's phase ("playing", "paused", …; "none" outside a mission) and whether the
  // player's mission keys count in it. Hosts send mission keys only while they count.
  virtual std::string Phase() const { return "none"; }
  virtual bool InputCounts() const { return false; }

  // Every guard of the mission, for a host that draws them; none outside a mission.
  virtual std::vector<GuardSeen> Guards() const { return {}; }

  // Terminal play: false outside a mission.
  virtual bool View(MissionView& view) const = 0;
  virtual void Walk(float forward, float right) = 0;  // metres this frame
  virtual void Turn(float degrees) = 0;
  virtual void Pitch(float degrees) = 0;  // positive looks up
  // Zooms the scope: positive steps in, negative out.
  virtual void Zoom(float steps) { (void)steps; }
  // While a mission's cut-scene plays: true, and the Skip control once it is offered.
  virtual bool CutScenePlaying(engine::Component*& skip) const {
    skip = nullptr;
    return false;
  }
  // Fires the weapon in hand once; what its round did comes when it lands.
  virtual ShotSeen Shoot() = 0;
  // The rounds that have landed after landing number `seen`; moves `seen` past them. Each
  // host keeps its own count, so a script in the window and the window both see every one.
  virtual std::vector<ShotSeen> LandingsSince(long long& seen) const {
    (void)seen;
    return {};
  }

  // Aimed play for scripts, through the player's own controls: while mission keys do not
  // count (paused, briefing, result screens) they change nothing, as a key would not. Each
  // returns an empty string when done, else what stopped it (no mission, no such target).
  // `number` counts the remaining targets of the kind from 1 in registration order; 0 is
  // the nearest. For `Target::Guard` it is the guard's number for the mission.
  virtual std::string AimAt(Target target, long long number, bool head) = 0;
  virtual std::string AimAngles(float yawDegrees, float pitchDegrees) = 0;
  // Presses the trigger once; `shot` says why nothing fired for the script's "shot:" line,
  // and is left empty when a round left (its line comes when it lands).
  virtual std::string Fire(std::string& shot) = 0;
  virtual std::string Reload() = 0;
  virtual std::string SwitchWeapon() = 0;
  // 1: the weapon chosen before the mission, 2: the other one carried.
  virtual std::string SelectWeapon(int slot) {
    return slot == 1 || slot == 2 ? "not in a mission" : "no such weapon slot";
  }
  virtual std::string Crouch(bool on) = 0;
  // Holds the breath to steady the aim (it ends by itself when it runs out), or lets it go.
  virtual std::string Breath(bool hold) {
    (void)hold;
    return "not in a mission";
  }
  // The weapon in hand's table, a line per 50 m out to its range:
  // "range=100 drop=0.05 time=0.12 drift=0.01".
  virtual std::string Ballistics(std::vector<std::string>& lines) const {
    (void)lines;
    return "not in a mission";
  }
  // The aim's drift now, mils right and up, for a view that turns with it.
  virtual glm::vec2 SwayMils() const { return glm::vec2(0.0f); }
  // The scope's power now: 1 without zoom.
  virtual float Magnification() const { return 1.0f; }
  // How far a shot of the weapon in hand kicks the view up, degrees; 0 empty-handed.
  virtual float RecoilDegrees() const { return 0.0f; }
  // Holds the walking stick (each part from -1 to 1) for the next frame.
  virtual std::string Move(float forward, float right) = 0;
  // Steers the walk one frame further along the level's route to the key or the hostage
  // (`starting` on a walk's first frame); `arrived` once there. The runner runs the frame.
  virtual std::string WalkToward(Target target, bool starting, bool& arrived) = 0;
};

}  // namespace app
