#pragma once
// The mission the profile has chosen in a story, and the analytics events that name it.

#include <string>

// The stored mission number of story `map` (1 or 2); 0 for any other story.
int CurrentMissionOf(int map);

// Sends prefix + story ("level_start_" gives "level_start_1") with "level_index" the story's
// mission number; nothing for a story other than 1 or 2, or without an analytics service.
void SendLevelEvent(const std::string& prefix, int map);
