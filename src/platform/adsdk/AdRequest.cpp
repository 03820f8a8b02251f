/*
 * Fills an AdRequest one setting at a time. Each builder call writes twice, a readable line to
 * settings and the value to its own field, then returns the builder for chaining. Build hands out
 * a copy, so later calls on the builder leave earlier requests as they were.
 */
#include "platform/adsdk/AdRequest.h"

namespace adsdk::admob {

// A linear search in the order given: when a key was added twice, the first value wins, since
// AddExtra appends without looking for duplicates.
std::optional<std::string> AdRequest::Extra(std::string_view key) const {
  for (const auto& [k, v] : extras)
    if (k == key) return v;
  return std::nullopt;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
  // The text is made before deviceId is moved from; the other order could record an emptied
  // string.
  request_.settings.push_back("test device " + deviceId);
  request_.testDevices.push_back(std::move(deviceId));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
  request_.settings.push_back("keyword " + keyword);
  request_.keywords.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(Gender gender) {
  // A second call replaces the gender but adds another line: Male then Female leaves "gender male"
  // and "gender female" in settings.
  request_.settings.push_back(std::string("gender ") + (gender == Gender::Male     ? "male"
                                                        : gender == Gender::Female ? "female"
                                                                                   : "unknown"));
  request_.gender = gender;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(Date birthday) {
  request_.settings.push_back("birthday " + std::to_string(birthday.year) + "-" + std::to_string(birthday.month) + "-" +
                              std::to_string(birthday.day));
  request_.birthday = birthday;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
  request_.settings.push_back(std::string("child-directed ") + (childDirected ? "true" : "false"));
  request_.childDirected = childDirected;
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  request_.settings.push_back("extra " + key + "=" + value);
  request_.extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

}  // namespace adsdk::admob
