#pragma once
// Authored JSON as every loader reads it, the game's and the window's alike. The file must be a
// regular file (a link to one is fine) no larger than its kind allows, so a pipe, a device or a
// link to /dev/zero is refused at once instead of blocking the game or filling its memory. The
// text is the usual JSON, except that an object naming one key twice is refused (the parser
// alone would quietly keep the last, so an author's edit could vanish without a word).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// What an authored file holds, which sets how large it may be.
enum class AuthoredKind {
  Level,   // a story's missions: up to 2,000 boxes each
  Data,    // the catalogue, weapons, characters, sounds, materials, skies, scenery, ads, links
  Layout,  // the window's widget layout
  Model,   // a model's meshes
};

// The most bytes a file of this kind may hold.
std::size_t MostAuthoredBytes(AuthoredKind kind);

// The whole text of an authored file. Throws ContentError naming the file when it cannot be
// opened or read, is not a regular file, or is larger than its kind allows.
std::string ReadAuthoredFile(const std::filesystem::path& file, AuthoredKind kind);

// Throws ContentError naming the file for a syntax error (with its line and column), a number
// too large for a double, or a repeated key (naming the key).
nlohmann::json ParseAuthoredJson(std::string_view text, const std::string& fileName);
