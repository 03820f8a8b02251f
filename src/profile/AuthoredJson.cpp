#include "profile/AuthoredJson.h"

#include <set>
#include <vector>

#include "profile/ContentError.h"

nlohmann::json ParseAuthoredJson(std::string_view text, const std::string& fileName) {
  using Json = nlohmann::json;
  // The keys seen so far in each object still open, innermost last.
  std::vector<std::set<std::string>> open;
  const Json::parser_callback_t refuseRepeats = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: open.emplace_back(); break;
      case Json::parse_event_t::key: {
        std::string key = parsed.get<std::string>();
        if (!open.empty() && !open.back().insert(key).second)
          throw ContentError(fileName, key, "is given twice in one object; keep one of them");
        break;
      }
      case Json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      default: break;
    }
    return true;
  };
  return Json::parse(text.begin(), text.end(), refuseRepeats);
}
