// Inputs the fuzzers found that broke a loader. Every authored-file loader must answer bad
// bytes with ContentError naming its file, never with another exception (which would end the
// game without a word).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdSettings.h"
#include "content/LevelData.h"
#include "frontend/StoreLinks.h"
#include "platform/engine/Template.h"
#include "profile/ContentError.h"
#include "profile/GameData.h"

namespace {

struct Loader {
  const char* name;
  std::function<void(const std::string& text, const std::string& file)> load;
};

std::filesystem::path WriteScratch(const std::string& text) {
  // One name per process: test programs of other build trees may run at the same time.
  auto path =
      std::filesystem::temp_directory_path() / ("longshot-fuzz-found-links-" + std::to_string(::getpid()) + ".json");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

const Loader kLoaders[] = {
    {"catalogue",
     [](const std::string& text, const std::string& file) {
       engine::TemplateLibrary templates;
       templates.Add(engine::Template{"PlayerRig", [](engine::GameObject&) {}, {}, {}});
       GameData::Parse(text, file, templates);
     }},
    {"ad settings", [](const std::string& text, const std::string& file) { AdSettings::Parse(text, file); }},
    {"level data", [](const std::string& text, const std::string& file) { content::ParseStory(text, file, 10); }},
    {"store links",
     [](const std::string& text, const std::string& file) {
       // This loader reads files only; the message then names the scratch file.
       const auto path = WriteScratch(text);
       try {
         StoreLinks::Load(path);
       } catch (const ContentError& error) {
         std::filesystem::remove(path);
         throw ContentError(file, error.field(), error.problem());
       }
       std::filesystem::remove(path);
     }},
};

// Numbers beyond a double's range: the JSON parser raises them as out_of_range, not as a
// syntax error, and every loader once let that escape.
const char* const kInputs[] = {
    "1e400",
    "[1e400]",
    "{\"adMode\": -1e999, \"testDeviceId\": \"\"}",
    "{\"levelCash_StoryOne\": [5, 1e400 0]}",
};

TEST(FuzzFoundLoaderTest, NumbersTooLargeForADoubleAreAContentErrorNamingTheFile) {
  for (const Loader& loader : kLoaders) {
    for (const char* input : kInputs) {
      SCOPED_TRACE(std::string(loader.name) + ": " + input);
      try {
        loader.load(input, "data/broken.json");
        ADD_FAILURE() << "accepted";
      } catch (const ContentError& error) {
        EXPECT_EQ(error.file(), "data/broken.json");
        EXPECT_NE(std::string(error.what()).find("number overflow"), std::string::npos) << error.what();
      } catch (const std::exception& error) {
        ADD_FAILURE() << "escaped as " << typeid(error).name() << ": " << error.what();
      }
    }
  }
}

}  // namespace
