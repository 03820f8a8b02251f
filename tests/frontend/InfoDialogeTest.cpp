// The information dialog: its message, the panels it hides on dismissal, and its modality.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/InfoDialoge.h"
#include "platform/engine/Engine.h"
#include "support/Recorder.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Builds a small scene with a button behind an information dialog, then checks what the dialog
// shows, what it hides on dismissal and which widgets stay reachable meanwhile. Panels made by
// Panel() carry a HideNote that writes their name into the shared hidden journal when they are
// disabled, which lets a test compare the order of hiding. A test that reads the journal empties
// it with TakeHidden() before the dismissal, because earlier steps may have written to it.
class InfoDialogeTest : public testing::Test {
 protected:
  // Members are destroyed in reverse order, so declaring the journal before engine keeps it valid
  // for a HideNote that still writes while the engine is torn down.
  std::vector<std::string> hidden;  // the order panels were hidden in; outlives the engine
  engine::Engine engine;
  InfoDialoge* dialog = nullptr;
  engine::Button* ok = nullptr;
  engine::Button* behind = nullptr;

  InfoDialogeTest() {
    engine::Engine::Batch batch(engine);
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    behind = &canvas.CreateChild("Play").AddComponent<engine::Button>();
    behind->label = "Play";
    dialog = &canvas.AddComponent<InfoDialoge>();
    engine::GameObject& menu = Panel("InfoDialog");
    menu.SetActive(false);
    dialog->infoDialogeMenu = menu;
    dialog->infoText = menu.CreateChild("Text").AddComponent<engine::Text>();
    ok = &menu.CreateChild("OK").AddComponent<engine::Button>();
    ok->label = "OK";
  }

  // A shown panel that notes when it is hidden.
  engine::GameObject& Panel(const std::string& name) {
    engine::GameObject& panel = engine.CreateObject(name);
    panel.AddComponent<HideNote>(hidden, name);
    return panel;
  }
  std::vector<std::string> TakeHidden() { return std::exchange(hidden, {}); }

  class HideNote : public engine::Component {
   public:
    HideNote(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

   protected:
    void OnDisable() override { journal_.push_back(name_); }

   private:
    std::vector<std::string>& journal_;
    std::string name_;
  };
};

TEST_F(InfoDialogeTest, ShowsTheMessageAsAModalPanel) {
  dialog->ShowInformation("You received coins 50 cash");
  EXPECT_TRUE(dialog->infoDialogeMenu->activeSelf());
  EXPECT_EQ(dialog->infoText->text, "You received coins 50 cash");
  EXPECT_THAT(engine::ActiveWidgets(engine), ElementsAre(dialog->infoText.get(), ok))
      << "only the dialog's widgets count";
  dialog->HideDialoges();
  EXPECT_FALSE(dialog->infoDialogeMenu->activeSelf());
  EXPECT_THAT(engine::ActiveWidgets(engine), ElementsAre(behind));
}

TEST_F(InfoDialogeTest, APanelRememberedEarlierIsHiddenAfterALaterPlainMessage) {
  engine::GameObject& doublePanel = Panel("DoubleReward");
  engine::GameObject& skipPanel = Panel("SkipLevel");
  dialog->ShowInformation("Video Failed to load", engine::Ref<engine::GameObject>(skipPanel));
  dialog->ShowInformation("Video Failed to load", engine::Ref<engine::GameObject>(doublePanel));  // replaces
  // A message without a panel leaves the remembered one in place, so DoubleReward is still hidden
  // below, while the replaced SkipLevel stays shown.
  dialog->ShowInformation("No video found! Try again later.");
  TakeHidden();
  dialog->HideDialoges();
  EXPECT_THAT(TakeHidden(), ElementsAre("InfoDialog", "DoubleReward"));
  EXPECT_TRUE(skipPanel.activeSelf());

  // Dismissal forgets it: the next dismissal hides only the dialog.
  doublePanel.SetActive(true);
  // DoubleReward is active again here, so a dialog that still remembered it would put a second
  // name in the journal.
  dialog->ShowInformation("Doubled the reward");
  TakeHidden();
  dialog->HideDialoges();
  EXPECT_THAT(TakeHidden(), ElementsAre("InfoDialog"));
}

TEST_F(InfoDialogeTest, DismissalHidesTheListInOrderAndEmptiesTheCallersList) {
  auto missionPanels = std::make_shared<InfoDialoge::PanelList>();
  for (const char* name : {"Completed", "Failed", "SkipLevel", "DoubleReward"}) missionPanels->push_back(Panel(name));
  engine::GameObject& single = Panel("Single");
  auto earlier = std::make_shared<InfoDialoge::PanelList>(InfoDialoge::PanelList{Panel("Earlier")});

  dialog->ShowInformation("Level Completed !", earlier);
  // The single panel and the list are remembered separately: the list passed next replaces the
  // earlier list but not Single, which is hidden before the list's panels.
  dialog->ShowInformation("Level Completed !", engine::Ref<engine::GameObject>(single));
  dialog->ShowInformation("Level Completed !", missionPanels);  // replaces the earlier list
  EXPECT_EQ(dialog->extraDialogesToHide, missionPanels) << "the caller's list itself";
  engine.Destroy(*(*missionPanels)[1]);  // a panel gone with its scene is passed over
  engine.Frame(1.0f / 60);
  // Drops the notes written so far, including one that destroying Failed may have caused, so only
  // the dismissal is measured.
  TakeHidden();

  dialog->HideDialoges();
  EXPECT_THAT(TakeHidden(), ElementsAre("InfoDialog", "Single", "Completed", "SkipLevel", "DoubleReward"));
  EXPECT_THAT(*missionPanels, IsEmpty());
  EXPECT_EQ(earlier->size(), 1u) << "a list no longer remembered is left alone";

  // What the caller puts in its list afterwards is its own business.
  engine::GameObject& again = Panel("Again");
  missionPanels->push_back(again);
  // The dialog must let go of the list as well as empty it: with the pointer still held, this
  // dismissal would hide Again.
  dialog->ShowInformation("Doubled the reward");
  dialog->HideDialoges();
  EXPECT_TRUE(again.activeSelf());
}

}  // namespace
