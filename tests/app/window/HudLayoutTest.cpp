// The heads-up display drawn alone over a busy mission (every readout up at once) at each text
// size, open and through the scope, from a mission that says what it holds.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "platform/engine/Engine.h"
#include "profile/PlayerOptions.h"
#include "window/HudOverlay.h"

namespace app {
namespace {

class ShownMission final : public MissionProbe {
 public:
  MissionView view;
  bool View(MissionView& out) const override {
    out = view;
    return true;
  }
  std::string Status() const override { return "story=1 mission=1"; }
  std::string KillAll() override { return {}; }
  std::string Kill(long long) override { return {}; }
  std::string DestroyExplosives() override { return {}; }
  std::string Die() override { return {}; }
  std::string GotoKey() override { return {}; }
  std::string GotoHostage() override { return {}; }
  std::string GotoMine(long long) override { return {}; }
  void Walk(float, float) override {}
  void Turn(float) override {}
  void Pitch(float) override {}
  ShotSeen Shoot() override { return {}; }
  std::string AimAt(Target, long long, bool) override { return {}; }
  std::string AimAngles(float, float) override { return {}; }
  std::string Fire(std::string&) override { return {}; }
  std::string Reload() override { return {}; }
  std::string SwitchWeapon() override { return {}; }
  std::string Crouch(bool) override { return {}; }
  std::string Move(float, float) override { return {}; }
  std::string WalkToward(Target, bool, bool&) override { return {}; }
};

GuardReport Guard(int number, float x, float y, float range) {
  GuardReport guard;
  guard.number = number;
  guard.state = "suspicious";
  guard.inSight = true;
  // Drawn with no camera at all, a head's mark stands where its x and y say in clip space.
  guard.headX = x;
  guard.headY = y - HudOverlay::kMarkAbove;
  guard.range = range;
  return guard;
}

// Everything the display can show at once: the alarm, a reload, held breath, messages, sounds,
// the range, the wind and a minimap with a guard on it.
MissionView Busy() {
  MissionView view;
  view.alarm = "spotted";
  view.health = 64;
  view.reloading = true;
  view.breath = "recovering";
  view.messages = {"You got 10 cash", "Walk up to the hostage to free him"};
  view.rangeMetres = 436;
  view.windSpeed = 5.5f;
  view.windFrom = 100;
  view.zeroMetres = 100;
  view.marks = {{MapMark::Kind::Player, 0, 0}, {MapMark::Kind::Enemy, 120, 80}};
  return view;
}

class HudLayoutTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 1280, kHeight = 720;

  HudLayoutTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    io.Fonts->AddFontFromFileTTF(LONGSHOT_FONT_FILE, 22.0f);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    engine.CreateObject("MiniMap");
    engine.Frame(1.0f / 60.0f);
  }
  ~HudLayoutTest() override { ImGui::DestroyContext(); }

  // One frame of the display; where it put what it drew.
  HudPlaces Draw(float textScale, bool scoped, float power = 8.0f) {
    HudFrame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.magnification = scoped ? power : 1.0f;
    frame.frameMilliseconds = 16.4f;
    frame.worldShown = true;
    frame.textScale = textScale;
    frame.captions = {"shot, behind left", "explosion, ahead right", "alarm, far left"};
    ImGui::NewFrame();
    hud.Draw(engine, *ImGui::GetBackgroundDrawList(), frame);
    ImGui::EndFrame();
    return hud.places();
  }

  engine::Engine engine;
  ShownMission mission;
  HudOverlay hud{&mission};
};

// The nearest point of the rect to the view's centre, and its farthest corner, in pixels.
float Nearest(const LayoutRect& r, float cx, float cy) {
  return std::hypot(std::clamp(cx, r.x, r.x + r.width) - cx, std::clamp(cy, r.y, r.y + r.height) - cy);
}

using Parts = std::vector<std::pair<std::string, LayoutRect>>;

// The parts that stand beside the glass, and those in it, of one frame.
Parts Outside(const HudPlaces& hud) {
  Parts parts = {{"the health", hud.health},       {"the wind", hud.wind},       {"the alarm", hud.alarm},
                 {"the reload", hud.betweenShots}, {"the minimap", hud.minimap}, {"the frame time", hud.frameTime}};
  for (const LayoutRect& m : hud.messages) parts.push_back({"a message", m});
  for (const LayoutRect& c : hud.captions) parts.push_back({"a caption", c});
  return parts;
}
Parts Inside(const HudPlaces& hud) {
  return {{"the range", hud.range}, {"the breath", hud.breath}, {"the zero", hud.zero}};
}

TEST_F(HudLayoutTest, EveryWordFollowsTheTextSizeAndNothingCoversTheGlassTheReticleOrEachOther) {
  mission.view = Busy();
  const HudPlaces normalScoped = Draw(1.0f, true);
  const HudPlaces normalOpen = Draw(1.0f, false);
  const float cx = kWidth / 2, cy = kHeight / 2;
  for (const std::int32_t percent : options::kTextSizeSteps) {
    const float scale = static_cast<float>(percent) / 100.0f;
    for (const bool scoped : {false, true}) {
      const std::string when = std::to_string(percent) + "% text" + (scoped ? ", scoped" : ", open");
      const HudPlaces hud = Draw(scale, scoped);
      const HudPlaces& normal = scoped ? normalScoped : normalOpen;
      Parts parts = Outside(hud);
      if (scoped) {
        ASSERT_GT(hud.scopeRadius, 0.0f);
        for (auto& part : Inside(hud)) parts.push_back(part);
      }
      // The words grow with the text size: the small labels too, not just the messages.
      const std::pair<const char*, std::pair<float, float>> heights[] = {
          {"the alarm", {hud.alarm.height, normal.alarm.height}},
          {"the reload", {hud.betweenShots.height, normal.betweenShots.height}},
          {"the frame time", {hud.frameTime.height, normal.frameTime.height}},
          {"a caption", {hud.captions.at(0).height, normal.captions.at(0).height}},
          {"the range", {hud.range.height, normal.range.height}},
          {"the breath", {hud.breath.height, normal.breath.height}},
          {"the zero", {hud.zero.height, normal.zero.height}}};
      for (const auto& [what, measured] : heights) {
        if (!scoped &&
            (what == std::string("the range") || what == std::string("the breath") || what == std::string("the zero")))
          continue;
        EXPECT_NEAR(measured.first, measured.second * scale, 0.5f) << when << ": " << what;
      }
      // The health's words over its bar, the wind's speed beside its dial.
      const float unit = kHeight / 36;
      EXPECT_NEAR(hud.health.height - normal.health.height, (scale - 1) * unit, 1.0f) << when << ": the health";
      if (percent != 100) {
        EXPECT_GT((hud.wind.width - normal.wind.width) * (scale - 1), 0.0f) << when << ": the wind";
      }

      for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_GT(parts[i].second.width, 0.0f) << when << ": " << parts[i].first << " not drawn";
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
              << when << ": " << parts[i].first << " and " << parts[j].first << " cover each other";
      }
      if (scoped) {
        const float glass = hud.scopeRadius;
        for (const auto& [what, r] : Outside(hud))
          EXPECT_GE(Nearest(r, cx, cy), glass) << when << ": " << what << " reaches into the glass";
        // The readouts in the glass stay in it and off the reticle's cross; the zero's line
        // has its gap on the post.
        for (const auto& [what, r] : Inside(hud)) {
          EXPECT_LT(std::hypot(r.x + r.width / 2 - cx, r.y + r.height / 2 - cy), glass) << when << ": " << what;
          if (what == "the zero") continue;
          EXPECT_FALSE(r.x < cx + 2 && cx - 2 < r.x + r.width && r.y < cy + 5 && cy - 5 < r.y + r.height)
              << when << ": " << what << " lies on the cross";
          EXPECT_FALSE(r.x < cx + 2 && cx - 2 < r.x + r.width) << when << ": " << what << " lies on the post";
        }
      } else {
        const LayoutRect crosshair{cx - HudOverlay::kCrosshairReach, cy - HudOverlay::kCrosshairReach,
                                   2 * HudOverlay::kCrosshairReach, 2 * HudOverlay::kCrosshairReach};
        for (const auto& [what, r] : parts) EXPECT_FALSE(r.Overlaps(crosshair)) << when << ": " << what;
      }
    }
  }
}

// The reticle's numbers down the post at every power and text size: none on the cross, none
// on another; at a high power every fifth mark is numbered.
TEST_F(HudLayoutTest, TheReticlesNumbersNeverLieOnTheCrossOrOnEachOther) {
  mission.view = Busy();
  const float cy = kHeight / 2;
  for (const std::int32_t percent : options::kTextSizeSteps)
    for (const float power : {1.5f, 2.8f, 4.0f, 8.0f, 16.0f}) {
      const std::string when = std::to_string(percent) + "% text at x" + std::to_string(power);
      const HudPlaces hud = Draw(static_cast<float>(percent) / 100.0f, true, power);
      for (size_t i = 0; i < hud.milNumbers.size(); ++i) {
        EXPECT_GE(hud.milNumbers[i].y, cy + 4) << when << ": a number on the cross";
        for (size_t j = i + 1; j < hud.milNumbers.size(); ++j)
          EXPECT_FALSE(hud.milNumbers[i].Overlaps(hud.milNumbers[j])) << when << ": numbers " << i << " and " << j;
      }
      if (power >= 8.0f) {
        EXPECT_EQ(hud.milNumbers.size(), 4u) << when;
      }
    }
}

// Guards shoulder to shoulder far off: their numbers stack over them instead of printing over
// each other, the nearest keeps his place, and one standing apart is left where he is.
TEST_F(HudLayoutTest, CloseGuardsNumbersStackAndTheNearestKeepsHisPlace) {
  for (const bool scoped : {false, true}) {
    mission.view = MissionView{};
    mission.view.health = 100;
    mission.view.guards = {Guard(2, 0.102f, 0.1f, 300)};
    const HudPlaces alone = Draw(1.5f, scoped);
    mission.view.guards = {Guard(1, 0.1f, 0.1f, 310), Guard(2, 0.102f, 0.1f, 300), Guard(3, 0.104f, 0.1f, 305),
                           Guard(4, -0.4f, 0.1f, 290)};
    const HudPlaces hud = Draw(1.5f, scoped);
    ASSERT_EQ(hud.guardMarks.size(), 4u) << (scoped ? "scoped" : "open");
    for (size_t i = 0; i < hud.guardMarks.size(); ++i)
      for (size_t j = i + 1; j < hud.guardMarks.size(); ++j)
        EXPECT_FALSE(hud.guardMarks[i].Overlaps(hud.guardMarks[j])) << i << " and " << j << (scoped ? ", scoped" : "");
    // Drawn nearest first: guard 4 apart, then guard 2 in his own place over the huddle.
    ASSERT_EQ(alone.guardMarks.size(), 1u);
    EXPECT_FLOAT_EQ(hud.guardMarks[1].y, alone.guardMarks[0].y);
    EXPECT_FLOAT_EQ(hud.guardMarks[0].y, alone.guardMarks[0].y);
  }
}

}  // namespace
}  // namespace app
