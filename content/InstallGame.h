#pragma once
// The authored game: templates, scene builders and the build list, installed into an engine.
// The host, the tests and the benchmarks all start the game through here.

#include <filesystem>
#include <memory>

#include "profile/ContentError.h"
#include "profile/PlayerBindings.h"

namespace engine {
class Engine;
}

namespace content {
struct GameContent;
}

namespace content {

struct Options {
  std::filesystem::path contentDir = LONGSHOT_CONTENT_DIR;  // data/catalogue.json, data/ads.json, …
  bindings::Bindings* bindings = nullptr;     // the host's keys, outliving the engine's scenes; none: no Controls rows
  bindings::Bindings* padBindings = nullptr;  // the host's pad buttons, the same way; none: no Gamepad page
  bool menuBackdrop = false;                  // the menus stand over a level (MenuBackdrop.h): for a host that draws it
};

// Loads and checks every authored file (throws ContentError, naming the file, the field and
// the problem, before anything is installed), then registers the templates and the scenes in
// build order: "Splash", "Menus", "StoryOne_Levels", "StoryTwo_Levels". The caller loads
// build index 0 to start the game. Returns what it loaded, for a host that reads the level
// data itself (a script's walk follows a level's authored routes).
std::shared_ptr<const GameContent> InstallGame(engine::Engine& engine, const Options& options);

}  // namespace content
