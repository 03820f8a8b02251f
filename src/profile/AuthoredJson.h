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
  Replay,  // a recorded mission (outside input read under the same rules)
};

// The most bytes a file of this kind may hold.
std::size_t MostAuthoredBytes(AuthoredKind kind);

// What an authored text is, which sets how long it may be in bytes of UTF-8: room for any
// author, and short enough that a line on screen built from it every frame costs nothing.
enum class AuthoredText {
  Name,        // a weapon, a character, a template, a material: 64 bytes
  Message,     // a mission's objective, a weapon's description: 1 KiB
  Identifier,  // an ad network's identifier: 256 bytes
  Address,     // a store or web address: 2 KiB
};

// The most bytes a text of this kind may hold.
std::size_t MostTextBytes(AuthoredText kind);

// The most bytes of an object's key in any authored file (a name, or a path of a few names).
constexpr std::size_t kMostKeyBytes = 128;

// Throws ContentError naming the file and the field when `text` is longer than its kind allows.
void CheckAuthoredText(std::string_view text, AuthoredText kind, const std::string& file, const std::string& field);

// The whole text of an authored file. Throws ContentError naming the file when it cannot be
// opened or read, is not a regular file, or is larger than its kind allows.
std::string ReadAuthoredFile(const std::filesystem::path& file, AuthoredKind kind);

// Throws ContentError naming the file for a syntax error (with its line and column), a number
// too large for a double, a repeated key (naming the key) or a key longer than kMostKeyBytes
// (quoting its start).
nlohmann::json ParseAuthoredJson(std::string_view text, const std::string& fileName);
