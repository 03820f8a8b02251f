/*
 * Reads a story's JSON into StoryData, refusing whatever is missing, of the wrong type, out of
 * range or at odds with the rest of its mission. LoadStory fetches the text, ParseStory checks the
 * list of missions, and ReadMission fills each one with the help of the smaller readers. Every
 * check reports through Reader's Fail with the field's full path; Fail doesn't return, and the
 * code after each check relies on that. Guard stats pass down in layers, from built-in values to
 * the story's and then the mission's. Within a mission the order of reading matters, as later
 * checks use fields read earlier.
 */
#include "content/LevelData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/ContentReader.h"
#include "profile/AuthoredJson.h"
#include "profile/ContentError.h"

namespace content {
namespace {

using nlohmann::json;

// Adds points, lists of points, size limits and named choices to the base reader. It holds no
// state of its own, and its methods are const, so one reader serves the whole file.
class Reader : public ContentReader {
 public:
  using ContentReader::ContentReader;

  // Each coordinate must lie within 10,000 of the origin. The index is added to the field's path,
  // so a bad height in a spawn is reported as "missions[0].spawn.position[1]".
  glm::vec3 Point(const json& v, const std::string& field) const {
    if (!v.is_array() || v.size() != 3) Fail(field, "must be a point [x, y, z]");
    glm::vec3 p;
    for (int i = 0; i < 3; ++i)
      p[i] = Number(v[static_cast<size_t>(i)], field + "[" + std::to_string(i) + "]", -10000, 10000);
    return p;
  }

  // A list of points, at most `most` of them (checked before any is read).
  std::vector<glm::vec3> Points(const json& object, const std::string& at, const char* name,
                                std::size_t most = kNoLimit) const {
    std::vector<glm::vec3> points;
    if (!object.contains(name)) return points;  // an absent list is an empty one
    const json& list = object.at(name);
    const std::string field = at + name;
    if (!list.is_array()) Fail(field, "must be a list of points");
    CheckCount(field, list.size(), most);
    for (size_t i = 0; i < list.size(); ++i) points.push_back(Point(list[i], field + "[" + std::to_string(i) + "]"));
    return points;
  }

  // Refuses a list of more than `most` entries, naming the field and the limit.
  void CheckCount(const std::string& field, std::size_t count, std::size_t most) const {
    // A list of exactly `most` entries passes; one more is refused.
    if (count > most)
      Fail(field, "holds " + std::to_string(count) + " entries; a mission may hold at most " + std::to_string(most));
  }

  // Converting -1 to an unsigned type gives its largest value, which no list's size can exceed, so
  // CheckCount lets everything through. Points may use it above its declaration because default
  // arguments are resolved once the class is complete.
  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // Returns the position of the text in `names`, or `absent` when the field isn't there. With
  // {"day", "dusk", "night"}, "dusk" gives 1. Callers cast that number to an enum or compare it
  // with 0 and 1, so reordering a list of names changes what the data means.
  int Choice(const json& object, const std::string& at, const char* name, std::initializer_list<const char*> names,
             int absent) const {
    if (!object.contains(name)) return absent;
    const json& v = object.at(name);
    int index = 0;
    std::string all;
    for (const char* n : names) {
      if (v.is_string() && v.get<std::string>() == n) return index;
      // The list for the error message grows as names are passed over, so it is complete only when
      // none matched. A value that isn't a string matches nothing and ends in the same message.
      all += (index ? ", " : "") + std::string("\"") + n + "\"";
      ++index;
    }
    Fail(at + name, "must be one of " + all);
  }
};

// Fields absent from `g` keep what `stats` holds.
GuardStats ReadGuardStats(const Reader& r, const json& g, const std::string& at, GuardStats stats) {
  if (!g.is_object()) r.Fail(at, "must be an object");
  const std::string c = at + ".";
  // Writes into the copy only when the field is present, which is what makes the layers work: if
  // the story sets health to 150 and a mission gives just damage, that mission's guards still have
  // 150.
  const auto read = [&](const char* name, float& into, double least, double most) {
    if (g.contains(name)) into = r.Number(g.at(name), c + name, least, most);
  };
  read("health", stats.health, 1, 100000);
  read("damage", stats.damage, 0, 1000);
  read("reactionTime", stats.reactionTime, 0, 60);
  read("sightRange", stats.sightRange, 0, 1000);
  read("viewAngle", stats.viewAngle, 0, 360);
  read("hearingRange", stats.hearingRange, 0, 1000);
  read("alertRange", stats.alertRange, 0, 1000);
  read("fireRange", stats.fireRange, 0, 1000);
  // The one stat besides health whose least value isn't 0: an interval can't go below 0.05 s,
  // which is 20 shots a second at most.
  read("fireInterval", stats.fireInterval, 0.05, 60);
  read("accuracy", stats.accuracy, 0, 1);
  return stats;
}

// No "enemies" field gives an empty list; whether the mission can do without guards is decided at
// the end of ReadMission. The count is checked before any entry is read.
std::vector<GuardData> ReadGuards(const Reader& r, const json& m, const std::string& at) {
  std::vector<GuardData> guards;
  if (!m.contains("enemies")) return guards;
  const json& list = m.at("enemies");
  const std::string field = at + "enemies";
  if (!list.is_array()) r.Fail(field, "must be a list of points or guards");
  r.CheckCount(field, list.size(), kMostEnemies);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string g = field + "[" + std::to_string(i) + "]";
    const json& entry = list[i];
    GuardData guard;
    if (entry.is_array()) {
      guard.post = r.Point(entry, g);  // a bare point is a guard at its post
    } else if (entry.is_object()) {
      // In the longer form only the post is required. Yaw, patrol and alarm post keep GuardData's
      // own values, or an empty list, when left out.
      guard.post = r.Point(r.Member(entry, g + ".", "post"), g + ".post");
      if (entry.contains("yaw")) guard.yaw = r.Number(entry.at("yaw"), g + ".yaw", -360, 360);
      guard.patrol = r.Points(entry, g + ".", "patrol");
      if (entry.contains("alarmPost")) guard.alarmPost = r.Point(entry.at("alarmPost"), g + ".alarmPost");
    } else {
      r.Fail(g, "must be a point [x, y, z] or a guard {\"post\": ...}");
    }
    guards.push_back(std::move(guard));
  }
  return guards;
}

// Boxes and ramps share one allowance of kMaxBoxes, so the boxes have to be read first: the ramps'
// check adds its own count to d.boxes.size(). After 30 boxes, at most kMaxBoxes - 30 ramps are
// accepted.
void ReadGeometry(const Reader& r, const json& m, const std::string& at, MissionData& d) {
  if (m.contains("boxes")) {
    const json& list = m.at("boxes");
    if (!list.is_array()) r.Fail(at + "boxes", "must be a list of boxes");
    if (list.size() > static_cast<size_t>(kMaxBoxes))
      r.Fail(at + "boxes",
             "must hold at most " + std::to_string(kMaxBoxes) + " boxes, not " + std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string b = at + "boxes[" + std::to_string(i) + "]";
      const json& entry = list[i];
      if (!entry.is_object()) r.Fail(b, "must be an object");
      BoxData box;
      box.base = r.Point(r.Member(entry, b + ".", "at"), b + ".at");
      const json& size = r.Member(entry, b + ".", "size");
      if (!size.is_array() || size.size() != 3) r.Fail(b + ".size", "must be a size [width, height, depth]");
      for (int axis = 0; axis < 3; ++axis)
        box.size[axis] =
            r.Number(size[static_cast<size_t>(axis)], b + ".size[" + std::to_string(axis) + "]", 0.05, 1000);
      if (entry.contains("yaw")) box.yaw = r.Number(entry.at("yaw"), b + ".yaw", -360, 360);
      if (entry.contains("material")) {
        // The type test has to come first. On a value that isn't a string, get_ref throws the JSON
        // library's own type error, which wouldn't name the field as Fail does.
        if (!entry.at("material").is_string() || entry.at("material").get_ref<const std::string&>().empty())
          r.Fail(b + ".material", "must be a material name");
        box.material = r.Text(entry.at("material"), b + ".material", AuthoredText::Name);
      }
      if (entry.contains("prop")) box.prop = r.Bool(entry.at("prop"), b + ".prop");
      d.boxes.push_back(std::move(box));
    }
  }
  if (m.contains("ramps")) {
    const json& list = m.at("ramps");
    if (!list.is_array()) r.Fail(at + "ramps", "must be a list of ramps");
    if (d.boxes.size() + list.size() > static_cast<size_t>(kMaxBoxes))
      r.Fail(at + "ramps", "with the boxes must hold at most " + std::to_string(kMaxBoxes) + " boxes, not " +
                               std::to_string(d.boxes.size() + list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string b = at + "ramps[" + std::to_string(i) + "]";
      const json& entry = list[i];
      if (!entry.is_object()) r.Fail(b, "must be an object");
      RampData ramp;
      ramp.foot = r.Point(r.Member(entry, b + ".", "foot"), b + ".foot");
      ramp.top = r.Point(r.Member(entry, b + ".", "top"), b + ".top");
      if (entry.contains("width")) ramp.width = r.Number(entry.at("width"), b + ".width", 0.5, 100);
      const glm::vec3 run = ramp.top - ramp.foot;
      // Length of the ramp seen from above, leaving height out. From foot (0, 0, 0) to top (3, 2,
      // 4) it is 5, and a rise of 2 passes; with the top at height 6 the ramp is refused. The 0.5
      // m minimum also rules out a foot and top on the same spot.
      const float across = std::sqrt(run.x * run.x + run.z * run.z);
      // Steeper than one in one is a wall nobody walks up.
      if (across < 0.5f || run.y > across) r.Fail(b, "must rise no more than it runs, over at least 0.5 m");
      d.ramps.push_back(ramp);
    }
  }
}

// The one limit, kMostEnemies, bounds both the number of routes and the points in each. A route
// with no points is refused, so whoever follows one can count on a first point.
std::vector<std::vector<glm::vec3>> ReadFlankRoutes(const Reader& r, const json& m, const std::string& at) {
  std::vector<std::vector<glm::vec3>> routes;
  if (!m.contains("flankRoutes")) return routes;
  const json& list = m.at("flankRoutes");
  const std::string field = at + "flankRoutes";
  if (!list.is_array()) r.Fail(field, "must be a list of routes");
  r.CheckCount(field, list.size(), kMostEnemies);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string route = field + "[" + std::to_string(i) + "]";
    if (!list[i].is_array() || list[i].empty()) r.Fail(route, "must be a list of at least one point");
    r.CheckCount(route, list[i].size(), kMostEnemies);
    std::vector<glm::vec3> points;
    for (size_t p = 0; p < list[i].size(); ++p)
      points.push_back(r.Point(list[i][p], route + "[" + std::to_string(p) + "]"));
    routes.push_back(std::move(points));
  }
  return routes;
}

std::vector<GoalData> ReadGoals(const Reader& r, const json& m, const std::string& at, bool survival) {
  std::vector<GoalData> goals;
  if (!m.contains("goals")) return goals;
  const json& list = m.at("goals");
  const std::string field = at + "goals";
  // Stands before the type check, so a survival mission may not have the field at all, not even as
  // an empty list.
  if (survival) r.Fail(field, "belong to story missions; survival keeps its best instead");
  if (!list.is_array()) r.Fail(field, "must be a list of goals");
  if (list.size() > kMostGoals)
    r.Fail(field,
           "holds " + std::to_string(list.size()) + " goals; a mission may hold at most " + std::to_string(kMostGoals));
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string g = field + "[" + std::to_string(i) + "]";
    const json& entry = list[i];
    if (!entry.is_object()) r.Fail(g, "must be an object");
    GoalData goal;
    // The result is dropped on purpose: the call is there to refuse a missing kind, which Choice
    // below would otherwise take as 0 and turn into a headshots goal.
    r.Member(entry, g + ".", "kind");  // a goal names its kind
    goal.kind = static_cast<GoalData::Kind>(
        r.Choice(entry, g + ".", "kind", {"headshots", "unseen", "time", "noMiss", "longShot"}, 0));
    // Only the time and longShot kinds carry an amount, each under its own field name, and for
    // them it is required. The other kinds leave GoalData's initial amount alone.
    if (goal.kind == GoalData::Kind::Time)
      goal.amount = r.Number(r.Member(entry, g + ".", "seconds"), g + ".seconds", 1, 6000);
    if (goal.kind == GoalData::Kind::LongShot)
      goal.amount = r.Number(r.Member(entry, g + ".", "metres"), g + ".metres", 1, 2000);
    // Each goal is compared with those already accepted, so a kind appears at most once and the
    // error falls on the later of the two.
    for (const auto& earlier : goals)
      if (earlier.kind == goal.kind) r.Fail(g + ".kind", "is a goal the mission already has");
    goals.push_back(goal);
  }
  return goals;
}

// `at` is the path prefix with its dot, such as "missions[0].", ready for a field name. Mode must
// be read before the goals, the hostage before the routes, and guards, barrels and mines before
// the closing checks, since each of those looks at what is already in `d`.
MissionData ReadMission(const Reader& r, const json& m, const std::string& at, const GuardStats& storyGuards) {
  if (!m.is_object()) r.Fail(at, "must be an object");
  MissionData d;
  d.mission = r.Whole(r.Member(m, at, "mission"), at + "mission", 1, 100);
  d.light = static_cast<MissionLight>(r.Choice(m, at, "light", {"day", "dusk", "night"}, 0));
  // A null clock means the same as none, and so it is for the cut-scene and hostage: the mission
  // simply goes without.
  if (m.contains("clock") && !m.at("clock").is_null()) {
    const json& clock = m.at("clock");
    const std::string c = at + "clock.";
    if (!clock.is_object()) r.Fail(at + "clock", "must be an object or null");
    d.useTime = true;
    d.minutes = static_cast<float>(r.Whole(r.Member(clock, c, "minutes"), c + "minutes", 0, 99));
    d.seconds = r.Number(r.Member(clock, c, "seconds"), c + "seconds", 0, 59);
    // Either part may be 0 by itself, so 0 min 30 s is fine, but 0 and 0 together would be a clock
    // that has run out at the start.
    if (d.minutes == 0 && d.seconds == 0) r.Fail(at + "clock", "must give the mission some time");
  }
  if (m.contains("cutScene") && !m.at("cutScene").is_null()) {
    const json& cs = m.at("cutScene");
    const std::string c = at + "cutScene.";
    if (!cs.is_object()) r.Fail(at + "cutScene", "must be an object or null");
    CutSceneData cut;
    cut.mustWatch = r.Bool(r.Member(cs, c, "mustWatch"), c + "mustWatch");
    if (cs.contains("skipTime")) cut.skipTime = r.Whole(cs.at("skipTime"), c + "skipTime", 0, 60);
    if (cs.contains("speed")) cut.speed = r.Number(cs.at("speed"), c + "speed", 0.1, 100);
    // Points returns an empty list for a missing path, so the size check that follows also catches
    // a cut-scene with no path at all.
    cut.path = r.Points(cs, c, "path");
    if (cut.path.size() < 2) r.Fail(c + "path", "needs at least two points");
    d.cutScene = std::move(cut);
  }
  if (m.contains("minimap")) d.minimap = r.Bool(m.at("minimap"), at + "minimap");
  if (m.contains("wind")) {
    const json& w = m.at("wind");
    const std::string c = at + "wind.";
    if (!w.is_object()) r.Fail(at + "wind", "must be an object");
    // Once a wind is given, speed and bearing are required; gusts and their veer are optional.
    d.wind.speed = r.Number(r.Member(w, c, "speed"), c + "speed", 0, 40);
    d.wind.from = r.Number(r.Member(w, c, "from"), c + "from", 0, 360);
    if (w.contains("gusts")) d.wind.gusts = r.Number(w.at("gusts"), c + "gusts", 0, 20);
    if (w.contains("gustVeer")) d.wind.gustVeer = r.Number(w.at("gustVeer"), c + "gustVeer", 0, 90);
  }
  const json& spawn = r.Member(m, at, "spawn");
  if (!spawn.is_object()) r.Fail(at + "spawn", "must be an object");
  d.spawn = r.Point(r.Member(spawn, at + "spawn.", "position"), at + "spawn.position");
  if (spawn.contains("yaw")) d.spawnYaw = r.Number(spawn.at("yaw"), at + "spawn.yaw", -360, 360);
  d.mode = r.Choice(m, at, "mode", {"Normal", "Survival"}, 0);
  d.gameType = r.Choice(m, at, "gameType", {"Killing", "Hostage"}, 0);
  d.killing = r.Choice(m, at, "killing", {"enemies", "explosives", "both"}, 0);
  d.guards = ReadGuards(r, m, at);
  // The posts are copied into a plain list of points as well. The checks at the end test that
  // list, so it must be filled from the same guards.
  for (const auto& guard : d.guards) d.enemies.push_back(guard.post);
  // Set first, so that a mission with no "guards" of its own fights with the story's.
  d.guardStats = storyGuards;
  if (m.contains("guards")) d.guardStats = ReadGuardStats(r, m.at("guards"), at + "guards", storyGuards);
  if (m.contains("maxAdvancing")) d.maxAdvancing = r.Whole(m.at("maxAdvancing"), at + "maxAdvancing", 0, 200);
  d.cover = r.Points(m, at, "cover");
  d.flankRoutes = ReadFlankRoutes(r, m, at);
  ReadGeometry(r, m, at, d);
  d.barrels = r.Points(m, at, "barrels", kMostBarrels);
  d.mines = r.Points(m, at, "mines", kMostMines);
  if (m.contains("hostage") && !m.at("hostage").is_null()) {
    const json& h = m.at("hostage");
    if (!h.is_object()) r.Fail(at + "hostage", "must be an object or null");
    HostageData hostage;
    hostage.position = r.Point(r.Member(h, at + "hostage.", "position"), at + "hostage.position");
    hostage.key = r.Point(r.Member(h, at + "hostage.", "key"), at + "hostage.key");
    d.hostage = hostage;
  }
  if (m.contains("routes")) {
    const json& routes = m.at("routes");
    const std::string c = at + "routes.";
    if (!routes.is_object()) r.Fail(at + "routes", "must be an object");
    // Must precede the two endsAt calls, which read through d.hostage.
    if (!d.hostage) r.Fail(at + "routes", "lead to a key and a hostage, and the level has none");
    d.routes.key = r.Points(routes, c, "key");
    d.routes.hostage = r.Points(routes, c, "hostage");
    // A route ends where its goal is picked up or freed.
    const auto endsAt = [&](const std::vector<glm::vec3>& route, const glm::vec3& goal, const char* name) {
      // Measured in all three dimensions. With the key at (10, 0, 5), a route ending at (10, 0,
      // 5.8) is 0.8 m off and passes; one ending at (11, 0, 6) is about 1.41 m off and fails. An
      // empty route is allowed.
      if (!route.empty() && glm::length(route.back() - goal) > 1.0f)
        r.Fail(c + name, "must end within 1 m of the " + std::string(name));
    };
    endsAt(d.routes.key, d.hostage->key, "key");
    endsAt(d.routes.hostage, d.hostage->position, "hostage");
  }
  d.goals = ReadGoals(r, m, at, d.mode == 1);
  // Survival needs its own block with a cap on enemies and somewhere to bring them in. It skips
  // the story checks in the else branch, so a survival mission may list no guards.
  if (d.mode == 1) {
    const json& s = r.Member(m, at, "survival");
    const std::string c = at + "survival.";
    if (!s.is_object()) r.Fail(at + "survival", "must be an object");
    d.maxEnemies = r.Whole(r.Member(s, c, "maxEnemies"), c + "maxEnemies", 1, kMostSurvivalEnemies);
    d.spawnPoints = r.Points(s, c, "spawnPoints");
    // A survival level refills from its spawn points; without one it could never refill.
    if (d.spawnPoints.empty()) r.Fail(c + "spawnPoints", "needs at least one point");
  } else {
    if (d.gameType == 1 && !d.hostage) r.Fail(at + "hostage", "is needed by a Hostage level");
    if (d.gameType == 1 && d.enemies.empty()) r.Fail(at + "enemies", "a Hostage level needs guards to reveal its key");
    // For `killing`, 0 is enemies, 1 explosives and 2 both. "both" therefore has to pass this
    // check and the next: it needs at least one guard and at least one barrel or mine, while
    // "explosives" can do without guards.
    if (d.gameType == 0 && d.killing != 1 && d.enemies.empty()) r.Fail(at + "enemies", "a Killing level needs enemies");
    if (d.gameType == 0 && d.killing != 0 && d.barrels.empty() && d.mines.empty())
      r.Fail(at + "killing", "counts explosives, but the level has no barrels or mines");
  }
  return d;
}

}  // namespace

// The texts are the same ones ReadMission accepts for "light", so a name given here can be read
// back.
const char* LightName(MissionLight light) {
  switch (light) {
    case MissionLight::Day: return "day";
    case MissionLight::Dusk: return "dusk";
    case MissionLight::Night: return "night";
  }
  // Reached only by a value that is none of the enumerators; it is treated as day.
  return "day";
}

// `fileName` is used for error messages only; nothing is opened here, so a story can be parsed
// from text in memory. The number of missions must match exactly, neither fewer nor more.
StoryData ParseStory(std::string_view text, const std::string& fileName, int expectedMissions) {
  Reader r(fileName);
  const json root = ParseAuthoredJson(text, fileName);
  if (!root.is_object()) r.Fail("", "must hold an object");
  const json& missions = r.Member(root, "", "missions");
  if (!missions.is_array()) r.Fail("missions", "must be a list");
  if (static_cast<int>(missions.size()) != expectedMissions)
    r.Fail("missions",
           "must list " + std::to_string(expectedMissions) + " missions, not " + std::to_string(missions.size()));
  // Starts from GuardStats' own initial values. This copy isn't changed after the story's fields
  // are laid over it, so one mission's stats don't carry over to the next.
  GuardStats guards;
  if (root.contains("guards")) guards = ReadGuardStats(r, root.at("guards"), "guards", guards);
  StoryData story;
  for (size_t i = 0; i < missions.size(); ++i) {
    const std::string at = "missions[" + std::to_string(i) + "].";
    MissionData d = ReadMission(r, missions[i], at, guards);
    // Mission numbers start at 1 and list positions at 0, so the entry at index 2 must say 3. This
    // keeps story.missions[n - 1] the mission numbered n, with no gaps or repeats.
    if (d.mission != static_cast<int>(i) + 1)
      r.Fail(at + "mission", "must be " + std::to_string(i + 1) + " (missions are listed in order)");
    story.missions.push_back(std::move(d));
  }
  return story;
}

StoryData LoadStory(const std::filesystem::path& file, int expectedMissions) {
  return ParseStory(ReadAuthoredFile(file, AuthoredKind::Level), file.string(), expectedMissions);
}

}  // namespace content
