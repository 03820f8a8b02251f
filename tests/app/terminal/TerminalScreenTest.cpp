#include "terminal/TerminalScreen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "terminal/TerminalFocus.h"
#include "terminal/TerminalKeys.h"
#include "terminal/TerminalMapScale.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "platform/engine/Ui.h"

namespace app {
namespace {

TEST(TerminalText, WrapsAtWordBoundaries) {
  struct Case {
    const char* text;
    int columns;
    int maxLines;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Take out both before the boat leaves.", 16, 6, {"Take out both", "before the boat", "leaves."}},
      {"exactly ten", 11, 6, {"exactly ten"}},
      {"  spaced   out  ", 7, 6, {"spaced", "out"}},
      {"Unbreakableword here", 5, 6, {"Unbre", "akabl", "eword", "here"}},
      {"one two three four five", 9, 2, {"one two", "three ..."}},
      {"anything", 0, 6, {}},
      {"anything", -3, 6, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapWords(c.text, c.columns, c.maxLines), c.lines) << c.text;
}

TEST(TerminalText, NamesAreShortenedToWhatFits) {
  EXPECT_EQ(FitWithEllipsis("Agent", 5), "Agent");
  EXPECT_EQ(FitWithEllipsis("Agent Smith", 8), "Agent...");
  EXPECT_EQ(FitWithEllipsis("Agent Smith", 2), "..");
  EXPECT_EQ(FitWithEllipsis("Agent Smith", 0), "");
  EXPECT_EQ(FitWithEllipsis("Agent Smith", -1), "");
  std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(FitWithEllipsis("Agent Smith", 6), "Agent\xe2\x80\xa6");
  EXPECT_EQ(DisplayWidth(FitWithEllipsis("\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97", 5)), 5);  // wide glyphs
  std::setlocale(LC_ALL, "C");
}

// Under a locale without UTF-8 a name's letters it cannot encode show as '?', a column each,
// instead of blank cells or nothing; a UTF-8 locale shows them as they are.
TEST(TerminalText, ALocaleWithoutUtf8ShowsAVisibleReplacement) {
  const std::string name = "Ag\xc3\xabnt \xe6\xbc\xa2";  // a Latin letter and a wide glyph
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(InTerminalCharset(name), "Ag?nt ?");
  EXPECT_EQ(DisplayWidth(name), 7);
  EXPECT_FALSE(TerminalCanEncode(0xEB));
  EXPECT_TRUE(TerminalCanEncode('e'));
  std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(InTerminalCharset(name), name);
  EXPECT_EQ(DisplayWidth(name), 8);
  EXPECT_TRUE(TerminalCanEncode(0xEB));
  std::setlocale(LC_ALL, "C");
}

// A name of megabytes from a planted profile takes one line of a button, and no longer to draw.
TEST(TerminalText, HugeNameTakesOneLineAndKeepsItsValue) {
  engine::Engine engine;
  auto& object = engine.CreateObject("Name");
  auto& button = object.AddComponent<engine::Button>();
  button.label = std::string(30u << 20, 'N');
  auto& text = object.AddComponent<engine::Text>();
  text.text = std::string(30u << 20, 'T');
  const auto layout = LayOut({&button, &text}, 80);
  ASSERT_EQ(layout.size(), 2u);
  ASSERT_EQ(layout[0].lines.size(), 1u);
  EXPECT_EQ(layout[0].width, 80);
  EXPECT_EQ(layout[0].lines[0].substr(layout[0].lines[0].size() - 3), "...");
  EXPECT_EQ(static_cast<int>(layout[1].lines.size()), kMaxTextLines);
  EXPECT_EQ(button.label.size(), 30u << 20);
}

// A choice of one reads as one; a slider shows its value once, as its screen words it.
TEST(TerminalText, ChoicesOfOneAndSlidersReadAsTheyAct) {
  engine::Engine engine;
  auto& panel = engine.CreateObject("Quality");
  auto& group = panel.AddComponent<engine::ToggleGroup>();
  auto& low = panel.CreateChild("Low").AddComponent<engine::Toggle>();
  auto& high = panel.CreateChild("High").AddComponent<engine::Toggle>();
  low.label = "Low quality";
  high.label = "High quality";
  group.Add(low);
  group.Add(high);
  low.SetIsOn(true);
  auto& sound = panel.CreateChild("Sound").AddComponent<engine::Toggle>();
  sound.label = "Sound";
  auto& zoom = panel.CreateChild("Zoom").AddComponent<engine::Slider>();
  zoom.label = "Zoom";
  zoom.minValue = 1;
  zoom.maxValue = 24;
  zoom.SetValue(6);
  EXPECT_EQ(DrawnWidget(low, false), "(*) Low quality");
  EXPECT_EQ(DrawnWidget(high, false), "( ) High quality");
  EXPECT_EQ(DrawnWidget(sound, false), "[ ] Sound");
  EXPECT_NE(DrawnWidget(zoom, false).find("> 6"), std::string::npos);
  zoom.valueText = [](float value) { return "x" + std::to_string(static_cast<int>(24 / value)); };
  EXPECT_NE(DrawnWidget(zoom, false).find("> x4"), std::string::npos);
  zoom.valueText = [](float) { return std::string(); };
  EXPECT_EQ(DrawnWidget(zoom, false).back(), '>');
}

// The name dialog is a form: OK and Cancel each stand on a line of their own under the field,
// where they stay whether the warning shows between them or not.
TEST(TerminalText, AFormsButtonsStandOneALineUnderItsField) {
  engine::Engine engine;
  auto& dialog = engine.CreateObject("NameDialog");
  auto& prompt = dialog.CreateChild("Prompt").AddComponent<engine::Text>();
  prompt.text = "Enter your name......!";
  auto& field = dialog.CreateChild("NameInput").AddComponent<engine::InputField>();
  field.label = "Name";
  auto& ok = dialog.CreateChild("OK").AddComponent<engine::Button>();
  ok.label = "OK";
  auto& warning = dialog.CreateChild("Required").AddComponent<engine::Text>();
  warning.text = "Please enter a name.";
  auto& cancel = dialog.CreateChild("Cancel").AddComponent<engine::Button>();
  cancel.label = "Cancel";
  for (const bool warned : {false, true}) {
    std::vector<engine::Component*> shown = {&prompt, &field, &ok, &cancel};
    if (warned) shown.insert(shown.begin() + 3, &warning);
    const auto layout = LayOut(shown, 80);
    const auto& fieldAt = layout[1];
    const auto& okAt = layout[2];
    const auto& cancelAt = layout.back();
    EXPECT_EQ(okAt.row, fieldAt.row + 1) << warned;
    EXPECT_EQ(cancelAt.row, okAt.row + (warned ? 2 : 1)) << warned;
    EXPECT_EQ(okAt.column, 0);
    EXPECT_EQ(cancelAt.column, 0);
  }
}

// What curses could not name arrives as Esc and characters: dropped whole, never typed or
// taken for mission keys. Esc on its own stays Esc.
TEST(TerminalKeys, UnknownSequencesAreDroppedWhole) {
  const auto keys = [](std::initializer_list<int> codes) {
    std::vector<Key> out;
    for (int c : codes) out.push_back({false, static_cast<wint_t>(c)});
    return out;
  };
  const auto typed = [](const std::vector<Key>& got) {
    std::string out;
    for (const Key& k : got)
      out += k.function     ? std::string("<key>")
             : k.IsEscape() ? std::string("<Esc>")
                            : std::string(1, static_cast<char>(k.code));
    return out;
  };
  struct Case {
    const char* what;
    std::vector<Key> read;
    const char* left;
  } cases[] = {
      {"Home under tmux", keys({27, '[', '1', '~', 'w'}), "w"},
      {"Shift-Right under the console", keys({27, '[', '1', ';', '2', 'C'}), ""},
      {"a single shift", keys({'1', 27, 'O', 'H', '2'}), "12"},
      {"Alt and a key", keys({27, 'q'}), ""},
      {"Esc alone", keys({27}), "<Esc>"},
      {"Esc twice", keys({27, 27}), "<Esc><Esc>"},
      {"Esc and a key curses named", {{false, 27}, {true, 0402}}, "<Esc><key>"},
      {"a cut-off sequence", keys({27, '['}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(typed(WithoutUnknownSequences(c.read)), c.left) << c.what;
}

TEST(TerminalMap, PicksTheSmallestScaleThatShowsEveryTarget) {
  using Kind = MapMark::Kind;
  struct Case {
    Kind kind;
    float x, z;
    int scale;
  };
  // A map of 20 rows by 80 columns, the player in its middle: 40 columns and 10 rows each way.
  const Case cases[] = {
      {Kind::Enemy, 0, 5, 1},    {Kind::Enemy, 39, 0, 1},     {Kind::Enemy, 41, 0, 2},     {Kind::Enemy, 0, 21, 2},
      {Kind::Enemy, 0, 40, 2},   {Kind::Enemy, 0, 45, 5},     {Kind::Enemy, -150, 0, 5},   {Kind::Enemy, 0, -150, 10},
      {Kind::Enemy, 0, 390, 20}, {Kind::Enemy, 0, 1000, 20},  {Kind::Barrel, 0, 45, 5},    {Kind::Mine, -150, 0, 5},
      {Kind::Key, 0, -150, 10},  {Kind::Hostage, 0, 390, 20}, {Kind::Player, 900, 900, 1},
  };
  for (const auto& c : cases) {
    const std::vector<MapMark> marks = {{MapMark::Kind::Player, 0, 0}, {c.kind, c.x, c.z}};
    EXPECT_EQ(ScaleShowingTargets(marks, 0, 0, 20, 80), c.scale)
        << static_cast<int>(c.kind) << ": " << c.x << "," << c.z;
  }
}

TEST(TerminalMap, TheMapWidensAtOnceAndDrawsInAfterTheChoiceHeldTwoSeconds) {
  MapScale scale;
  EXPECT_EQ(scale.Update(1, 0.016f), 1);  // the briefing, before the guards are out
  EXPECT_EQ(scale.Update(5, 0.016f), 5);  // they are out: no two seconds of an empty map
  // A guard flickering across the edge: the map stays wide enough for him.
  for (int i = 0; i < 300; ++i) EXPECT_EQ(scale.Update(i % 60 < 30 ? 10 : 5, 1.0f / 60), 10);
  float held = 0;
  while (scale.Update(2, 0.1f) == 10) held += 0.1f;
  EXPECT_NEAR(held, 1.9f, 0.05f);  // the tenth-of-a-second that completes two seconds draws in
  EXPECT_EQ(scale.metresPerColumn(), 2);
  scale.Reset();
  EXPECT_EQ(scale.Update(20, 0.016f), 20);
}

MissionView SmallMission() {
  MissionView view;
  view.marks = {{MapMark::Kind::Enemy, 0, 0},  // in the player's own cell
                {MapMark::Kind::Player, 0, 0},
                {MapMark::Kind::Enemy, 0, 60},
                {MapMark::Kind::Mine, 8, 8},
                {MapMark::Kind::Key, -8, 4}};
  view.boxes = {{10, 10, 16, 14, 3}};
  view.health = 100;
  view.weapon = "Marksman 308 5/50";
  view.clock = "01:30";
  view.lineOfFire = "guard 2, head, 60 m";
  view.messages = {"Please find key to release me."};
  view.phase = "playing";
  return view;
}

std::string Screen(const MemoryCanvas& canvas) { return canvas.Text(); }

TEST(TerminalMission, PlayerMarkIsDrawnOverAnEnemyInItsCell) {
  MemoryCanvas canvas(24, 80);
  MissionView view = SmallMission();
  TerminalScene scene;
  scene.mission = &view;
  scene.metresPerColumn = 5;
  DrawTerminal(canvas, scene);
  bool found = false;
  for (int r = 0; r < canvas.Rows(); ++r)
    if (canvas.Line(r).find('^') != std::string::npos && canvas.InkAt(r, 40) == Ink::Player) found = true;
  EXPECT_TRUE(found) << Screen(canvas);
  EXPECT_NE(Screen(canvas).find("Map: 1 column = 5 m, 1 row = 10 m"), std::string::npos) << Screen(canvas);
  EXPECT_NE(Screen(canvas).find("Aim at: guard 2, head, 60 m"), std::string::npos);
  // The legend explains the player's mark whichever way it points.
  EXPECT_NE(Screen(canvas).find("^>v< you  USAL guard"), std::string::npos) << Screen(canvas);
}

TEST(TerminalMission, GuardsShowWhatTheyKnowOnTheMapAndByNumberUnderIt) {
  MemoryCanvas canvas(30, 100);
  MissionView view = SmallMission();
  view.alarm = "suspected";
  GuardReport calm, wary;
  calm.number = 1, calm.state = "unaware", calm.x = 0, calm.z = 60, calm.range = 60.4f, calm.bearing = 0;
  calm.height = 3.2f;
  wary.number = 3, wary.state = "searching", wary.x = 30, wary.z = 40, wary.range = 50, wary.bearing = 36.9f;
  wary.cover = true, wary.wounded = true;
  view.guards = {calm, wary};
  TerminalScene scene;
  scene.mission = &view;
  scene.metresPerColumn = 5;
  DrawTerminal(canvas, scene);
  const std::string text = Screen(canvas);
  EXPECT_NE(text.find("Guards:  1 U 60m 0deg +3m  3 L 50m 37deg cover hurt"), std::string::npos) << text;
  EXPECT_NE(text.find("Suspected"), std::string::npos) << text;
  // Each guard stands on the map as the letter of what he knows, where he stands; no bare E is left.
  int letters = 0;
  for (int r = 0; r < canvas.Rows(); ++r) {
    const std::string line = canvas.Line(r);
    if (line.empty() || std::string(".#+UL^").find(line[0]) == std::string::npos) continue;  // the map's rows only
    for (size_t c = 0; c < line.size(); ++c)
      if ((line[c] == 'U' || line[c] == 'L') && canvas.InkAt(r, static_cast<int>(c)) == Ink::Enemy) ++letters;
    EXPECT_EQ(line.find('E'), std::string::npos) << line;
  }
  EXPECT_EQ(letters, 2) << text;
}

TEST(TerminalMission, AimShowsBearingAndPitchFinerWhenZoomed) {
  MissionView view = SmallMission();
  view.playerYawDegrees = -9;  // nine presses of the left arrow
  view.aimPitchDegrees = 2;
  TerminalScene scene;
  scene.mission = &view;
  MemoryCanvas canvas(24, 80);
  DrawTerminal(canvas, scene);
  EXPECT_NE(Screen(canvas).find("Bearing 351 deg   Pitch 2 deg"), std::string::npos) << Screen(canvas);
  view.magnification = 4;
  view.playerYawDegrees = 12.25f;
  MemoryCanvas zoomed(24, 80);
  DrawTerminal(zoomed, scene);
  EXPECT_NE(Screen(zoomed).find("Bearing 12.2 deg   Pitch 2.0 deg   Zoom x4"), std::string::npos) << Screen(zoomed);
  // Through a x12 scope a press turns the aim a few hundredths: the readout shows each one.
  view.magnification = 12;
  view.playerYawDegrees += TerminalAimStep(12);
  MemoryCanvas close(24, 80);
  DrawTerminal(close, scene);
  EXPECT_NE(Screen(close).find("Bearing 12.27 deg   Pitch 2.00 deg   Zoom x12"), std::string::npos) << Screen(close);
  EXPECT_LT(TerminalAimStep(12), 0.03f);  // finer than a head at 500 m
  EXPECT_GE(TerminalAimStep(1000), 0.01f);
}

// Pitch is not found blind: the aim line says where the target nearest the aim stands against
// it, as finely as the arrows step; the weapon line gives the spread of the rifle in hand.
TEST(TerminalMission, TheNearestTargetsOffsetAndTheSpreadAreShown) {
  struct Case {
    const char* target;
    float above, right, magnification;
    const char* words;
    int columns = 100;
  } cases[] = {
      {"guard 2", 2.46f, -0.44f, 1, "Pitch 0 deg   guard 2 is 2.5 deg above, 0.4 deg left"},
      {"barrel 1", -0.123f, 0.004f, 12, "Zoom x12   barrel 1 is 0.12 deg below"},  // through the scope
      {"guard 3", 0.01f, 3.0f, 1, "guard 3 is 3.0 deg right"},
      {"mine 1", 0.02f, -0.03f, 1, "mine 1 is on the aim"},
      // Eighty columns keep the way to turn: the bearing and pitch give up their units instead.
      {"guard 2", 0.46f, 1.04f, 3.8f, "Bearing 0.0  Pitch 0.0  Zoom x3.8  guard 2 is 0.5 deg above, 1.0 deg right", 80},
  };
  for (const Case& c : cases) {
    MissionView view = SmallMission();
    view.nearestTarget = c.target;
    view.nearestAboveDegrees = c.above;
    view.nearestRightDegrees = c.right;
    view.magnification = c.magnification;
    view.spreadDegrees = 0.03f;
    TerminalScene scene;
    scene.mission = &view;
    MemoryCanvas canvas(24, c.columns);
    DrawTerminal(canvas, scene);
    EXPECT_NE(Screen(canvas).find(c.words), std::string::npos) << Screen(canvas);
    EXPECT_NE(Screen(canvas).find("Marksman 308 5/50 spread 0.03 deg"), std::string::npos) << Screen(canvas);
  }
}

// Under the line of fire: the wind from its bearing and from where the player faces, the
// breath, the aim's drift, the zero and the holdover, and a reload under way.
TEST(TerminalMission, TheShotsAllowancesAreShown) {
  MissionView view = SmallMission();
  view.playerYawDegrees = 90;
  view.windSpeed = 4.26f;
  view.windFrom = 0;  // from the north: the player faces east, so from the left
  view.breath = "held 3.2 s";
  view.swayMils = {-0.44f, 0.2f};
  view.zeroMetres = 100;
  view.holdover = "100 m 0.0  200 m 0.9";
  view.reloading = true;
  TerminalScene scene;
  scene.mission = &view;
  MemoryCanvas canvas(30, 160);
  DrawTerminal(canvas, scene);
  const std::string text = Screen(canvas);
  EXPECT_NE(text.find("Wind 4.3 m/s from 000 (left)   Breath held 3.2 s   Drift 0.4 left 0.2 up mil   Zero 100 m"
                      "   Hold mil: 100 m 0.0  200 m 0.9"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Marksman 308 5/50   Reloading"), std::string::npos) << text;
  view.windSpeed = 0;
  MemoryCanvas calm(30, 160);
  DrawTerminal(calm, scene);
  EXPECT_NE(Screen(calm).find("Wind calm"), std::string::npos) << Screen(calm);
}

// The mission's clock and message texts are widgets too; the screen shows each once.
TEST(TerminalMission, LinesTheViewCarriesAreDrawnOnce) {
  engine::Engine engine;
  auto& object = engine.CreateObject("Gameplay");
  auto& clock = object.CreateChild("Clock").AddComponent<engine::Text>();
  clock.text = "01:30";
  auto& message = object.CreateChild("Message").AddComponent<engine::Text>();
  message.text = "Please find key to release me.";
  auto& pause = object.CreateChild("Pause").AddComponent<engine::Button>();
  pause.label = "Pause";
  MissionView view = SmallMission();
  view.shownByView = {&clock, &message};
  TerminalScene scene;
  scene.mission = &view;
  scene.widgets = {&clock, &message, &pause};
  MemoryCanvas canvas(40, 120);
  DrawTerminal(canvas, scene);
  const std::string text = Screen(canvas);
  const auto count = [&](const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Please find key"), 1) << text;
  EXPECT_EQ(count("01:30"), 1) << text;
  EXPECT_EQ(count("[ Pause ]"), 1) << text;
}

TEST(TerminalHelp, ItemsAreNeverSplitAcrossLines) {
  const std::vector<std::string> items = {"w a s d walk", "Space fire", "p pause", "F10 quit"};
  EXPECT_EQ(HelpLines(items, 80, 2), (std::vector<std::string>{"w a s d walk  Space fire  p pause  F10 quit"}));
  EXPECT_EQ(HelpLines(items, 24, 2), (std::vector<std::string>{"w a s d walk  Space fire", "p pause  F10 quit"}));
  EXPECT_EQ(HelpLines(items, 24, 1), (std::vector<std::string>{"w a s d walk  Space fire"}));
  EXPECT_TRUE(HelpLines(items, 0, 2).empty());
}

TEST(TerminalHelp, BearingWords) {
  const std::pair<float, const char*> cases[] = {{0, "ahead"},  {20, "ahead"},         {-20, "ahead"},
                                                 {90, "right"}, {135, "behind right"}, {180, "behind"},
                                                 {-90, "left"}, {300, "ahead left"},   {720, "ahead"}};
  for (const auto& [degrees, words] : cases) EXPECT_EQ(BearingWords(degrees), words) << degrees;
}

// Focus: a fixture of widgets with a top bar that stays, panels that come and go and a dialog.
class TerminalFocusTest : public testing::Test {
 protected:
  engine::Button& Add(const char* label) {
    auto& b = engine_.CreateObject(label).AddComponent<engine::Button>();
    b.label = label;
    return b;
  }
  engine::Engine engine_;
  engine::Button& energy_ = Add("Energy");
  engine::Button& play_ = Add("Play");
  engine::Button& weapons_ = Add("Weapons");
  engine::Button& story_ = Add("Story");
  engine::Button& ok_ = Add("OK");
  FocusKeeper focus_;
};

TEST_F(TerminalFocusTest, PanelsStartOnTheirFirstControlAndDialogsGiveFocusBack) {
  const FocusableWidget energy{&energy_, true};
  // The menu: the top bar's Energy button comes first on screen but is not where focus goes.
  EXPECT_EQ(focus_.Update({energy, {&play_}, {&weapons_}}, nullptr), &play_);
  focus_.Set(&weapons_);
  EXPECT_EQ(focus_.Update({energy, {&play_}, {&weapons_}}, nullptr), &weapons_);  // stays
  // A dialog opens and closes: focus goes to its OK, then back to Weapons.
  EXPECT_EQ(focus_.Update({{&ok_}}, nullptr), &ok_);
  EXPECT_EQ(focus_.Update({energy, {&play_}, {&weapons_}}, nullptr), &weapons_);
  // Another panel replaces the menu.
  EXPECT_EQ(focus_.Update({energy, {&story_}}, nullptr), &story_);
  // Only the top bar left: it is better than no focus at all.
  EXPECT_EQ(focus_.Update({energy}, nullptr), &energy_);
}

TEST_F(TerminalFocusTest, TheTutorialsPointerTakesTheFocusOnce) {
  const FocusableWidget energy{&energy_, true};
  EXPECT_EQ(focus_.Update({energy, {&play_}, {&weapons_}}, &weapons_), &weapons_);
  focus_.Set(&play_);
  // The pointer still on Weapons does not pull the focus back each frame.
  EXPECT_EQ(focus_.Update({energy, {&play_}, {&weapons_}}, &weapons_), &play_);
}

// Panels that come and go as the player moves on and back: the focus stays where it was.
TEST(TerminalFocus, TheFocusStaysWhereThePlayerLeftIt) {
  engine::Engine engine;
  const auto button = [&](engine::GameObject& panel, const char* label) -> engine::Component* {
    auto& b = panel.CreateChild(label).AddComponent<engine::Button>();
    b.label = label;
    return &b;
  };
  auto& menu = engine.CreateObject("MainMenu");
  auto* play = button(menu, "Play");
  auto* characters = button(menu, "Characters");
  auto& page = engine.CreateObject("Characters");
  auto* next = button(page, "Next");
  auto* buy = button(page, "Buy");
  auto* back = button(page, "Back");
  auto& storyOne = engine.CreateObject("StoryOne");
  auto* oneOfOne = button(storyOne, "Story 1");
  auto* twoOfOne = button(storyOne, "Story 2");
  auto* difficulty = button(storyOne, "Difficulty");
  auto& storyTwo = engine.CreateObject("StoryTwo");
  auto* oneOfTwo = button(storyTwo, "Story 1");
  auto* twoOfTwo = button(storyTwo, "Story 2");
  auto& choice = engine.CreateObject("Difficulty");
  auto* easy = button(choice, "Easy");
  auto* close = button(choice, "Close");
  const auto on = [](std::initializer_list<engine::Component*> widgets) {
    std::vector<FocusableWidget> out;
    for (auto* w : widgets) out.push_back({w, false});
    return out;
  };
  FocusKeeper focus;
  EXPECT_EQ(focus.Update(on({play, characters}), nullptr), play);
  focus.Set(characters);
  EXPECT_EQ(focus.Update(on({next, back}), nullptr), next);
  // Next shows a Buy button on the same page: the focus stays on Next.
  EXPECT_EQ(focus.Update(on({next, buy, back}), nullptr), next);
  focus.Set(back);
  // Back on the menu: on Characters, where the player left it.
  EXPECT_EQ(focus.Update(on({play, characters}), nullptr), characters);
  EXPECT_EQ(focus.Update(on({oneOfOne, twoOfOne, difficulty}), nullptr), oneOfOne);
  focus.Set(twoOfOne);
  // Story 2 shows the other story's page: its own Story 2 takes the focus.
  EXPECT_EQ(focus.Update(on({oneOfTwo, twoOfTwo}), nullptr), twoOfTwo);
  EXPECT_EQ(focus.Update(on({oneOfOne, twoOfOne, difficulty}), nullptr), twoOfOne);
  focus.Set(difficulty);
  // The difficulty choice opens over the page and closes again: back to Difficulty.
  EXPECT_EQ(focus.Update(on({oneOfOne, twoOfOne, difficulty, easy, close}), nullptr), easy);
  focus.Set(close);
  EXPECT_EQ(focus.Update(on({oneOfOne, twoOfOne, difficulty}), nullptr), difficulty);
}

// Every size from 1x1 to 300x100: menus, a mission and an ad draw without throwing and stay
// on the screen; at the sizes players use, the parts that matter are there in full.
class TerminalSizes : public testing::Test {
 protected:
  template <class T>
  T& Add(const char* name) {
    auto& widget = engine_.CreateObject(name).AddComponent<T>();
    widgets_.push_back(&widget);
    return widget;
  }
  void SetUp() override {
    Add<engine::Text>("PlayerName").text = std::string(5000, 'A');
    Add<engine::Button>("Energy").label = "Energy";
    Add<engine::Text>("Title").text =
        "A courier is handing stolen plans to two guards on the harbour wall. Take out both before the boat leaves.";
    for (const char* label : {"Play", "Free coins", "Characters", "Weapons", "Settings", "Rate us"})
      Add<engine::Button>(label).label = label;
    Add<engine::Toggle>("Sound").label = "Sound";
    Add<engine::Slider>("Sensitivity").label = "Sensitivity";
    auto& name = Add<engine::InputField>("Name");
    name.label = "Name";
    name.text = "Agent";
    Add<engine::Image>("EnergyFill").SetFillAmount(0.5f);
  }
  engine::Engine engine_;
  std::vector<engine::Component*> widgets_;
};

TEST_F(TerminalSizes, EverySizeDrawsWithinTheScreen) {
  MissionView view = SmallMission();
  view.shownByView = {};
  enum { Menu, Mission, Ad, Editing };
  for (int rows = 1; rows <= 100; ++rows)
    for (int columns = 1; columns <= 300; ++columns)
      for (int kind : {Menu, Mission, Ad, Editing}) {
        TerminalScene scene;
        scene.widgets = widgets_;
        scene.focused = widgets_[3];
        scene.help = {"arrows/Tab move", "Enter press", "Esc back", "F10 quit"};
        scene.notices = {"Opened: https://example.invalid/a/very/long/address/that/goes/on"};
        if (kind == Mission) {
          scene.mission = &view;
          scene.metresPerColumn = 2;
        }
        if (kind == Ad) scene.ads = {{"admob", "interstitial", true}, {"facebook", "banner", false}};
        if (kind == Editing) {
          scene.editing = dynamic_cast<engine::InputField*>(widgets_[widgets_.size() - 2]);
          scene.edited = std::string(400, 'x');
        }
        MemoryCanvas canvas(rows, columns);
        ASSERT_NO_THROW(DrawTerminal(canvas, scene)) << rows << "x" << columns << " kind " << kind;
        if ((rows == 24 && columns == 80) || (rows == 40 && columns == 120)) {
          const std::string text = canvas.Text();
          const char* expected[] = {"[ Play ]", "Map: 1 column = 2 m, 1 row = 4 m", "[w] watch   [s] skip   [c] close",
                                    "xx_]"};
          EXPECT_NE(text.find(expected[kind]), std::string::npos) << text;
          EXPECT_NE(text.find("F10 quit"), std::string::npos) << text;
        }
      }
}

}  // namespace
}  // namespace app
