// Playthrough: a small planned player that wins the whole game by aimed shots, speaking
// nothing but the script protocol to `longshot --headless -` through a pipe, one line at a
// time, reading `status` before every decision.
//
// From a fresh profile it answers the consent, follows the menu tutorial and then plays story
// one 1 to 10, story two 1 to 10 and survival, in order, at the stored difficulty with the
// starting weapons. Inside a mission it only aims, shoots, reloads, switches, crouches and
// walks; outside, it presses what a player presses to get into the next mission (Play, Skip,
// Next, the story and mission buttons) and closes the ads in the way. The same plan plays
// every mission: the nearest enemy's head, then the barrels and mines the mission asks for,
// then the key and the hostage; a shot that meets cover sends it to the next target or a few
// steps aside.
//
// It aims as a sniper does, from what the protocol shows: the `ballistics` table at the
// `range=` under the crosshair for the hold over, the `wind=` across the line of fire for the
// hold off, the target's motion over a few frames for the lead, and a held breath with the
// `sway=` left in it taken out.
//
// It prints per mission its shots, kills, rounds fired at guards per kill, hits taken and game
// time. Exit code 0 when every story mission reached its completed screen and survival
// outlasted its clock, and the player was hit at least once on the way; 1 otherwise, naming
// the mission and what stopped it.
//
// With --straight it aims as a hitscan shooter would, straight at the head, and passes when
// story two's range and wind cost it two rounds or more a kill.
//
// Usage: longshot_playthrough LONGSHOT PROFILE [--seed N] [--verbose] [--straight]

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace {

struct Stop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Fields = std::map<std::string, std::string>;

// Reads "status: a=1 b=two" into its fields.
Fields ReadFields(const std::string& line) {
  Fields fields;
  std::istringstream words(line.substr(line.find(':') + 1));
  std::string word;
  while (words >> word)
    if (const auto eq = word.find('='); eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
  return fields;
}

// The aim's drift as `sway=` gives it.
struct Mils {
  double x = 0, y = 0;  // right, up
};

struct Screen {
  Fields status;
  std::vector<std::string> buttons;  // interactable only
  std::vector<std::string> texts;
  bool fullScreenAd = false;

  bool Has(const std::string& label) const {
    for (const auto& b : buttons)
      if (b == label) return true;
    return false;
  }
  bool Says(const std::string& part) const {
    for (const auto& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  std::string Get(const std::string& key) const {
    const auto it = status.find(key);
    return it == status.end() ? std::string() : it->second;
  }
  double Number(const std::string& key) const {
    const std::string value = Get(key);
    return value.empty() ? 0.0 : std::strtod(value.c_str(), nullptr);
  }
};

// The game behind two pipes.
class Game {
 public:
  Game(const std::string& longshot, const std::string& profile, const std::string& seed, bool verbose)
      : verbose_(verbose) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw Stop(std::string("pipe: ") + std::strerror(errno));
    pid_ = fork();
    if (pid_ < 0) throw Stop(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      execl(longshot.c_str(), longshot.c_str(), "--headless", "-", "--profile", profile.c_str(), "--seed", seed.c_str(),
            static_cast<char*>(nullptr));
      std::perror("exec longshot");
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toGame_ = fdopen(in[1], "w");
    fromGame_ = fdopen(out[0], "r");
  }

  ~Game() {
    if (toGame_) std::fclose(toGame_);
    if (fromGame_) std::fclose(fromGame_);
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }

  // Sends one line; counts the frames it runs, as the protocol says.
  void Send(const std::string& line, long long frames) {
    if (verbose_) std::fprintf(stderr, "> %s\n", line.c_str());
    if (std::fprintf(toGame_, "%s\n", line.c_str()) < 0 || std::fflush(toGame_) != 0) Ended();
    frames_ += frames;
  }

  // Reads up to the line starting with `prefix`, keeping what came before it.
  std::string ReadUpTo(const std::string& prefix, std::vector<std::string>* before = nullptr) {
    char buffer[8192];
    std::string line;
    while (true) {
      if (!std::fgets(buffer, sizeof buffer, fromGame_)) Ended();
      line += buffer;
      if (line.empty() || line.back() != '\n') continue;
      line.pop_back();
      if (verbose_) std::fprintf(stderr, "< %s\n", line.c_str());
      if (line.rfind(prefix, 0) == 0) return line;
      if (line.rfind("shot: ", 0) == 0) shots_.push_back(line.substr(6));  // a round landed meanwhile
      if (before) before->push_back(line);
      line.clear();
    }
  }

  Fields Status() {
    Send("status", 0);
    return ReadFields(ReadUpTo("status:"));
  }

  // The weapon in hand's table, as `ballistics` prints it: range, drop, time, drift per 1 m/s.
  struct Row {
    double range = 0, drop = 0, time = 0, drift = 0;
  };
  std::vector<Row> Ballistics() {
    Send("ballistics", 0);
    Send("status", 0);  // ends the table
    std::vector<std::string> lines;
    ReadUpTo("status:", &lines);
    std::vector<Row> rows;
    for (const auto& line : lines) {
      if (line.rfind("ballistics: ", 0) != 0) continue;
      const Fields f = ReadFields(line);
      auto number = [&f](const char* key) { return f.count(key) ? std::atof(f.at(key).c_str()) : 0.0; };
      rows.push_back({number("range"), number("drop"), number("time"), number("drift")});
    }
    return rows;
  }

  Screen Look() {
    Send("screen", 0);
    Send("status", 0);
    std::vector<std::string> lines;
    Screen screen;
    screen.status = ReadFields(ReadUpTo("status:", &lines));
    for (const auto& line : lines) {
      if (line.rfind("button: ", 0) == 0 && line.find(" (disabled)") == std::string::npos)
        screen.buttons.push_back(line.substr(8));
      else if (line.rfind("text: ", 0) == 0)
        screen.texts.push_back(line.substr(6));
      else if (line.rfind("ad: ", 0) == 0 && line.find(" banner") == std::string::npos)
        screen.fullScreenAd = true;
    }
    return screen;
  }

  void Wait(double seconds) { Send("wait " + std::to_string(seconds), std::llround(seconds * 60)); }
  void Click(const std::string& label) { Send("click \"" + label + "\"", 1); }

  // Fires and waits for the round to land (its line comes in the frame it lands); a pull that
  // fires nothing says so at once.
  std::string Shoot() {
    shots_.clear();
    Send("shoot", 1);
    Status();
    for (int i = 0; i < 80 && shots_.empty(); ++i) {
      Wait(0.05);
      // The mission may end with the round in the air: its clock runs out, or the player falls.
      const std::string state = Status()["state"];
      if (shots_.empty() && state != "playing" && state != "ending") return "none (the mission ended)";
    }
    if (shots_.empty()) throw Stop("a round fired never landed");
    return shots_.front();
  }

  long long frames() const { return frames_; }

 private:
  [[noreturn]] void Ended() {
    std::fflush(toGame_);
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
      pid_ = 0;
      if (WIFEXITED(status))
        throw Stop("the game ended with exit code " + std::to_string(WEXITSTATUS(status)) + " (its error is above)");
      if (WIFSIGNALED(status)) throw Stop("the game was stopped by signal " + std::to_string(WTERMSIG(status)));
    }
    throw Stop("the game closed its output");
  }

  pid_t pid_ = -1;
  FILE* toGame_ = nullptr;
  FILE* fromGame_ = nullptr;
  long long frames_ = 0;
  bool verbose_ = false;
  std::vector<std::string> shots_;  // `shot:` lines read since the last shot, without the prefix
};

struct MissionReport {
  std::string name;
  int shots = 0, hits = 0, hitsTaken = 0;
  int shotsAtGuards = 0, kills = 0;  // rounds fired at a guard, and the guards they killed
  double damageTaken = 0, seconds = 0;
  bool won = false;
  std::string why;
  int stars = 0;                    // what the completed screen says the win earned
  std::vector<std::string> missed;  // the bonus goals it did not meet
  std::vector<std::string> met;     // and those it met
};

constexpr double kLongestMissionSeconds = 20 * 60;  // game time a mission may take the bot
constexpr double kLongestWaitForPlay = 120;         // a briefing, cut-scene or load
constexpr int kHeadMisses = 3;                      // clean misses at a head before the chest is aimed at instead

// How the bot lays the crosshair on a head: straight at it, as a hitscan shooter would, or
// as a sniper does, holding over for the drop at the range the reticle reads, off for the
// wind's drift, ahead of a walker by the flight time, with the breath held and the drift of
// the aim read off the reticle.
enum class Aiming { Straight, Compensated };

class Player {
 public:
  Player(Game& game, Aiming aiming) : game_(game), aiming_(aiming) {}

  // Consent, then the menu tutorial through both showcases, back on the main menu.
  void FirstRun() {
    Until("the consent question", 10, [&](const Screen& s) { return s.Has("Relevant ads"); });
    game_.Click("Relevant ads");
    Until("the tutorial's characters", 20, [&](const Screen& s) { return s.Has("Characters"); });
    game_.Click("Characters");
    Until("the characters' Back", 20, [&](const Screen& s) { return s.Has("Back"); });
    game_.Click("Back");
    Until("the tutorial's weapons", 20, [&](const Screen& s) { return s.Has("Weapons"); });
    game_.Click("Weapons");
    Until("the weapons' Back", 20, [&](const Screen& s) { return s.Has("Back"); });
    game_.Click("Back");
    Until("the main menu", 20, [&](const Screen& s) { return s.Has("Play") && s.Get("scene") == "Menus"; });
  }

  // From the menus to the objective screen of a mission, pressing what a player would.
  void ChooseMission(int story, int mission) {
    for (int step = 0; step < 40; ++step) {
      Screen s = game_.Look();
      if (s.fullScreenAd) {
        game_.Send("ad close", 1);
        continue;
      }
      if (s.Get("scene") != "Menus") {
        if (!s.Get("story").empty()) return;  // in a gameplay scene: the level has loaded
        game_.Wait(0.25);
        continue;
      }
      const std::string wanted = "Mission " + std::to_string(mission);
      if (s.Has("Start"))
        game_.Click("Start");
      else if (story == 0 && s.Has("Survival"))
        game_.Click("Survival");
      else if (story != 0 && s.Has("Story") && !s.Has(wanted))
        game_.Click("Story");
      else if (story != 0 && s.Has(wanted) && s.Says("Story " + std::to_string(story) + ":"))
        game_.Click(wanted);
      else if (story != 0 && s.Has("Story " + std::to_string(story)))
        game_.Click("Story " + std::to_string(story));
      else if (s.Has("Play"))
        game_.Click("Play");
      else
        game_.Wait(0.25);
    }
    throw Stop("could not find the way to " + Name(story, mission) + " in the menus");
  }

  MissionReport Play(int story, int mission) {
    MissionReport report;
    report.name = Name(story, mission);
    StartMission(report.name);
    const long long startFrames = game_.frames();
    try {
      Fight(report, story == 0);
      report.won = true;
    } catch (const Stop& e) {
      report.why = e.what();
    }
    report.seconds = static_cast<double>(game_.frames() - startFrames) / 60.0;
    return report;
  }

  // On the completed screen: Next (past a rating prompt and the interstitial it may bring).
  void Next() {
    for (int step = 0; step < 20; ++step) {
      const Screen s = game_.Look();
      if (s.Has("Next")) {
        game_.Click("Next");
        return;
      }
      if (s.Has("No") && s.Says("Enjoying"))
        game_.Click("No");
      else if (s.Has("OK"))
        game_.Click("OK");
      else
        game_.Wait(0.25);
    }
    throw Stop("no Next on the completed screen");
  }

  static std::string Name(int story, int mission) {
    return story == 0 ? std::string("survival")
                      : "story " + std::to_string(story) + " mission " + std::to_string(mission);
  }

 private:
  template <class Ready>
  Screen Until(const char* what, double seconds, Ready ready) {
    for (double waited = 0; waited <= seconds; waited += 0.25) {
      Screen s = game_.Look();
      if (ready(s)) return s;
      if (s.fullScreenAd)
        game_.Send("ad close", 1);
      else
        game_.Wait(0.25);
    }
    throw Stop(std::string("waited ") + std::to_string(static_cast<int>(seconds)) + " s for " + what);
  }

  // The objective screen, its cut-scene if any, then Play (or Skip, which also starts it).
  void StartMission(const std::string& name) {
    for (double waited = 0; waited < kLongestWaitForPlay; waited += 0.25) {
      const Screen s = game_.Look();
      if (s.Get("state") == "playing") return;
      if (s.fullScreenAd)
        game_.Send("ad close", 1);
      else if (s.Has("Play") && !s.Get("story").empty())
        game_.Click("Play");
      else if (s.Has("Skip"))
        game_.Click("Skip");
      else
        game_.Wait(0.25);
    }
    throw Stop(name + " never started");
  }

  // Keeps a loaded weapon in hand: reloads, and switches when this one is spent.
  void Loaded(const Screen& s) {
    const int ammo = static_cast<int>(s.Number("ammo"));
    const int reserve = static_cast<int>(s.Number("reserve"));
    if (ammo > 0) return;
    if (reserve > 0) {
      // Under fire, down behind whatever cover there is while the magazine fills.
      const bool duck = s.Number("alerted") > 0;
      if (duck) game_.Send("crouch on", 1);
      game_.Send("reload", 1);
      for (int i = 0; i < 40 && game_.Status()["ammo"] == "0"; ++i) game_.Wait(0.1);
      if (duck) game_.Send("crouch off", 1);
      return;
    }
    const std::string before = s.Get("weapon");
    game_.Send("switch", 1);
    const Fields after = game_.Status();
    if (after.at("weapon") == before || (after.at("ammo") == "0" && after.at("reserve") == "0"))
      throw Stop("out of ammunition in both weapons");
  }

  void Fight(MissionReport& report, bool survival) {
    const long long startFrames = game_.frames();
    double health = -1;
    int blocked = 0;       // shots in a row that met something other than the target
    int headMisses = 0;    // clean misses in a row at the current head
    int sidestep = 0;      // how far aside the bot has stepped to see round cover
    long long number = 0;  // which target of the kind: 0 the nearest, else its place
    std::string lastKind;
    bool keyTaken = false;
    bool strafe = false;
    while (true) {
      const Screen s = Screen{game_.Status(), {}, {}, false};
      const std::string state = s.Get("state");
      const double now = s.Number("health");
      if (health >= 0 && now < health) {
        ++report.hitsTaken;
        report.damageTaken += health - now;
      }
      health = now;
      if (state == "completed") {
        Judged(report);
        return;
      }
      if (state == "failed") throw Stop("failed (health " + s.Get("health") + ", clock " + s.Get("clock") + ")");
      if (state == "ending") {
        game_.Wait(0.25);
        continue;
      }
      if (state != "playing") throw Stop("the mission is " + state + " while the bot plays");
      if (static_cast<double>(game_.frames() - startFrames) / 60.0 > kLongestMissionSeconds)
        throw Stop("took longer than " + std::to_string(static_cast<int>(kLongestMissionSeconds)) + " s");

      // What to go for, in the plan's order.
      const std::string killing = s.Get("killing");
      const bool hostage = s.Get("type") == "Hostage";
      std::string kind;
      if (s.Number("enemies") > 0 && (survival || hostage || killing != "explosives"))
        kind = "enemy";
      else if (!hostage && killing != "enemies" && s.Number("barrels") > 0)
        kind = "barrel";
      else if (!hostage && killing != "enemies" && s.Number("mines") > 0)
        kind = "mine";
      if (kind.empty()) {
        if (hostage) {
          // The key shows when the last guard is down; it frees the captive.
          if (!keyTaken) game_.Send("walk to key", 0);
          keyTaken = true;
          game_.Send("walk to hostage", 0);
          game_.Wait(0.25);
          continue;
        }
        // Survival between waves, or a win on its way.
        game_.Wait(0.25);
        continue;
      }
      if (kind != lastKind) {
        number = 0;
        blocked = 0;
        lastKind = kind;
      }
      Loaded(s);
      const long long count = static_cast<long long>(s.Number(kind == "enemy"    ? "enemies"
                                                              : kind == "barrel" ? "barrels"
                                                                                 : "mines"));
      if (number > count) number = 0;
      std::string target = number == 0 ? "nearest " + kind : kind + " " + std::to_string(number);
      // A sniper keeps to one mark while he reads it: the nearest guard by his number.
      if (aiming_ == Aiming::Compensated && kind == "enemy" && number == 0) target = NearestGuard();
      const std::string aimAt = "aim at " + target + (kind == "enemy" && headMisses < kHeadMisses ? " head" : "");
      game_.Send(aimAt, 1);
      if (aiming_ == Aiming::Compensated) LayOn(aimAt, "aim at " + target);
      const std::string shot = game_.Shoot();
      if (aiming_ == Aiming::Compensated) game_.Send("breath release", 1);
      if (shot.rfind("none", 0) == 0) {
        if (shot.find("empty") != std::string::npos || shot.find("reloading") != std::string::npos)
          game_.Wait(0.1);
        else
          game_.Send("frames 2", 2);
        continue;
      }
      ++report.shots;
      if (kind == "enemy") ++report.shotsAtGuards;
      // Under fire, keep moving between shots: a moving target is harder to hit. Side to
      // side, so the bot stays where it can see.
      if (s.Number("alerted") > 0) {
        game_.Send(std::string("walk 0 ") + (strafe ? "1" : "-1") + " 0.4", 24);
        strafe = !strafe;
      }
      const bool struckTarget = Struck(shot, kind);
      if (struckTarget && (shot.rfind("kill ", 0) == 0 || shot.rfind("headshot ", 0) == 0)) ++report.kills;
      if (struckTarget) {
        ++report.hits;
        blocked = 0;
        headMisses = 0;
        continue;
      }
      if (shot.rfind("miss at ", 0) == 0) {  // the spread, nothing struck: aim again
        ++headMisses;
        continue;
      }
      // Cover in the way: the next target of the kind, then a few steps aside.
      if (++blocked < 2) continue;
      blocked = 0;
      if (number < count) {
        ++number;
        continue;
      }
      number = 0;
      static const double kSteps[] = {1.5, -3, 4.5, -6, 7.5, -9};
      const double step = kSteps[sidestep % 6];
      ++sidestep;
      game_.Send("walk 0 " + std::string(step > 0 ? "1 " : "-1 ") + std::to_string(std::abs(step) / 4.0),
                 std::llround(std::abs(step) / 4.0 * 60));
    }
  }

  // "guard N" for the standing guard nearest the player, as `guards` lists them.
  std::string NearestGuard() {
    game_.Send("guards", 0);
    std::vector<std::string> lines;
    game_.Send("status", 0);
    game_.ReadUpTo("status:", &lines);
    std::string best = "nearest enemy";
    double nearest = 1e9;
    for (const auto& line : lines) {
      if (line.rfind("guard ", 0) != 0) continue;
      const Fields f = ReadFields(line);
      const double range = Number(f, "range");
      if (range < nearest) nearest = range, best = line.substr(0, line.find(':'));
    }
    return best;
  }

  // Lays the crosshair as a sniper does, from what the scope and the protocol show: the
  // breath held first (once it has come back), the range read off the target's body with the
  // drift taken out, then the hold over for the drop at that range from the `ballistics`
  // table, the hold off for the wind across the line of fire, the lead for a walker over the
  // flight, and the drift that is left taken out of the aim.
  void LayOn(const std::string& aimAt, const std::string& rangeAt) {
    const Fields first = game_.Status();
    const std::string weapon = Get(first, "weapon");
    if (weapon != tableWeapon_) {
      table_ = game_.Ballistics();
      tableWeapon_ = weapon;
    }
    Fields now = first;
    for (int i = 0; i < 60 && Get(now, "breath") != "ready"; ++i) {
      game_.Send("frames 6", 6);
      now = game_.Status();
    }
    game_.Send("breath hold", 1);
    for (int i = 0; i < 20; ++i) {
      game_.Send("frames 3", 3);
      now = game_.Status();
      if (std::hypot(Sway(now).x, Sway(now).y) < 0.1) break;
    }
    // The range, from the body: a mark the line of fire meets more surely than a head.
    game_.Send(rangeAt, 1);
    now = game_.Status();
    Steer(Number(now, "yaw"), Number(now, "pitch"), Sway(now));
    now = game_.Status();
    const double range = Get(now, "range") == "-" ? 0.0 : Number(now, "range");
    // Where the target goes: two sightings a few frames apart.
    game_.Send(aimAt, 1);
    const Fields before = game_.Status();
    const long long beforeFrame = game_.frames();
    game_.Send("frames 6", 6);
    game_.Send(aimAt, 1);
    now = game_.Status();
    const double seconds = static_cast<double>(game_.frames() - beforeFrame) / 60.0;
    const double yaw = Number(now, "yaw"), pitch = Number(now, "pitch");
    if (range <= 0 || table_.empty()) return;  // nothing in reach under the crosshair: aim as it is
    const Game::Row at = TableAt(range);
    constexpr double kDegrees = 57.29577951308232;
    // The wind, SPEED@FROM, blows toward FROM + 180; what of it crosses the line of fire.
    const std::string wind = Get(now, "wind");
    const double speed = std::atof(wind.c_str());
    const double from = wind.find('@') == std::string::npos ? 0.0 : std::atof(wind.substr(wind.find('@') + 1).c_str());
    const double acrossRight = speed * std::sin((from + 180.0 - yaw) / kDegrees);
    const double holdHigh = std::atan(at.drop / range) * kDegrees;
    const double holdLeft = std::atan(at.drift * acrossRight / range) * kDegrees;
    const double lead = at.time + 2.0 / 60.0;  // the flight, and the frames until the trigger
    const double yawRate = (yaw - Number(before, "yaw")) / seconds;
    const double pitchRate = (pitch - Number(before, "pitch")) / seconds;
    Steer(yaw + yawRate * lead - holdLeft, pitch + pitchRate * lead + holdHigh, Sway(now));
  }

  // Turns the view so that the drifted line of fire points at YAW and PITCH.
  void Steer(double yaw, double pitch, Mils sway) {
    constexpr double kDegreesPerMil = 0.057295779513082;
    char line[96];
    std::snprintf(line, sizeof line, "aim %.4f %.4f", yaw - sway.x * kDegreesPerMil, pitch - sway.y * kDegreesPerMil);
    game_.Send(line, 1);
  }

  // The table at a range, between its rows (nearer than the first, in proportion to it).
  Game::Row TableAt(double range) const {
    const Game::Row& nearest = table_.front();
    if (range <= nearest.range) {
      const double share = range / nearest.range;
      return {range, nearest.drop * share, nearest.time * share, nearest.drift * share};
    }
    for (size_t i = 1; i < table_.size(); ++i)
      if (table_[i].range >= range) {
        const Game::Row& a = table_[i - 1];
        const Game::Row& b = table_[i];
        const double t = (range - a.range) / (b.range - a.range);
        return {range, a.drop + t * (b.drop - a.drop), a.time + t * (b.time - a.time),
                a.drift + t * (b.drift - a.drift)};
      }
    return table_.back();
  }

  static Mils Sway(const Fields& f) {
    const std::string sway = Get(f, "sway");
    const auto comma = sway.find(',');
    if (comma == std::string::npos) return {};
    return {std::atof(sway.c_str()), std::atof(sway.c_str() + comma + 1)};
  }
  static std::string Get(const Fields& f, const char* key) {
    const auto it = f.find(key);
    return it == f.end() ? std::string() : it->second;
  }
  static double Number(const Fields& f, const char* key) { return std::atof(Get(f, key).c_str()); }

  // The completed screen's stars and the goals it lists as not met.
  void Judged(MissionReport& report) {
    const Screen s = game_.Look();
    report.stars = static_cast<int>(s.Number("stars"));
    const auto endsWith = [](const std::string& text, const std::string& end) {
      return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    for (const auto& text : s.texts)
      if (endsWith(text, ": not met"))
        report.missed.push_back(text.substr(0, text.size() - 9));
      else if (endsWith(text, ": met"))
        report.met.push_back(text.substr(0, text.size() - 5));
  }

  // Whether the shot's report names a hit on a target of the kind ("miss Box 3 at 41 m" is
  // cover in the way).
  static bool Struck(const std::string& shot, const std::string& kind) {
    static const char* kWords[] = {"hit ", "wounded ", "kill ", "headshot ", "boom "};
    bool hitWord = false;
    for (const char* w : kWords)
      if (shot.rfind(w, 0) == 0) hitWord = true;
    if (!hitWord) return false;
    const std::string name = shot.substr(shot.find(' ') + 1);
    if (kind == "enemy") return name.rfind("Enemy", 0) == 0 || name.find("Head") != std::string::npos;
    if (kind == "barrel") return name.rfind("Barrel", 0) == 0;
    return name.rfind("Mine", 0) == 0;
  }

  Game& game_;
  Aiming aiming_;
  std::vector<Game::Row> table_;  // the ballistics of `tableWeapon_`
  std::string tableWeapon_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string longshot, profile;
  std::string seed = "1";
  bool verbose = false, straight = false;
  CLI::App cli{"Plays every mission from a fresh profile by aimed play, through the script protocol alone."};
  cli.name("longshot_playthrough");
  cli.add_option("longshot", longshot, "The game to drive")->required()->check(CLI::ExistingFile);
  cli.add_option("profile", profile, "The profile file, removed first")->required();
  cli.add_option("--seed", seed, "Seed of the game's randomness")->capture_default_str();
  cli.add_flag("--verbose", verbose, "Echo every command and answer");
  cli.add_flag("--straight", straight,
               "Aim straight at heads, allowing for neither drop, wind, a walker nor the drift, and hold no "
               "breath; passes when story two costs it two rounds a kill or more");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A bad command line is 2, as for the game itself.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a game that has ended is reported, not a crash
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((profile + suffix).c_str());

  std::vector<MissionReport> reports;
  std::string stopped;
  try {
    Game game(longshot, profile, seed, verbose);
    Player player(game, straight ? Aiming::Straight : Aiming::Compensated);
    player.FirstRun();
    std::vector<std::pair<int, int>> order;
    for (int story = 1; story <= 2; ++story)
      for (int mission = 1; mission <= 10; ++mission) order.emplace_back(story, mission);
    order.emplace_back(0, 11);
    bool inMission = false;
    for (const auto& [story, mission] : order) {
      // Next carries on within a story; a new story, and survival, start from the menus.
      if (!inMission) player.ChooseMission(story, mission);
      MissionReport report = player.Play(story, mission);
      reports.push_back(report);
      std::string stars;
      if (story != 0 && report.won) {
        stars = "  stars " + std::to_string(report.stars);
        for (size_t i = 0; i < report.missed.size(); ++i) stars += (i ? ", " : " (missed: ") + report.missed[i];
        if (!report.missed.empty()) stars += ")";
      }
      char perKill[32] = "   -";
      if (report.kills > 0)
        std::snprintf(perKill, sizeof perKill, "%4.1f", report.shotsAtGuards / double(report.kills));
      std::printf(
          "%-24s %s  shots %3d  hits %3d  kills %2d  shots/kill %s  hits taken %2d (damage %g)  time %6.1f s%s%s%s\n",
          report.name.c_str(), report.won ? "won " : "LOST", report.shots, report.hits, report.kills, perKill,
          report.hitsTaken, report.damageTaken, report.seconds, stars.c_str(), report.why.empty() ? "" : "  : ",
          report.why.c_str());
      std::fflush(stdout);
      if (!report.won) {
        stopped = report.name + " was not won: " + report.why;
        break;
      }
      if (story != 0) {
        player.Next();
        inMission = mission < 10;
      }
    }
    game.Send("quit", 0);
  } catch (const Stop& e) {
    stopped = e.what();
  }
  int taken = 0;
  for (const auto& r : reports) taken += r.hitsTaken;
  // Story two's rounds per kill, over the missions played (a lost one counts its rounds).
  int twoShots = 0, twoKills = 0;
  for (const auto& r : reports)
    if (r.name.rfind("story 2 ", 0) == 0) twoShots += r.shotsAtGuards, twoKills += r.kills;
  if (straight) {
    // Straight at the head is not enough any more: range and wind must cost it.
    const double perKill = twoKills > 0 ? twoShots / double(twoKills) : 1e9;
    std::printf("straight at the head: story two took %d rounds at guards for %d kills (%.2f a kill)%s%s\n", twoShots,
                twoKills, twoKills > 0 ? perKill : 0.0, stopped.empty() ? "" : "; ", stopped.c_str());
    if (twoShots == 0) {
      std::fprintf(stderr, "longshot_playthrough: never got to story two\n");
      return 1;
    }
    return perKill >= 2.0 ? 0 : 1;
  }
  if (twoKills > 0) std::printf("story two: %.2f rounds a kill\n", twoShots / double(twoKills));
  if (stopped.empty() && taken == 0) stopped = "the player was never hit: the enemies do not fight back";
  if (!stopped.empty()) {
    std::fprintf(stderr, "longshot_playthrough: %s\n", stopped.c_str());
    return 1;
  }
  int threeStars = 0, story = 0;
  // "A kill over 90 m" and "A kill over 60 m" are one kind of goal.
  const auto kindOf = [](const std::string& goal) {
    const std::string kind = goal.substr(0, goal.find_first_of("0123456789"));
    return kind.substr(0, kind.find_last_not_of(' ') + 1);
  };
  std::set<std::string> kindsMet, kindsMissed;
  for (const auto& r : reports)
    if (r.name != "survival") {
      ++story;
      threeStars += r.stars == 3 ? 1 : 0;
      for (const auto& goal : r.met) kindsMet.insert(kindOf(goal));
      for (const auto& goal : r.missed) kindsMissed.insert(kindOf(goal));
    }
  std::string kinds, neverMet;
  for (const auto& kind : kindsMet) kinds += (kinds.empty() ? "" : "; ") + kind;
  for (const auto& kind : kindsMissed)
    if (!kindsMet.count(kind)) neverMet += (neverMet.empty() ? "" : "; ") + kind;
  std::printf("bonus goals met: %s\n", kinds.c_str());
  std::printf("every mission won by aimed play; hits taken %d; three stars on %d of %d missions\n", taken, threeStars,
              story);
  // Every bonus goal must be within a good player's reach: half the missions at least give
  // all their stars to this plain one.
  if (threeStars * 2 < story) {
    std::fprintf(stderr, "longshot_playthrough: three stars on only %d of %d missions\n", threeStars, story);
    return 1;
  }
  // Each kind of goal the campaign sets is earned somewhere, through the protocol alone.
  if (!neverMet.empty()) {
    std::fprintf(stderr, "longshot_playthrough: never met: %s\n", neverMet.c_str());
    return 1;
  }
  return 0;
}
