#pragma once
// Labels over things that stand close on screen (guards shoulder to shoulder far off) would
// print over each other: each keeps its own place when it is free, else it goes up just
// above the labels it would cover, so every one stays readable in a column over the group.

#include <vector>

#include "window/WidgetLayout.h"

namespace app {

// `wanted` in the order they claim their places (the first never moves); the places they
// get, in the same order, `gap` pixels apart where they stack.
std::vector<LayoutRect> StackLabels(const std::vector<LayoutRect>& wanted, float gap);

}  // namespace app
