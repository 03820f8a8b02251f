/*
 * Runs short scripts through HeadlessRunner against a real engine holding a small menu scene, with
 * fakes standing in for the ads and the mission, and checks the exit code, the printed lines and
 * the error text. Run gives each script a new runner and empty output, but the engine, the store
 * and the fakes live as long as the test, so a dialog opened by one script is still open for the
 * next. The code is 0 when the script succeeds, 1 when a command fails and 2 when a line cannot be
 * read. Frames are counted by a component in the scene, which shows how long each command let the
 * game run.
 */
#include "script/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ShotLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryStore.h"
#include "platform/engine/Ui.h"

namespace app {
namespace {

// Counts the game frames that reach the scene.
class FrameCounter final : public engine::Component {
 public:
  int updates = 0;

 protected:
  // Called once per frame whatever the time scale, so the count measures frames and not game time.
  // It stands still while a full-screen ad holds the game.
  void Update() override { ++updates; }
};

// Tests put ads straight into shown, and read back what the runner asked for from answers, fills
// and bannerClicks.
class FakeAds final : public AdScreen {
 public:
  std::vector<ShownAd> shown;
  std::vector<AdAnswer> answers;
  std::vector<std::string> fills;
  std::vector<ShownAd> OnScreen() const override { return shown; }
  // Answers the full-screen ad added last and takes it off the screen; banners are passed over.
  // With no full-screen ad it returns false, which the runner turns into a failed line.
  bool Answer(AdAnswer answer) override {
    // The test comes before the decrement, so the unsigned index visits 0 and then stops, and an
    // empty list is never entered.
    for (size_t i = shown.size(); i-- > 0;)
      if (shown[i].fullScreen) {
        shown.erase(shown.begin() + static_cast<long>(i));
        answers.push_back(answer);
        return true;
      }
    return false;
  }
  void Fill(const std::string& network, const std::string& format, bool fills_) override {
    fills.push_back(network + " " + format + (fills_ ? " yes" : " no"));
  }
  // A clicked banner stays on screen, unlike an answered full-screen ad. A full-screen ad of the
  // same network does not count as a banner.
  bool ClickBanner(const std::string& network) override {
    for (const ShownAd& ad : shown)
      if (!ad.fullScreen && ad.network == network) {
        bannerClicks.push_back(network);
        return true;
      }
    return false;
  }
  std::vector<std::string> bannerClicks;
};

// Stands for a mission of three enemies. Most commands go through Act, which refuses them until
// started is set and otherwise notes them in calls, so a test can compare the whole sequence in
// order.
class FakeMission final : public MissionProbe {
 public:
  bool started = false;
  std::vector<std::string> calls;
  // Empty before the start, so the runner's status line then ends after the time scale.
  std::string Status() const override { return started ? "story=1 mission=2" : ""; }
  std::string KillAll() override { return Act("kill all"); }
  std::string Kill(long long n) override { return Act("kill " + std::to_string(n)); }
  std::string DestroyExplosives() override { return Act("destroy"); }
  std::string Die() override { return Act("die"); }
  std::string GotoKey() override { return Act("key"); }
  std::string GotoHostage() override { return Act("hostage"); }
  std::string GotoMine(long long n) override { return Act("mine " + std::to_string(n)); }
  bool View(MissionView&) const override { return false; }
  void Walk(float, float) override {}
  void Turn(float) override {}
  void Pitch(float) override {}
  ShotSeen Shoot() override { return {}; }
  std::string AimAt(Target target, long long n, bool head) override {
    // The number is checked only once the mission has started, so the not-started message wins
    // before that. Enemy 0, the nearest, passes.
    if (started && n > 3) return "there is no enemy " + std::to_string(n) + " (3 remaining)";
    // The target is noted by its enum value: an enemy gives "aim at 0 ..." and a barrel "aim at 1
    // ...".
    return Act("aim at " + std::to_string(static_cast<int>(target)) + " " + std::to_string(n) + (head ? " head" : ""));
  }
  std::string AimAngles(float yaw, float pitch) override {
    return Act("aim " + std::to_string(static_cast<int>(yaw)) + " " + std::to_string(static_cast<int>(pitch)));
  }
  // A round fired lands `flightLooks` looks later: the runner asks after every frame.
  std::string Fire(std::string& shot) override {
    // The shot text is left empty because the round has yet to land; its result comes later from
    // LandingsSince.
    shot.clear();
    if (started) flying = flightLooks;
    return Act("shoot");
  }
  std::vector<ShotSeen> LandingsSince(long long& seen) const override {
    // Below zero means that no round is in the air. With flightLooks at 3 the looks take flying to
    // 2, then 1, then 0, and the third one reports the landing.
    if (flying < 0 || --flying > 0) return {};
    flying = -1;
    ShotSeen landed;
    landed.word = "headshot";
    landed.objectName = "Head";
    landed.metres = 312.43f;
    landed.seconds = 0.414f;
    // Moves the caller's counter on by one and gives the landing that same number.
    landed.landing = ++seen;
    return {landed};
  }
  int flightLooks = 3;
  // Mutable because LandingsSince is const and yet has to count the looks down.
  mutable int flying = -1;
  std::string Reload() override { return Act("reload"); }
  std::string SwitchWeapon() override { return Act("switch"); }
  std::string Crouch(bool on) override { return Act(on ? "crouch" : "stand"); }
  // Called for each frame of a walk, so it counts the calls instead of adding a line to calls for
  // each.
  std::string Move(float forward, float right) override {
    ++moves;
    lastStick = {forward, right};
    return started ? std::string() : "the mission has not started (press Play first)";
  }
  std::string WalkToward(Target, bool starting, bool& arrived) override {
    if (starting) walkFrames = 0;
    // With walkLength at 5 the first five calls leave arrived false and the sixth sets it, so the
    // walk takes five frames. The count starts again whenever starting is true.
    arrived = ++walkFrames > walkLength;
    return started ? std::string() : "the mission has not started (press Play first)";
  }
  int moves = 0;
  std::pair<float, float> lastStick;
  int walkFrames = 0;
  int walkLength = 5;  // frames the fake walk takes to arrive; above the runner's limit it never does

 private:
  // Returns an empty string for success and the reason for a refusal. A refused command leaves no
  // trace in calls.
  std::string Act(std::string what) {
    if (!started) return "the mission has not started (press Play first)";
    calls.push_back(std::move(what));
    return {};
  }
};

// A small menu: a title, buttons, a toggle, a slider, a name input and a modal dialog.
class DemoGame : public testing::Test {
 protected:
  // The scene is loaded in the constructor's body, not while engine_ is being initialised, because
  // Build sets counter_, which is declared after engine_ and would be reset to null by its own
  // initialiser.
  DemoGame() : engine_(Services()) {
    engine_.AddSceneToBuild("Demo", [this](engine::Scene& scene) { Build(scene); });
    engine_.LoadScene(0);
  }

  // Static, since it runs while the fixture's members are still being built.
  static engine::EngineServices Services() {
    engine::EngineServices services;
    services.store = std::make_unique<engine::MemoryStore>();
    return services;
  }

  void Build(engine::Scene& scene) {
    auto& menu = scene.CreateObject("Menu");
    counter_ = &menu.AddComponent<FrameCounter>();
    menu.CreateChild("Title").AddComponent<engine::Text>().text = "Welcome\nback";
    auto& play = menu.CreateChild("Play").AddComponent<engine::Button>();
    play.label = "Play";
    auto& locked = menu.CreateChild("Locked").AddComponent<engine::Button>();
    locked.label = "Mission 2";
    locked.interactable = false;
    locked.gameObject().AddComponent<engine::Image>();  // the button's face, not a fill
    auto& sound = menu.CreateChild("Sound").AddComponent<engine::Toggle>();
    sound.label = "Sound";
    sound.SetIsOn(true);
    // Added after the first SetIsOn, so building the scene leaves the "Sound" key unset and a
    // stored value shows that a script moved the toggle.
    sound.onValueChanged.AddListener([this](bool on) { engine_.store().SetInt("Sound", on ? 3 : 0); });
    auto& zoom = menu.CreateChild("Zoom").AddComponent<engine::Slider>();
    zoom.label = "Zoom";
    zoom.SetValue(0.47f);
    auto& name = menu.CreateChild("Name").AddComponent<engine::InputField>();
    name.label = "Name";
    name.onEndEdit.AddListener([this](const std::string& text) { engine_.store().SetString("PlayerName", text); });
    auto& fill = menu.CreateChild("EnergyFill").AddComponent<engine::Image>();
    fill.SetFillAmount(0.5f);

    auto& dialog = scene.CreateObject("Dialog");
    dialog.AddComponent<engine::ModalPanel>();
    dialog.CreateChild("Message").AddComponent<engine::Text>().text = "Hello, sniper";
    auto& ok = dialog.CreateChild("OK").AddComponent<engine::Button>();
    ok.label = "OK";
    // Both listeners hold a copy of this reference, so they can reach the dialog after Build has
    // returned.
    engine::Ref<engine::GameObject> dialogRef = &dialog;
    ok.onClick.AddListener([dialogRef] { dialogRef->SetActive(false); });
    play.onClick.AddListener([this, dialogRef] {
      dialogRef->SetActive(true);
      engine_.log().Line("Play pressed");
    });
    // Hidden once it is complete, so each test starts with the menu uncovered; clicking Play
    // brings it up and OK puts it away.
    dialog.SetActive(false);
  }

  // Runs one script and returns the runner's exit code, leaving the output and errors of that
  // script alone in the two streams.
  int Run(const std::string& script) {
    out_.str("");
    errors_.str("");
    HeadlessRunner runner(engine_, &ads_, &mission_, out_, errors_);
    engine_.log().SetSink([&runner](std::string_view line) { runner.OnLogLine(line); });
    std::istringstream in(script);
    const int code = runner.Run(in);
    // The sink holds a reference to the local runner, so it must be removed before the runner goes
    // out of scope; a later log line would otherwise call into a dead object.
    engine_.log().SetSink(nullptr);
    return code;
  }

  engine::Engine engine_;
  FrameCounter* counter_ = nullptr;
  FakeAds ads_;
  FakeMission mission_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(DemoGame, ScreenListsTheWidgetsInSceneOrder) {
  ads_.shown.push_back({"admob", "banner", false});
  // The line break in the title is printed as \n, so each widget keeps to one line of output. The
  // face image on the locked button gives no fill line, and the banner comes after the widgets.
  EXPECT_EQ(Run("screen\n"), 0);
  EXPECT_EQ(out_.str(),
            "text: Welcome\\nback\n"
            "button: Play\n"
            "button: Mission 2 (disabled)\n"
            "toggle: Sound on\n"
            "slider: Zoom 0.47\n"
            "input: Name \"\"\n"
            "fill: EnergyFill 0.5\n"
            "ad: admob banner\n");
}

TEST_F(DemoGame, InputLandsThroughTheNextFrame) {
  // The slider is asked for 2 and is listed as 1, the end of its range. The quotes in the name are
  // escaped in the script, stored plain, and escaped again when printed.
  EXPECT_EQ(Run("toggle Sound off\nslide Zoom 2\ntype Name \"Ace \\\"Eagle\\\"\"\nscreen\n"
                "expect pref Sound 0\nexpect pref PlayerName \"Ace \\\"Eagle\\\"\"\n"),
            0)
      << errors_.str();
  EXPECT_NE(out_.str().find("toggle: Sound off\nslider: Zoom 1\ninput: Name \"Ace \\\"Eagle\\\"\"\n"),
            std::string::npos)
      << out_.str();
}

TEST_F(DemoGame, AModalDialogHidesEverythingBelowIt) {
  EXPECT_EQ(Run("click Play\nscreen\nexpect text \"sniper\"\nclick Play\n"), 1);
  EXPECT_NE(out_.str().find("log: Play pressed\ntext: Hello, sniper\nbutton: OK\n"), std::string::npos) << out_.str();
  EXPECT_EQ(errors_.str(), "line 4: no active, interactable button \"Play\"; buttons on screen: \"OK\"\n");
  // The dialog is still open from the run before, and closing it makes Play reachable again.
  EXPECT_EQ(Run("click OK\nexpect button Play\n"), 0) << errors_.str();
}

TEST_F(DemoGame, ClickTakesTheFirstLabelThatHasAButton) {
  // No button is called Missing, so the next label is tried. The dialog's "Hello, sniper" proves
  // that Play was the one clicked.
  EXPECT_EQ(Run("click Missing Play\nexpect text Hello\n"), 0) << errors_.str();
  // OK first closes the dialog left open above, so the second line fails because its button is
  // disabled and not because it is covered.
  EXPECT_EQ(Run("click OK\nclick \"Mission 2\"\n"), 1);
  EXPECT_NE(errors_.str().find("line 2: no active, interactable button \"Mission 2\""), std::string::npos);
  EXPECT_NE(errors_.str().find("\"Mission 2 (disabled)\""), std::string::npos) << errors_.str();
  EXPECT_EQ(Run("click play\n"), 1);  // labels are case-sensitive
  EXPECT_EQ(Run("click Pla\n"), 1);   // and whole
}

TEST_F(DemoGame, AnIdNamesAWidgetBesideItsLabel) {
  EXPECT_EQ(Run("screen ids\n"), 0);
  EXPECT_EQ(out_.str(),
            "@Menu/Title text: Welcome\\nback\n"
            "@Menu/Play button: Play\n"
            "@Menu/Locked button: Mission 2 (disabled)\n"
            "@Menu/Sound toggle: Sound on\n"
            "@Menu/Zoom slider: Zoom 0.47\n"
            "@Menu/Name input: Name \"\"\n"
            "@Menu/EnergyFill fill: EnergyFill 0.5\n");
  // The end of the id, cut at a name: the whole path, its last names, or the object's name.
  EXPECT_EQ(Run("click @Menu/Play\nawait @Dialog/OK 1\nexpect button @OK\nclick @OK\n"
                "toggle @Sound off\nexpect pref Sound 0\nslide @Menu/Zoom 1\nexpect button Play\n"),
            0)
      << errors_.str();
  EXPECT_EQ(Run("click @lay\n"), 1);     // not cut at a name
  EXPECT_EQ(Run("click @Locked\n"), 1);  // an id reaches no more than its label does
  EXPECT_NE(errors_.str().find("no active, interactable button \"@Locked\""), std::string::npos) << errors_.str();
  EXPECT_EQ(Run("click @\n"), 1);
}

TEST_F(DemoGame, WaitRunsSixtyFramesASecondWhateverTheTimeScale) {
  // A scale of 0 is a paused game; waits must still pass there, or a script could never get beyond
  // a pause.
  engine_.time().timeScale = 0;
  const int before = counter_->updates;
  EXPECT_EQ(Run("wait 0.5\nframes 3\nwait 0.01\n"), 0);
  // 0.5 s gives 30 frames, three are asked for outright, and 0.01 s is 0.6 of a frame and rounds
  // to one.
  EXPECT_EQ(counter_->updates - before, 30 + 3 + 1);
  EXPECT_EQ(Run("status\n"), 0);
  EXPECT_EQ(out_.str(), "status: scene=Demo timescale=0\n");
  engine_.time().timeScale = 1e-7f;
  mission_.started = true;
  EXPECT_EQ(Run("status\n"), 0);
  EXPECT_EQ(out_.str(), "status: scene=Demo timescale=1e-07 story=1 mission=2\n");
}

TEST_F(DemoGame, AwaitLooksBeforeItsFirstFrameAndGivesUpOnTime) {
  int before = counter_->updates;
  EXPECT_EQ(Run("await Play 5\n"), 0);
  // The button is there at the first look, so no frame is spent waiting.
  EXPECT_EQ(counter_->updates, before);
  before = counter_->updates;
  EXPECT_EQ(Run("await Next 0.5\n"), 1);
  // Half a second at sixty frames a second is 30 looks with a frame between them, and then the
  // line fails.
  EXPECT_EQ(counter_->updates - before, 30);
  EXPECT_EQ(errors_.str().rfind("line 1: no active, interactable button \"Next\" within 0.5 s", 0), 0u)
      << errors_.str();
}

TEST_F(DemoGame, AFullScreenAdHoldsTheGameUntilAnswered) {
  ads_.shown.push_back({"admob", "banner", false});
  ads_.shown.push_back({"quill", "rewarded", true});
  const int before = counter_->updates;
  // The one-second wait adds nothing to the count while the ad is up, and the screen then lists
  // the ads alone. The answer skips past the banner to the rewarded ad.
  EXPECT_EQ(Run("wait 1\nscreen\nad skip\nframes 2\n"), 0) << errors_.str();
  EXPECT_EQ(out_.str(), "ad: admob banner\nad: quill rewarded\n");
  EXPECT_EQ(counter_->updates - before, 1 + 2);  // the frame after the answer, then two more
  EXPECT_EQ(ads_.answers, std::vector<AdAnswer>{AdAnswer::Skip});
  // The earlier answer removed the ad, so there is nothing left to watch; the banner cannot be
  // answered.
  EXPECT_EQ(Run("ad watch\n"), 1);
  EXPECT_EQ(errors_.str(), "line 1: no full-screen ad on screen\n");
  EXPECT_EQ(Run("fill facebook rewarded no\n"), 0);
  EXPECT_EQ(ads_.fills, std::vector<std::string>{"facebook rewarded no"});
}

TEST_F(DemoGame, ClicksDoNotReachTheGameUnderAnAd) {
  ads_.shown.push_back({"admob", "interstitial", true});
  EXPECT_EQ(Run("click Play\n"), 1);
  // The menu's buttons are not even offered in the error, since none can be reached under the ad.
  EXPECT_EQ(errors_.str(), "line 1: no active, interactable button \"Play\"; buttons on screen: none\n");
}

TEST_F(DemoGame, ExpectationsSayWhatWasFound) {
  engine_.store().SetInt("Cash", 700);
  engine_.store().SetString("PlayerName", "Ann");
  // An integer preference is compared as a number, so "+700" matches 700, and absent matches a key
  // that was never set.
  EXPECT_EQ(Run("expect pref Cash 700\nexpect pref Cash +700\nexpect pref PlayerName Ann\nexpect pref Gone absent\n"),
            0)
      << errors_.str();
  EXPECT_EQ(Run("expect pref Cash 70\n"), 1);
  EXPECT_EQ(errors_.str(), "line 1: the profile holds the integer 700 under \"Cash\", not \"70\"\n");
  EXPECT_EQ(Run("expect pref Cash absent\n"), 1);
  // 700 + 2^32 is another 32-bit number, not 700 wrapped round.
  EXPECT_EQ(Run("expect pref Cash 4294967996\n"), 1);
  EXPECT_EQ(Run("expect pref PlayerName ann\n"), 1);
  EXPECT_EQ(errors_.str(), "line 1: the profile holds the string \"Ann\" under \"PlayerName\", not \"ann\"\n");
  // A missing key is not the same as a stored 0.
  EXPECT_EQ(Run("expect pref Gone 0\n"), 1);
  EXPECT_EQ(errors_.str(), "line 1: the profile holds nothing under \"Gone\", not \"0\"\n");
  EXPECT_EQ(Run("expect text Farewell\n"), 1);
  EXPECT_EQ(errors_.str(), "line 1: no active text contains \"Farewell\"; texts on screen: \"Welcome\\nback\"\n");
  // Play has not been clicked yet, so nothing is in the log. The next script clicks it before
  // looking for the line.
  EXPECT_EQ(Run("expect log \"Play pressed\"\n"), 1);
  EXPECT_EQ(Run("click Play\nclick OK\nexpect log \"Play pressed\"\n"), 0);
}

TEST_F(DemoGame, MissionCommandsGoToTheMission) {
  // The refused command is not noted by the fake, so the list checked below begins with "kill 2".
  EXPECT_EQ(Run("kill all\n"), 1);
  EXPECT_EQ(errors_.str(), "line 1: the mission has not started (press Play first)\n");
  mission_.started = true;
  EXPECT_EQ(Run("kill 2\nkill all\ndestroy explosives\ngoto mine 1\ngoto key\ngoto hostage\ndie\n"), 0);
  EXPECT_EQ(mission_.calls,
            (std::vector<std::string>{"kill 2", "kill all", "destroy", "mine 1", "key", "hostage", "die"}));
}

TEST_F(DemoGame, AimedPlayGoesToTheMissionAndRunsItsFrames) {
  EXPECT_EQ(Run("aim at enemy 1\n"), 1);
  EXPECT_EQ(errors_.str(), "line 1: the mission has not started (press Play first)\n");
  mission_.started = true;
  int before = counter_->updates;
  // The round is fired by the fourth command. Its frame and that of reload take the fake's count
  // from 3 to 1, so the landing is still one look away when the script ends.
  EXPECT_EQ(Run("aim at nearest enemy head\naim at barrel 2\naim 90 -5\nshoot\nreload\n"), 0) << errors_.str();
  EXPECT_EQ(out_.str(), "") << "the round is still in the air";
  EXPECT_EQ(Run("switch\ncrouch on\n"), 0) << errors_.str();
  // Five commands in the first script and two in the second, one frame each.
  EXPECT_EQ(counter_->updates - before, 7);  // one frame after each
  EXPECT_EQ(mission_.calls, (std::vector<std::string>{"aim at 0 0 head", "aim at 1 2", "aim 90 -5", "shoot", "reload",
                                                      "switch", "crouch"}));
  // The landing falls in the frame after switch. 312.43 m is printed with one decimal and 0.414 s
  // with two.
  EXPECT_EQ(out_.str(), "shot: headshot Head at 312.4 m after 0.41 s\n") << "in the frame it lands";

  // A walk holds the stick for round(60 x seconds) frames.
  before = counter_->updates;
  EXPECT_EQ(Run("walk 1 -0.5 0.51\n"), 0);
  // 60 x 0.51 is 30.6, which rounds to 31 frames, and the stick is set once for each.
  EXPECT_EQ(counter_->updates - before, 31);
  EXPECT_EQ(mission_.moves, 31);
  EXPECT_EQ(mission_.lastStick, (std::pair<float, float>{1.0f, -0.5f}));

  // A walk to the key runs until it arrives, and gives up when it never does.
  before = counter_->updates;
  EXPECT_EQ(Run("walk to key\n"), 0);
  EXPECT_EQ(counter_->updates - before, 5);
  mission_.walkLength = 1'000'000;
  EXPECT_EQ(Run("frames 1\nwalk to hostage\n"), 1);
  EXPECT_EQ(errors_.str(), "line 2: did not reach the hostage within 180 s\n");
}

// A round's line says where it went: a miss how far off the crosshair, to hold over by.
TEST(ShotLine, SaysWhatWhereAndWhenAndHowFarOffAMissWent) {
  ShotSeen miss;
  miss.word = "miss";
  miss.objectName = "Ground";
  miss.metres = 312.04f;
  miss.seconds = 0.4149f;
  miss.aboveAim = -0.91f;
  miss.rightOfAim = 0.24f;
  // Trailing zeros are dropped, so 312.04 reads 312. The signs become words: -0.91 above the aim
  // is 0.9 m low, and 0.24 right of it stays right.
  EXPECT_EQ(ShotLine(miss), "miss Ground at 312 m after 0.41 s, 0.9 m low 0.2 m right");
  miss.objectName.clear();
  miss.aboveAim = 2.0f;
  miss.rightOfAim = -1.06f;
  // With no object name the words close up and no gap is left, and the opposite signs read as high
  // and left.
  EXPECT_EQ(ShotLine(miss), "miss at 312 m after 0.41 s, 2 m high 1.1 m left");
  ShotSeen wounded;
  wounded.word = "wounded";
  wounded.objectName = "Enemy 2";
  wounded.metres = 150;
  wounded.seconds = 0.2f;
  // Set on purpose although the round hit: the line below must leave it out, since only a miss
  // says how far off it was.
  wounded.aboveAim = -0.5f;
  EXPECT_EQ(ShotLine(wounded), "wounded Enemy 2 at 150 m after 0.2 s");
}

TEST_F(DemoGame, AMissingTargetFailsItsLine) {
  mission_.started = true;
  // Enemy 3 is the last one there is, so the first line passes and the second fails and ends the
  // run.
  EXPECT_EQ(Run("aim at enemy 3\naim at enemy 4 head\nshoot\n"), 1);
  EXPECT_EQ(errors_.str(), "line 2: there is no enemy 4 (3 remaining)\n");
  EXPECT_EQ(out_.str(), "");  // the shot after it never ran
}

TEST_F(DemoGame, ABadLineStopsTheRunAfterTheLinesBeforeIt) {
  // Lines run as they are read, so the first one prints before the second is found to be bad. The
  // code is 2, which sets an unreadable line apart from a command that failed.
  EXPECT_EQ(Run("screen\nexplode\nscreen\n"), 2);
  EXPECT_EQ(errors_.str(), "line 2: unknown command \"explode\"\n");
  EXPECT_EQ(out_.str().find("text: Welcome"), 0u);
  EXPECT_EQ(out_.str().find("text: Welcome", 5), std::string::npos);  // the third line never ran
}

TEST_F(DemoGame, QuitEndsTheScript) {
  // Nothing after quit is read, so the bad line does no harm, and an empty script succeeds too.
  EXPECT_EQ(Run("quit\nexplode\n"), 0);
  EXPECT_EQ(Run(""), 0);
}

TEST_F(DemoGame, EventsPrintTheirParameters) {
  std::ostringstream out, errors;
  // A runner may be given neither ads nor a mission when it only has to print events and log
  // lines.
  HeadlessRunner runner(engine_, nullptr, nullptr, out, errors);
  runner.OnEvent("level_start_1", {{"level_index", "3"}});
  runner.OnLogLine("Banner\nloaded");
  EXPECT_EQ(out.str(), "event: level_start_1 level_index=3\nlog: Banner\\nloaded\n");
}

}  // namespace
}  // namespace app
