#pragma once
// The minimap kit: the canvas controller and the per-object markers.

#include "platform/kits/MinimapCanvas.h"
#include "platform/kits/MinimapMarker.h"
