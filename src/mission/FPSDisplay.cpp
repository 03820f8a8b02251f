#include "mission/FPSDisplay.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Gui.h"

void FPSDisplay::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void FPSDisplay::OnGUI() {
  const auto& device = engine().device();
  const int w = device.screenWidth;
  const int h = device.screenHeight;
  engine::GuiStyle style;
  style.alignment = engine::TextAnchor::UpperLeft;
  style.fontSize = h * 3 / 100;
  style.textColor = {0.0f, 0.0f, 0.5f, 1.0f};
  const float msec = deltaTime * 1000.0f;
  // A zero frame time has no rate to show; read it as 0 fps rather than infinity.
  const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(msec), static_cast<double>(fps));
  // Whole pixels, as the label's rows are.
  const int rowHeight = h * 2 / 100;
  engine().gui().Label({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(rowHeight)}, text, style);
}
