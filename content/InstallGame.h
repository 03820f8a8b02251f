#pragma once
// The authored game: templates, scene builders and the build list, installed into an engine.
// The host, the tests and the benchmarks all start the game through here.

#include <filesystem>
#include <stdexcept>

namespace engine {
class Engine;
}

namespace content {

// Authored data that cannot be used: the message names the file, the field and the problem.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::filesystem::path contentDir = LONGSHOT_CONTENT_DIR;  // catalogue, levels, ads, links
};

// Loads and checks every authored file (throws ContentError before anything is installed),
// then registers the templates and the scenes in build order: "Splash", "Menus",
// "StoryOne_Levels", "StoryTwo_Levels". The caller loads build index 0 to start the game.
void InstallGame(engine::Engine& engine, const Options& options);

}  // namespace content
