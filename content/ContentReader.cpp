/*
 * Checks single JSON values and hands them back as plain types, throwing at the first that does
 * not fit. Callers pass each field's path and the reader adds the file name, so one reader serves
 * a whole file. Reading changes no state, so calls may come in any order.
 */
#include "content/ContentReader.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "profile/ContentError.h"

namespace content {

using nlohmann::json;

ContentReader::ContentReader(std::string file) : file_(std::move(file)) {}

void ContentReader::Fail(const std::string& field, const std::string& problem) const {
  throw ContentError(file_, field, problem);
}

// The result refers into `object` and lasts only as long as it does. A value that is not an object
// counts as lacking the member.
const json& ContentReader::Member(const json& object, const std::string& at, const char* name) const {
  if (!object.contains(name)) Fail(at + name, "is missing");
  return object.at(name);
}

float ContentReader::Number(const json& v, const std::string& field, double least, double most, bool above) const {
  if (!v.is_number()) Fail(field, "must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < least || d > most || (above && d == least))
    Fail(field, std::string("must be ") + (above ? "above " : "from ") + Plain(least) + " to " + Plain(most));
  return static_cast<float>(d);
}

int ContentReader::Whole(const json& v, const std::string& field, int least, int most) const {
  // The JSON library holds 2.0 as a float, so it is refused although its value is whole.
  if (!v.is_number_integer()) Fail(field, "must be a whole number");
  const auto n = v.get<long long>();
  if (n < least || n > most) Fail(field, "must be from " + std::to_string(least) + " to " + std::to_string(most));
  return static_cast<int>(n);
}

std::string ContentReader::Text(const json& v, const std::string& field, AuthoredText kind) const {
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(field, "must be a text");
  CheckAuthoredText(v.get_ref<const std::string&>(), kind, file_, field);
  return v.get<std::string>();
}

bool ContentReader::Bool(const json& v, const std::string& field) const {
  if (!v.is_boolean()) Fail(field, "must be true or false");
  return v.get<bool>();
}

std::string ContentReader::Plain(double d) {
  std::ostringstream out;
  out << d;
  return out.str();
}

glm::vec3 ContentReader::Colour(const nlohmann::json& v, const std::string& field) const {
  const std::string text = v.is_string() ? v.get<std::string>() : std::string();
  // A value that is not a string became an empty text above and fails on length. Checking every
  // digit here means stoi below cannot throw.
  if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    Fail(field, "must be a colour \"#rrggbb\"");
  glm::vec3 colour;
  // The pairs start at characters 1, 3 and 5: "#ff8000" gives 255, 128 and 0, so 1, about 0.502
  // and 0.
  for (int i = 0; i < 3; ++i)
    colour[i] = static_cast<float>(std::stoi(text.substr(1 + 2 * static_cast<size_t>(i), 2), nullptr, 16)) / 255.0f;
  return colour;
}

}  // namespace content
