#include <initializer_list>
#include <string>
#include <vector>

#include "content/EquippedWeapon.h"
#include "content/MenuPanels.h"
#include "content/SceneKit.h"
#include "frontend/Tips.h"
#include "loadout/Showroom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

// Both preview screens are the one shop: they take these pieces and answer the page's buttons
// alike; each binds its own Select.
void AttachLoadoutScreen(LoadoutPage& page, loadout::Showroom& screen, const MenuShared& shared) {
  screen.gameData = shared.gameData;
  screen.topBar = shared.topBar;
  screen.buttonAudioSource = shared.click;
  screen.infoDialoge = shared.info;
  screen.lockImageOfChar = page.lock;
  screen.selectCharacterButton = page.select;
  screen.purchaseCharacterButton = page.buy;
  screen.rotHand = page.rotHand;
  screen.tutorialGuide = page.guide;
  screen.guideText = page.guideText;
  screen.needCashDialoge = page.needCash;
  using loadout::Showroom;
  Ref<Showroom> self = &screen;
  page.next->onClick.AddListener([self] { Call(self, &Showroom::NextCharacter); });
  page.previous->onClick.AddListener([self] { Call(self, &Showroom::PreviousCharacter); });
  page.buyButton->onClick.AddListener([self] { Call(self, &Showroom::BuyCharacter); });
  page.back->onClick.AddListener(Clicking(shared.click, [self] { Call(self, &Showroom::GoToPreviousScreen); }));
  page.close->onClick.AddListener(Switching(shared.panels, page.needCash, false));
  page.freeCoins->onClick.AddListener([self] { Call(self, &Showroom::GetFreeCoins); });
}

// The page's items, preview camera and price tag for its shop, with a stat bar added to the
// page for each of `bars` (named as the bar reads, in the order of the data's rows).
loadout::Showroom::Stock PageStock(const LoadoutPage& page, std::initializer_list<const char*> bars) {
  loadout::Showroom::Stock stock{.models = page.models,
                                 .displays = page.labels,
                                 .camera = page.panel->engine().templates().Find(kPreviewCameraTemplate),
                                 .cameraIns = page.cameraSpot,
                                 .viewPos = page.viewPoint,
                                 .priceText = page.price,
                                 .bars = {}};
  for (const char* bar : bars) stock.bars.emplace_back(&AddFill(*page.panel, bar, 0));
  return stock;
}

}  // namespace

LoadoutPage BuildLoadoutPage(GameObject& canvas, const char* name, const char* heading,
                             const std::vector<const char*>& names, const std::vector<const char*>& infos) {
  const int count = static_cast<int>(names.size());
  LoadoutPage page;
  page.panel = &Panel(canvas, name, false);
  AddHeading(*page.panel, "Heading", heading);
  // The showcase: the models on their stand, the camera's spot and the point it looks at, one
  // object the menus turn so their sun falls on the side the camera sees.
  const bool character = std::string(name) == "Characters";
  page.showcase = &page.panel->CreateChild("Showcase");
  auto& models = page.showcase->CreateChild("Models");
  for (int i = 0; i < count; ++i) {
    auto& model = models.CreateChild(std::string(name) + " model " + std::to_string(i));
    auto& look = model.AddComponent<engine::Renderer>();
    look.material = names[static_cast<size_t>(i)];
    look.mesh = character ? "character" : "rifle";
    // A rifle is shown side-on, muzzle to the right, as a buyer looks it over.
    if (!character) model.transform().localRotation = Yaw(90.0f);
    model.SetActive(false);
    page.models.push_back(&model);
  }
  // A sniper stands on a plinth; a rifle lies on the rests of a shooting bench, on its bipod
  // where it has one: each is seen standing on something, its shadow where it touches.
  auto& stand = page.showcase->CreateChild("Stand");
  auto& standLook = stand.AddComponent<engine::Renderer>();
  standLook.mesh = character ? "figure plinth" : "rifle bench";
  standLook.material = "plinth";
  if (!character) stand.transform().localRotation = Yaw(90.0f);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    auto& label =
        AddText(*page.panel, names[at], infos.empty() ? names[at] : std::string(names[at]) + ": " + infos[at]);
    label.gameObject().SetActive(false);
    page.labels.push_back(&label.gameObject());
  }
  // A rifle is looked over from close by, a little above its bench; a sniper from farther off.
  page.cameraSpot = &page.showcase->CreateChild("CameraSpot");
  page.cameraSpot->transform().localPosition = character ? glm::vec3{0, 1.5f, -3.5f} : glm::vec3{0, 1.2f, -1.9f};
  page.viewPoint = &page.showcase->CreateChild("ViewPoint");
  page.viewPoint->transform().localPosition = character ? glm::vec3{0, 1.0f, 0} : glm::vec3{0, 0.93f, 0};
  page.lock = &page.panel->CreateChild("Lock");
  AddText(*page.lock, "LockText", "Locked");
  auto& tag = page.panel->CreateChild("PriceTag");
  page.price = &AddText(tag, "Price", "0");
  page.selectButton = &AddButton(*page.panel, "Select", nullptr);
  page.select = &page.selectButton->gameObject();
  page.buyButton = &AddButton(*page.panel, "Buy", nullptr);
  page.buy = &page.buyButton->gameObject();
  page.previous = &AddButton(*page.panel, "Previous", nullptr);
  page.next = &AddButton(*page.panel, "Next", nullptr);
  page.back = &AddButton(*page.panel, "Back", nullptr);
  page.rotHand = &page.panel->CreateChild("RotateHint");
  AddText(*page.rotHand, "Hint", "Drag to turn the model");
  page.guide = &page.panel->CreateChild("Guide");
  page.guide->AddComponent<engine::Text>();
  page.guideText = &page.guide->AddComponent<kits::Typewriter>();
  page.guide->SetActive(false);
  page.needCash = &ModalPanelObject(*page.panel, "NeedCash", false);
  AddText(*page.needCash, "Message", "Not enough cash. Watch a video for 50 free cash?");
  page.freeCoins = &AddButton(*page.needCash, "Free coins", nullptr);
  page.close = &AddButton(*page.needCash, "Close", nullptr);
  return page;
}

CharacterSelection& BuildCharacterPanel(LoadoutPage& page, const MenuShared& shared, const CharactersData& data) {
  auto& cs = page.panel->AddComponent<CharacterSelection>();
  cs.charSelectionScreen = page.panel;
  cs.TakeStock(PageStock(page, {"Accuracy", "Health", "Damage", "Armor"}));
  // Each character's bars as the data gives them, in the order of the panel's bars.
  for (const auto& character : data.characters) {
    const auto& b = character.bars;
    cs.statBars.push_back(b ? loadout::StatRow{{b->accuracy, b->health, b->damage, b->armor}} : std::nullopt);
  }
  Ref<CharacterSelection> self = &cs;
  page.selectButton->onClick.AddListener([self] { Call(self, &CharacterSelection::SelectCharacter); });
  AttachLoadoutScreen(page, cs, shared);
  return cs;
}

GearSelection& BuildWeaponPanel(LoadoutPage& page, const MenuShared& shared, const WeaponsData& data,
                                const std::vector<const char*>& names) {
  auto& gs = page.panel->AddComponent<GearSelection>();
  gs.gunSelectionScreen = page.panel;
  gs.TakeStock(PageStock(page, {"Damage", "Accuracy", "Fire rate", "Range", "Ammo"}));
  // Each weapon's bars as the data gives them, in the order of the panel's bars.
  for (const auto& weapon : data.weapons) {
    const auto& b = weapon.bars;
    gs.statBars.push_back(b ? loadout::StatRow{{b->damage, b->accuracy, b->fireRate, b->range, b->ammo}}
                            : std::nullopt);
  }
  Ref<GearSelection> self = &gs;
  page.selectButton->onClick.AddListener([self] { Call(self, &GearSelection::SelectCharacter); });
  // One toggle per weapon: switching one on puts that weapon on view.
  auto& toggles = page.panel->CreateChild("WeaponToggles");
  auto& group = toggles.AddComponent<engine::ToggleGroup>();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    auto& toggle = AddToggle(toggles, names[static_cast<size_t>(i)], false);
    group.Add(toggle);
    toggle.onValueChanged.AddListener([self, i](bool on) {
      if (on && self) self->SelectCharacterByIndex(i);
    });
    gs.gunsToggle.push_back(&toggle);
  }
  auto& equipped = toggles.CreateChild("Equipped");
  auto& equippedLine = equipped.AddComponent<EquippedWeapon>();
  equippedLine.text = &equipped.AddComponent<engine::Text>();
  equippedLine.names.assign(names.begin(), names.end());
  auto& tip = page.panel->CreateChild("Tip");
  tip.AddComponent<engine::Text>();
  tip.AddComponent<Tips>().tips = {"Hold your breath before the shot.", "Barrels take their guards with them."};
  AttachLoadoutScreen(page, gs, shared);
  return gs;
}

}  // namespace content
