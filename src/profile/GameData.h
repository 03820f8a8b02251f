#pragma once
// The game's catalogue: per-mission objective texts, cash rewards, experience and energy
// costs of both stories, the shop's prices, and the player a mission spawns. Authored as
// JSON, loaded once, shared read-only by every screen that needs it
// (`std::shared_ptr<const GameData> gameData;`).
//
// Per-mission arrays are indexed by mission number - 1 (survival is mission 11 of story one,
// index 10); prices by the 0-based character or weapon index.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Template.h"
#include "profile/ContentError.h"

struct GameData {
  std::vector<std::string> levelObjectives_StoryOne;
  std::vector<std::string> levelObjectives_StoryTwo;
  std::vector<std::int32_t> levelCash_StoryOne;
  std::vector<std::int32_t> levelCash_StoryTwo;
  std::vector<std::int32_t> levelExperience_StoryOne;
  std::vector<std::int32_t> levelExperience_StoryTwo;
  std::vector<std::int32_t> energyCostOfLevel_StoryOne;
  std::vector<std::int32_t> energyCostOfLevel_StoryTwo;
  engine::TemplateRef playerTemplate;  // the first-person rig, spawned at a level's spawn point
  std::vector<std::int32_t> characterPrices;
  std::vector<std::int32_t> gunPrice;

  // Survival's place among story one's missions; story one needs at least this many entries.
  static constexpr int SurvivalMissionNumber = 11;

  // What the game offers, which the catalogue must price and describe: every per-mission array
  // holds at least one entry per mission of its story, every price array one per item shown.
  struct Needs {
    int storyOneMissions = SurvivalMissionNumber;
    int storyTwoMissions = 1;
    int characters = 1;
    int weapons = 1;
  };

  // Reads and checks a catalogue file; the player template is looked up by the name the file
  // gives under "playerTemplate". Throws ContentError naming the file, the field and the
  // problem (with line and column for a JSON syntax error); nothing half-loaded escapes.
  static std::shared_ptr<const GameData> Load(const std::filesystem::path& file,
                                              const engine::TemplateLibrary& templates, const Needs& needs);
  static std::shared_ptr<const GameData> Load(const std::filesystem::path& file,
                                              const engine::TemplateLibrary& templates);
  // The same from text already read; `fileName` is what the error messages call it.
  static std::shared_ptr<const GameData> Parse(std::string_view json, const std::string& fileName,
                                               const engine::TemplateLibrary& templates, const Needs& needs);
  static std::shared_ptr<const GameData> Parse(std::string_view json, const std::string& fileName,
                                               const engine::TemplateLibrary& templates);

  // Safe readers: story is 1 or 2, missionNumber counts from 1. A story or mission outside
  // the catalogue writes one line to the engine's log and reads as empty.
  std::optional<std::string> ObjectiveFor(int story, int missionNumber) const;
  std::optional<std::int32_t> CashFor(int story, int missionNumber) const;
  std::optional<std::int32_t> ExperienceFor(int story, int missionNumber) const;
  std::optional<std::int32_t> EnergyCostFor(int story, int missionNumber) const;
  // Prices by 0-based index; an index outside the catalogue logs and reads as empty.
  std::optional<std::int32_t> CharacterPrice(int characterIndex) const;
  std::optional<std::int32_t> GunPrice(int weaponIndex) const;

  // Missions of a story the catalogue covers in every array (0 for a story that does not exist).
  int MissionCount(int story) const;
};
