/*
 * Keeps a short queue of timed messages and words the result of a landed round. Say adds or
 * prolongs a message; Shown drops the expired ones before copying the rest.
 */
#include "terminal/TerminalNotices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace app {

void TerminalNotices::Say(std::string text, double seconds, Clock::time_point now) {
  const auto until = now + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  // Said again while it shows: it stays longer, once.
  for (auto& notice : notices_)
    if (notice.text == text) {
      // The later end wins, so a shorter repeat cannot cut a message off early; it keeps its old
      // place in the queue.
      notice.until = std::max(notice.until, until);
      return;
    }
  notices_.push_back({std::move(text), until});
  if (notices_.size() > 3) notices_.pop_front();
}

std::vector<std::string> TerminalNotices::Shown(Clock::time_point now) {
  std::erase_if(notices_, [now](const Notice& notice) { return notice.until <= now; });
  std::vector<std::string> shown;
  for (const auto& notice : notices_) shown.push_back(notice.text);
  return shown;
}

std::string LandingWords(const ShotSeen& shot) {
  std::string words = "Shot: " + shot.word;
  if (!shot.what.empty()) words += ", " + shot.what;
  words += ", " + std::to_string(static_cast<int>(std::lround(shot.metres))) + " m";
  char flight[32];
  std::snprintf(flight, sizeof flight, " after %.2f s", static_cast<double>(shot.seconds));
  words += flight;
  // The signs become words and the numbers lose them: aboveAim -0.4 and rightOfAim 0.2 read ", 0.4
  // m low 0.2 m right".
  if (shot.word == "miss") {
    char off[64];
    std::snprintf(off, sizeof off, ", %.1f m %s %.1f m %s", static_cast<double>(std::abs(shot.aboveAim)),
                  shot.aboveAim < 0 ? "low" : "high", static_cast<double>(std::abs(shot.rightOfAim)),
                  shot.rightOfAim < 0 ? "left" : "right");
    words += off;
  }
  return words;
}

}  // namespace app
