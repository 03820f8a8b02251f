#pragma once
// Authored JSON as every loader reads it: the usual parser, except that an object naming one
// key twice is refused (the parser alone would quietly keep the last, so an author's edit
// could vanish without a word).

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Throws ContentError naming the repeated key; the parser's own exceptions (syntax, a number
// too large for a double) pass through for the caller to word.
nlohmann::json ParseAuthoredJson(std::string_view text, const std::string& fileName);
