/*
 * Passes each event to the sink, then keeps it in a list bounded by most_, and writes events as
 * JSON text. The object constructed last is the one instance() returns.
 */
#include "platform/kits/Analytics.h"

#include <cstdio>

namespace kits {

namespace {
Analytics* current = nullptr;

void AppendJsonString(std::string& out, const std::string& s) {
  out += '"';
  // Unsigned, so the bytes of UTF-8 letters (0x80 and up) cannot look negative and be escaped as
  // control characters.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}
}  // namespace

Analytics::Analytics() { current = this; }

Analytics::~Analytics() {
  // An older object destroyed after a newer one was constructed must leave the newer one
  // registered.
  if (current == this) current = nullptr;
}

Analytics* Analytics::instance() { return current; }

void Analytics::SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  AnalyticsEvent event{name, parameters};
  if (sink_) sink_(event);
  // With a limit of 0 nothing is stored, though the sink has already had the event.
  if (most_ == 0) return;
  // With a limit of 100 the list grows to 200 entries before the oldest 100 are dropped.
  events_.push_back(std::move(event));
  // Trimmed in batches, so a bounded record costs no more per event than a full one.
  if (most_ != kEveryEvent && events_.size() >= 2 * most_)
    events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(most_));
}

void Analytics::KeepAtMost(std::size_t events) {
  most_ = events;
  if (most_ != kEveryEvent && events_.size() > most_)
    events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(most_));
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
  std::string line = "{\"event\":";
  AppendJsonString(line, event.name);
  line += ",\"parameters\":{";
  bool first = true;
  for (const auto& [key, value] : event.parameters) {
    if (!first) line += ',';
    first = false;
    AppendJsonString(line, key);
    line += ':';
    AppendJsonString(line, value);
  }
  line += "}}";
  return line;
}

}  // namespace kits
