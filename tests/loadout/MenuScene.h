#pragma once
// The smallest menu scene the loadout panels live in: the screen that opened the panel, a
// menu button outside it, the top bar, the information dialog, the not-enough-cash dialog,
// a preview camera template with its spawn and view points, and the panel itself (hidden
// until Open) with its models, names, lock, select and buy controls, price tag, stat bars,
// guide and click sound. Fields are wired the way the menu scene builder wires them.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "frontend/InfoDialoge.h"
#include "frontend/TopBarScript.h"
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

template <class Panel>
struct MenuScene {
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

  // A fresh profile with `cash`, a catalogue with `prices` and one model per price.
  MenuScene(std::vector<std::int32_t> prices, int barCount, std::int32_t cash = 0) {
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
    for (int i = 0; i < barCount; ++i)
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
