#pragma once
// The script lines that answer the consent question and walk the menu tutorial: where a
// returning player's game begins.

#include <string_view>

namespace testing_support {

inline constexpr std::string_view kConsentAndTutorial = R"(await "Relevant ads" 10
click "Relevant ads"
await Characters 10
click Characters
await Back 15
click Back
await Weapons 5
click Weapons
await Back 15
click Back
)";

}  // namespace testing_support
