#pragma once

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "profile/AuthoredJson.h"

namespace content {

// Reads fields of one authored JSON file, refusing a bad one with a ContentError that names
// the file, the field and the problem.
class ContentReader {
 public:
  explicit ContentReader(std::string file);

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

  const nlohmann::json& Member(const nlohmann::json& object, const std::string& at, const char* name) const;

  // A number within [least, most]; `above` makes the least value itself refused.
  float Number(const nlohmann::json& v, const std::string& field, double least, double most, bool above = false) const;

  int Whole(const nlohmann::json& v, const std::string& field, int least, int most) const;

  // A text that is not empty, no longer than its kind allows.
  std::string Text(const nlohmann::json& v, const std::string& field, AuthoredText kind) const;

  bool Bool(const nlohmann::json& v, const std::string& field) const;

  // A colour written "#rrggbb", each channel from 0 to 1.
  glm::vec3 Colour(const nlohmann::json& v, const std::string& field) const;

  // A number as a message shows it: no trailing zeros.
  static std::string Plain(double d);

 private:
  std::string file_;
};

}  // namespace content
