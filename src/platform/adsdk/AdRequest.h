#pragma once
// The AdMob network's ad request: the targeting and extras one load carries. Built with
// AdRequest::Builder; the builder also keeps the order its settings were given in, so a
// request can be compared with what the game meant to send.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace adsdk::admob {

enum class Gender { Unknown, Male, Female };

struct Date {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

struct AdRequest {
  // The test-device marker that stands for any simulator or emulator.
  static constexpr std::string_view TestDeviceSimulator = "SIMULATOR";

  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  std::optional<Date> birthday;
  std::optional<bool> childDirected;                        // empty: not said either way
  std::vector<std::pair<std::string, std::string>> extras;  // named string extras, in order
  std::vector<std::string> settings;                        // each setting as it was given, e.g. "keyword game"

  // The value of a named extra; empty when the request has none.
  std::optional<std::string> Extra(std::string_view key) const;

  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddTestDevice(std::string deviceId);
  Builder& AddKeyword(std::string keyword);
  Builder& SetGender(Gender gender);
  Builder& SetBirthday(Date birthday);
  Builder& TagForChildDirectedTreatment(bool childDirected);
  Builder& AddExtra(std::string key, std::string value);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace adsdk::admob
