#pragma once
// The smallest menu scene the loadout panels live in: the screen that opened the panel, a
// menu button outside it, the top bar, the information dialog, the not-enough-cash dialog,
// a preview camera template with its spawn and view points, and the panel itself (hidden
// until Open) with its models, names, lock, select and buy controls, price tag, stat bars,
// guide and click sound. Fields are wired the way the menu scene builder wires them, for
// either panel: five characters or six weapons, each with a row of bars but item 3.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/AdsManager.h"
#include "frontend/InfoDialoge.h"
#include "frontend/TopBarScript.h"
#include "loadout/CharacterSelection.h"
#include "loadout/GearSelection.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"
#include "platform/kits/OrbitCamera.h"
#include "platform/kits/Typewriter.h"
#include "profile/GameData.h"
#include "profile/PlayerRecordsManager.h"

namespace loadout_test {

constexpr float kStep = 1.0f / 60.0f;

// The fixture's bars of item `index`: distinct for every item and bar; item 3 has none.
inline loadout::StatRow FixtureBars(int index, int barCount) {
  if (index == 3) return std::nullopt;
  std::vector<float> row;
  row.reserve(static_cast<size_t>(barCount));
  for (int b = 0; b < barCount; ++b)
    row.push_back(0.1f * static_cast<float>(index + 1) + 0.01f * static_cast<float>(b));
  return row;
}

template <class Panel>
struct MenuScene {
  static constexpr bool kCharacters = std::is_same_v<Panel, CharacterSelection>;
  static constexpr int kBarCount = kCharacters ? 4 : 5;
  // Characters 0 to 4, character 4 the one the story rule guards; weapons 0 to 5, 0 and 1
  // owned on a fresh profile.
  static std::vector<std::int32_t> Prices() {
    if constexpr (kCharacters)
      return {0, 300, 500, 800, 1000};
    else
      return {0, 0, 400, 600, 900, 1500};
  }

  engine::Engine engine;
  engine::GameObject* previousScreen = nullptr;
  engine::Button* menuButton = nullptr;    // active outside the panel
  engine::Button* hiddenButton = nullptr;  // on a hidden screen: the showcase leaves it alone
  engine::Text* cashText = nullptr;
  engine::Text* infoText = nullptr;
  engine::GameObject* infoMenu = nullptr;
  engine::GameObject* needCash = nullptr;
  engine::GameObject* camSpawn = nullptr;
  engine::GameObject* viewPos = nullptr;
  engine::GameObject* panelObject = nullptr;
  engine::GameObject* lockImage = nullptr;
  engine::GameObject* selectObject = nullptr;
  engine::GameObject* buyObject = nullptr;
  engine::GameObject* backObject = nullptr;
  engine::GameObject* priceTag = nullptr;
  engine::Text* priceText = nullptr;
  engine::GameObject* rotHand = nullptr;
  engine::GameObject* guide = nullptr;
  engine::Text* guideLabel = nullptr;
  engine::AudioSource* click = nullptr;
  std::vector<engine::Image*> bars;
  std::vector<engine::GameObject*> models;
  std::vector<engine::GameObject*> displays;  // names or information displays
  std::vector<engine::Toggle*> toggles;
  Panel* panel = nullptr;

  // A fresh profile with `cash`, a catalogue with the panel's prices and one model per price.
  explicit MenuScene(std::int32_t cash = 0) {
    const std::vector<std::int32_t> prices = Prices();
    PlayerRecordsManager::FirstRunInitialization(cash, 0);
    engine::Engine::Batch batch(engine);
    previousScreen = &engine.CreateObject("LevelSelection");
    previousScreen->SetActive(false);
    hiddenButton = &previousScreen->CreateChild("Play").AddComponent<engine::Button>();
    menuButton = &engine.CreateObject("Settings").AddComponent<engine::Button>();

    engine::GameObject& bar = engine.CreateObject("TopBar");
    auto& top = bar.AddComponent<TopBarScript>();
    cashText = &bar.CreateChild("Cash").AddComponent<engine::Text>();
    top.cashText = *cashText;
    top.nameText = bar.CreateChild("Name").AddComponent<engine::Text>();

    engine::GameObject& info = engine.CreateObject("InfoDialoge");
    auto& dialog = info.AddComponent<InfoDialoge>();
    infoMenu = &info.CreateChild("InfoDialogeMenu");
    infoMenu->AddComponent<engine::ModalPanel>();
    infoMenu->SetActive(false);
    infoText = &infoMenu->CreateChild("InfoText").AddComponent<engine::Text>();
    dialog.infoText = *infoText;
    dialog.infoDialogeMenu = *infoMenu;

    camSpawn = &engine.CreateObject("CameraSpawn");
    camSpawn->transform().SetPosition({0.0f, 1.5f, -4.0f});
    viewPos = &engine.CreateObject("ViewPoint");
    viewPos->transform().SetPosition({0.0f, 1.0f, 0.0f});

    panelObject = &engine.CreateObject("LoadoutPanel");
    panelObject->SetActive(false);
    panel = &panelObject->AddComponent<Panel>();
    click = &panelObject->AddComponent<engine::AudioSource>();
    click->clip = engine::MakeClip("click", 0.1f);
    needCash = &panelObject->CreateChild("NeedCash");
    needCash->SetActive(false);
    lockImage = &panelObject->CreateChild("Lock");
    selectObject = &panelObject->CreateChild("Select");
    selectObject->AddComponent<engine::Button>();
    buyObject = &panelObject->CreateChild("Buy");
    buyObject->AddComponent<engine::Button>();
    backObject = &panelObject->CreateChild("Back");
    backObject->AddComponent<engine::Button>();
    priceTag = &panelObject->CreateChild("PriceTag");
    priceText = &priceTag->CreateChild("Price").AddComponent<engine::Text>();
    rotHand = &panelObject->CreateChild("RotHand");
    rotHand->SetActive(false);
    guide = &panelObject->CreateChild("Guide");
    guide->SetActive(false);
    guideLabel = &guide->AddComponent<engine::Text>();
    auto& typewriter = guide->AddComponent<kits::Typewriter>();
    for (int i = 0; i < kBarCount; ++i)
      bars.push_back(&panelObject->CreateChild("Bar" + std::to_string(i)).AddComponent<engine::Image>());
    for (size_t i = 0; i < prices.size(); ++i) {
      models.push_back(&panelObject->CreateChild("Model" + std::to_string(i)));
      displays.push_back(&panelObject->CreateChild("Display" + std::to_string(i)));
      toggles.push_back(&panelObject->CreateChild("Toggle" + std::to_string(i)).AddComponent<engine::Toggle>());
    }

    auto data = std::make_shared<GameData>();
    data->characterPrices = prices;
    data->gunPrice = prices;
    panel->gameData = data;
    panel->topBar = top;
    panel->lockImageOfChar = *lockImage;
    panel->selectCharacterButton = *selectObject;
    panel->purchaseCharacterButton = *buyObject;
    panel->rotHand = *rotHand;
    panel->tutorialGuide = *guide;
    panel->guideText = typewriter;
    panel->buttonAudioSource = *click;
    panel->needCashDialoge = *needCash;
    panel->infoDialoge = dialog;
    engine::Template recipe;
    recipe.name = "PreviewCamera";
    recipe.build = [](engine::GameObject& root) {
      root.AddComponent<engine::Camera>();
      root.AddComponent<kits::OrbitCamera>();
    };
    cameraRecipe = engine.templates().Add(std::move(recipe));
    for (int i = 0; i < static_cast<int>(prices.size()); ++i) panel->statBars.push_back(FixtureBars(i, kBarCount));
    WirePanelsOwnFields();
  }

  // The shop's stock, which each panel files under names of its own, and the weapon toggles.
  void WirePanelsOwnFields() {
    loadout::Showroom::Stock stock{.models = {models.begin(), models.end()},
                                   .displays = {displays.begin(), displays.end()},
                                   .camera = cameraRecipe,
                                   .cameraIns = *camSpawn,
                                   .viewPos = *viewPos,
                                   .priceText = *priceText,
                                   .bars = {bars.begin(), bars.end()}};
    panel->TakeStock(std::move(stock));
    if constexpr (!kCharacters)
      for (engine::Toggle* toggle : toggles) panel->gunsToggle.emplace_back(toggle);
  }
  int index() const {
    if constexpr (kCharacters)
      return panel->currentCharacterIndex;
    else
      return panel->currentGunIndex;
  }
  engine::GameObject* ownScreen() const {
    if constexpr (kCharacters)
      return panel->charSelectionScreen.get();
    else
      return panel->gunSelectionScreen.get();
  }
  static bool AdsManager::*RewardFlag() {
    return kCharacters ? &AdsManager::characterSelectionReward : &AdsManager::gunSelectionReward;
  }
  static bool AdsManager::*OtherRewardFlag() {
    return kCharacters ? &AdsManager::gunSelectionReward : &AdsManager::characterSelectionReward;
  }
  static std::int32_t OwnedFlag(int index) {
    return kCharacters ? PlayerRecordsManager::GetUnlockCharacter(index) : PlayerRecordsManager::GetUnlockGun(index);
  }
  static int StoredChoice() {
    return kCharacters ? PlayerRecordsManager::GetCurrentlySelectedCharacter()
                       : PlayerRecordsManager::GetCurrentlySelectedGun();
  }
  static void StoreChoice(int index) {
    if constexpr (kCharacters)
      PlayerRecordsManager::SetCurrentlySelectedCharacter(index);
    else
      PlayerRecordsManager::SetCurrentlySelectedGun(index);
  }

  engine::TemplateRef cameraRecipe;

  // The opening screen shows the panel, as the menu's controls do, and the first frame runs.
  void Open() {
    panelObject->SetActive(true);
    engine.Frame(kStep);
  }
  void Close() { panelObject->SetActive(false); }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - kStep / 2; t += kStep) engine.Frame(kStep);
  }
  std::vector<int> ShownModels() const {
    std::vector<int> shown;
    for (size_t i = 0; i < models.size(); ++i)
      if (models[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  std::vector<int> ShownDisplays() const {
    std::vector<int> shown;
    for (size_t i = 0; i < displays.size(); ++i)
      if (displays[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  // The fixture bars of an item that has them.
  static std::vector<float> BarsOf(int index) { return *FixtureBars(index, kBarCount); }
  std::vector<float> Fills() const {
    std::vector<float> fills;
    for (auto* bar : bars) fills.push_back(bar->fillAmount());
    return fills;
  }
  int clicks() const { return static_cast<int>(click->played().size()); }
  // What the buy, lock, price tag and select controls say: "owned" or "for sale".
  std::string LockState() const {
    if (selectObject->activeSelf() && !buyObject->activeSelf() && !lockImage->activeSelf() && !priceTag->activeSelf())
      return "owned";
    if (!selectObject->activeSelf() && buyObject->activeSelf() && lockImage->activeSelf() && priceTag->activeSelf())
      return "for sale";
    return "mixed";
  }
  // An ads manager that never started its networks: enough for the reward flags.
  AdsManager& IdleAdsManager() {
    engine::GameObject& holder = engine.CreateObject("AdsManager");
    holder.SetActive(false);
    AdsManager& manager = holder.AddComponent<AdsManager>();
    AdsManager::instance = manager;
    return manager;
  }
  ~MenuScene() { AdsManager::instance.reset(); }
};

}  // namespace loadout_test
