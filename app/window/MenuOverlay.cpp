#include "window/MenuOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <epoxy/gl.h>
#include <imgui.h>

#include "TextFormat.h"
#include "WidgetQuery.h"
#include "platform/engine/Ui.h"
#include "platform/kits/Typewriter.h"
#include "window/MenuTheme.h"

namespace app {
namespace {

// A text is set in the large font when its screen asks for the heading font (a FontFix does).
bool InHeadingFont(const engine::Component& widget) {
  const auto* text = dynamic_cast<const engine::Text*>(&widget);
  return text && text->font == engine::kHeadingFont;
}

LayoutRect ItemRect() {
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// ImGui treats "##" in a label as the start of its ID: shown text never carries one.
std::string Shown(const std::string& text) {
  std::string out = SanitizeForTerminal(text);
  for (size_t at = out.find("##"); at != std::string::npos; at = out.find("##")) out.replace(at, 2, "# #");
  return out;
}

// What a slider says of a value: the text it gives for it (a zoom's "x4.0", a cap's "60 fps"),
// else the number.
std::string ValueShown(const engine::Slider& slider, float value) {
  if (slider.valueText) return Shown(slider.valueText(value));
  char number[32];
  if (slider.wholeNumbers)
    std::snprintf(number, sizeof number, "%d", static_cast<int>(std::lround(value)));
  else
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value));
  return number;
}

// The room a slider's value takes beside its track: as wide as the widest it can say, so the
// track does not shift as the value changes. A slider of many values is measured at its ends.
float ValueRoom(const engine::Slider& slider) {
  const float range = slider.maxValue - slider.minValue;
  float widest = ImGui::CalcTextSize(ValueShown(slider, slider.value()).c_str()).x;
  if (slider.wholeNumbers && range <= 24) {
    for (float at = slider.minValue; at <= slider.maxValue; at += 1)
      widest = std::max(widest, ImGui::CalcTextSize(ValueShown(slider, at).c_str()).x);
  } else {
    for (float at : {slider.minValue, slider.maxValue})
      widest = std::max(widest, ImGui::CalcTextSize(ValueShown(slider, at).c_str()).x);
  }
  return widest;
}

// A slider or text field takes two thirds of its place, less where its label beside it (and a
// slider's value) would run past the place's edge (a long label, or a large text size): the
// label stays inside.
float ItemWidth(const std::string& label, float width, float besides = 0) {
  const float labelWidth = ImGui::CalcTextSize(label.c_str(), nullptr, true).x + ImGui::GetStyle().ItemInnerSpacing.x;
  return std::max(40.0f, std::min(width * 0.65f, width - labelWidth - besides));
}

}  // namespace

MenuOverlay::MenuOverlay(engine::Engine& engine, AdScreen* ads, WidgetLayout layout)
    : engine_(engine), ads_(ads), layout_(std::move(layout)) {}

bool MenuOverlay::Covers(float x, float y) const {
  if (adCovering_) return true;
  for (const auto& d : drawn_)
    if (d.rect.Contains(x, y) && !dynamic_cast<engine::Text*>(d.widget.get())) return true;
  return false;
}

bool MenuOverlay::AnswerDialog(bool accept) {
  if (!engine::Engine::CurrentOrNull()) return false;
  // Only dialogs answer keys: a modal panel must be on screen.
  if (!ModalShown(engine_)) return false;
  engine::Ref<engine::Button> button =
      accept ? FindButton(engine_, ads_, kWayOnIds, true) : EscapeButton(engine_, ads_);
  if (!button) return false;
  engine_.Post([button] {
    if (button) button->Press();
  });
  return true;
}

void MenuOverlay::DrawCards(const std::vector<PlacedWidget>& placed, float width, float scale) {
  // One card per region of the layout, round what it holds; the top bar is a strip across.
  // Drawn in the order the scene first shows each region's widgets (not by where the regions
  // happen to lie in memory), so where two meet the same one lies on top on every run.
  std::vector<std::pair<const LayoutRegion*, LayoutRect>> groups;
  for (const auto& p : placed) {
    const LayoutRegion* region = &RegionOf(layout_, p.widget->gameObject());
    const auto at = std::ranges::find(groups, region, &std::pair<const LayoutRegion*, LayoutRect>::first);
    if (at == groups.end())
      groups.emplace_back(region, p.rect);
    else
      at->second = Round(at->second, p.rect);
  }
  const auto topBar = layout_.panels.find("TopBar");
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float pad = 14 * scale;
  for (const auto& [region, r] : groups) {
    if (topBar != layout_.panels.end() && region == &topBar->second) {
      list.AddRectFilled(ImVec2(0, r.y - 6 * scale), ImVec2(width, r.y + r.height + 6 * scale), theme::kStrip);
      continue;
    }
    theme::DrawCard(list, r, pad, scale, false);
  }
}

void MenuOverlay::DrawNone() {
  drawn_.clear();
  adCovering_ = false;
  banner_ = {};
}

void MenuOverlay::Draw(float width, float height, float realSeconds, ImFont* heading,
                       const engine::Component* drawnElsewhere, bool cards) {
  drawn_.clear();
  adCovering_ = false;
  banner_ = {};
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::Begin("##screen", nullptr, flags);

  auto widgets = ReachableWidgets(engine_, ads_);
  std::erase(widgets, drawnElsewhere);
  const bool modal = ModalShown(engine_);
  // A shown modal panel dims what lies behind it.
  // Under the widgets and over the heads-up display, edge to edge (the screen window clips its padding).
  if (modal) ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), theme::kDim);

  const float scale = std::min(width / layout_.referenceWidth, height / layout_.referenceHeight);
  ImGui::SetWindowFontScale(std::max(0.5f, scale));
  // A text takes the lines it wraps onto; one still being typed keeps the room of its whole
  // message, so what stands below it does not move while the letters come.
  const auto textHeight = [heading](engine::Component& widget, float wrapWidth) -> float {
    // A toggle, slider or field is at least as tall as its font (a large text size), a
    // button as its place; a text takes its lines.
    const bool framed = dynamic_cast<engine::Toggle*>(&widget) || dynamic_cast<engine::Slider*>(&widget) ||
                        dynamic_cast<engine::InputField*>(&widget);
    if (framed) return ImGui::GetFontSize() + 2;
    auto* text = dynamic_cast<engine::Text*>(&widget);
    if (!text) return 0;
    const auto* typing = widget.gameObject().GetComponent<kits::Typewriter>();
    const std::string shown = Shown(typing && typing->typing() ? typing->fullText() : text->text);
    const bool isHeading = InHeadingFont(widget) && heading;
    if (isHeading) ImGui::PushFont(heading);
    const float needed = ImGui::CalcTextSize(shown.c_str(), nullptr, false, wrapWidth).y;
    if (isHeading) ImGui::PopFont();
    return needed;
  };
  const auto placedWidgets = PlaceWidgets(layout_, widgets, width, height, textHeight);
  // A dialog stands on a card of its own, so its message reads clearly over whatever is
  // behind it (a model on its showcase, the world).
  if (modal && !placedWidgets.empty()) {
    LayoutRect card = placedWidgets.front().rect;
    for (const auto& placed : placedWidgets) card = Round(card, placed.rect);
    theme::DrawCard(*ImGui::GetWindowDrawList(), card, 18 * std::max(0.5f, scale), std::max(0.5f, scale), true);
  } else if (cards) {
    DrawCards(placedWidgets, width, std::max(0.5f, scale));
  }
  for (const auto& placed : placedWidgets) {
    const bool isHeading = InHeadingFont(*placed.widget);
    if (isHeading && heading) ImGui::PushFont(heading);
    DrawWidget(placed, std::max(0.5f, scale));
    if (isHeading && heading) ImGui::PopFont();
    if (isHeading && !drawn_.empty() && drawn_.back().widget.get() == placed.widget)
      theme::DrawHeadingRule(*ImGui::GetWindowDrawList(), drawn_.back().rect, std::max(0.5f, scale));
  }
  ImGui::End();

  if (!ads_) return;
  const auto ads = ads_->OnScreen();
  for (const auto& ad : ads)
    if (!ad.fullScreen) DrawBanner(ad, width, height);
  const ShownAd* top = nullptr;
  for (const auto& ad : ads)
    if (ad.fullScreen) top = &ad;
  if (top) {
    adCovering_ = true;
    DrawAd(*top, width, height, realSeconds);
  } else {
    watchLeft_ = -1;
  }
}

void MenuOverlay::DrawWidget(const PlacedWidget& placed, float scale) {
  engine::Component* widget = placed.widget;
  const LayoutRect& r = placed.rect;
  ImGui::PushID(placed.id.c_str());
  ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
  // A toggle, slider or text field is as tall as its font and padding: the padding shrinks to
  // keep it inside its row, so a list of toggles never overlaps.
  const float padding = std::clamp((r.height - ImGui::GetFontSize()) / 2 - 1, 1.0f, ImGui::GetStyle().FramePadding.y);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padding));
  DrawnWidget out;
  out.widget = widget;
  out.id = placed.id;
  const ImVec2 size(r.width, r.height);
  engine::Ref<engine::Component> target = widget;

  if (auto* button = dynamic_cast<engine::Button*>(widget)) {
    out.label = Shown(button->label);
    ImGui::BeginDisabled(!button->interactable);
    if (ImGui::Button(out.label.c_str(), size)) {
      engine::Ref<engine::Button> pressed = button;
      engine_.Post([pressed] {
        if (pressed) pressed->Press();
      });
    }
    ImGui::EndDisabled();
  } else if (auto* toggle = dynamic_cast<engine::Toggle*>(widget)) {
    out.label = Shown(toggle->label);
    bool on = toggle->isOn();
    ImGui::BeginDisabled(!toggle->interactable);
    // A toggle of a group is a choice of one, and looks it; pressing the chosen one keeps it.
    bool pressed = false;
    if (toggle->group) {
      pressed = ImGui::RadioButton(out.label.c_str(), on);
      if (pressed) on = true;
    } else {
      pressed = ImGui::Checkbox(out.label.c_str(), &on);
    }
    if (pressed) {
      engine::Ref<engine::Toggle> changed = toggle;
      engine_.Post([changed, on] {
        if (changed) changed->UserSet(on);
      });
    }
    ImGui::EndDisabled();
  } else if (auto* slider = dynamic_cast<engine::Slider*>(widget)) {
    // The track bare, then its value, then its label: the value stands where the knob never goes.
    out.label = Shown(slider->label);
    const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
    const float room = ValueRoom(*slider);
    ImGui::SetNextItemWidth(ItemWidth(out.label, r.width, room + spacing * 2));
    ImGui::BeginDisabled(!slider->interactable);
    float value = slider->value();
    bool changed = false;
    const std::string id = "##" + out.label;
    if (slider->wholeNumbers) {
      int whole = static_cast<int>(std::lround(value));
      changed = ImGui::SliderInt(id.c_str(), &whole, static_cast<int>(slider->minValue),
                                 static_cast<int>(slider->maxValue), "");
      value = static_cast<float>(whole);
    } else {
      changed = ImGui::SliderFloat(id.c_str(), &value, slider->minValue, slider->maxValue, "");
    }
    out.track = ItemRect();
    if (changed) {
      engine::Ref<engine::Slider> moved = slider;
      engine_.Post([moved, value] {
        if (moved) moved->UserSet(value);
      });
    }
    // The value said now (while dragged, the one the knob is on) in the accent, then the label
    // past the value's room. A slider whose screen says its value in a text of its own shows none.
    ImGui::SameLine(0, spacing);
    const float labelX = ImGui::GetCursorPosX() + (room > 0 ? room + spacing : 0);
    if (room > 0) {
      ImGui::AlignTextToFramePadding();
      ImGui::PushStyleColor(ImGuiCol_Text, theme::kAccent);
      ImGui::TextUnformatted(ValueShown(*slider, value).c_str());
      ImGui::PopStyleColor();
      out.value = ItemRect();
    }
    if (!out.label.empty()) {
      ImGui::SameLine();
      ImGui::SetCursorPosX(labelX);
      ImGui::AlignTextToFramePadding();
      ImGui::TextUnformatted(out.label.c_str());
    }
    ImGui::EndDisabled();
    out.rect = Round(out.track, ItemRect());
    ImGui::PopStyleVar();
    drawn_.push_back(std::move(out));
    ImGui::PopID();
    return;
  } else if (auto* input = dynamic_cast<engine::InputField*>(widget)) {
    out.label = Shown(input->label);
    auto at = editing_.try_emplace(placed.id, input->text);
    std::string& text = at.first->second;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    ImGui::SetNextItemWidth(ItemWidth(out.label, r.width));
    ImGui::BeginDisabled(!input->interactable);
    ImGui::InputTextWithHint(out.label.c_str(), Shown(input->placeholder).c_str(), buffer, sizeof buffer);
    text = buffer;
    if (ImGui::IsItemDeactivatedAfterEdit()) {
      engine::Ref<engine::InputField> typed = input;
      engine_.Post([typed, value = text] {
        if (typed) typed->UserType(value);
      });
    }
    if (!ImGui::IsItemActive()) text = input->text;
    ImGui::EndDisabled();
  } else if (auto* image = dynamic_cast<engine::Image*>(widget)) {
    out.label = image->gameObject().name;
    // A bar carries its name, as in the terminal: a loadout's five bars are told apart by it.
    const ImVec2 bar(r.width, std::min(r.height, 24.0f * scale));
    ImGui::Dummy(bar);
    theme::DrawStatBar(*ImGui::GetWindowDrawList(), {r.x, r.y, bar.x, bar.y}, image->fillAmount(),
                       Shown(out.label).c_str());
  } else if (auto* text = dynamic_cast<engine::Text*>(widget)) {
    out.label = Shown(text->text);
    if (placed.centred)
      ImGui::SetCursorScreenPos(
          ImVec2(r.x + std::max(0.0f, (r.width - ImGui::CalcTextSize(out.label.c_str()).x) / 2), r.y));
    ImGui::PushTextWrapPos(r.x + r.width);
    ImGui::TextUnformatted(out.label.c_str());
    ImGui::PopTextWrapPos();
  } else {
    ImGui::PopStyleVar();
    ImGui::PopID();
    return;
  }
  ImGui::PopStyleVar();
  out.rect = ItemRect();
  drawn_.push_back(std::move(out));
  ImGui::PopID();
}

void MenuOverlay::DrawBanner(const ShownAd& ad, float width, float height) {
  auto* list = ImGui::GetForegroundDrawList();
  const float stripHeight = std::max(24.0f, height * 0.07f);
  list->AddRectFilled(ImVec2(0, height - stripHeight), ImVec2(width, height), IM_COL32(250, 250, 235, 235));
  banner_ = {0, height - stripHeight, width, stripHeight};
  const std::string text = "Ad (" + ad.network + " banner)";
  list->AddText(ImVec2(12, height - stripHeight + stripHeight * 0.25f), IM_COL32(40, 40, 40, 255), text.c_str());
}

void MenuOverlay::DrawAd(const ShownAd& ad, float width, float height, float realSeconds) {
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::SetNextWindowFocus();
  ImGui::Begin("##ad", nullptr, flags);
  // The ad covers the whole screen with an opaque card, drawn without blending.
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddCallback([](const ImDrawList*, const ImDrawCmd*) { glDisable(GL_BLEND); }, nullptr);
  list->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(20, 24, 34, 255));
  list->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
  const float scale = std::min(width / layout_.referenceWidth, height / layout_.referenceHeight);
  ImGui::SetWindowFontScale(std::max(0.5f, scale) * 1.4f);
  ImGui::SetCursorScreenPos(ImVec2(width * 0.1f, height * 0.2f));
  const std::string caption = "Advertisement: " + ad.network + " " + ad.format;
  ImGui::TextUnformatted(caption.c_str());
  const ImVec2 size(width * 0.22f, height * 0.1f);
  const float y = height * 0.6f;
  if (watchLeft_ >= 0) {
    watchLeft_ -= realSeconds;
    char line[64];
    std::snprintf(line, sizeof line, "Playing... %d", static_cast<int>(std::ceil(std::max(0.0f, watchLeft_))));
    ImGui::SetCursorScreenPos(ImVec2(width * 0.1f, height * 0.4f));
    ImGui::TextUnformatted(line);
    if (watchLeft_ <= 0) {
      watchLeft_ = -1;
      ads_->Answer(AdAnswer::Watch);
    }
  } else {
    ImGui::SetCursorScreenPos(ImVec2(width * 0.1f, y));
    if (ImGui::Button("Watch##ad", size)) watchLeft_ = kAdWatchSeconds;
    ImGui::SameLine();
    ImGui::SetCursorScreenPos(ImVec2(width * 0.39f, y));
    if (ImGui::Button("Skip##ad", size)) ads_->Answer(AdAnswer::Skip);
    ImGui::SetCursorScreenPos(ImVec2(width * 0.68f, y));
    if (ImGui::Button("Close##ad", size)) ads_->Answer(AdAnswer::Close);
  }
  ImGui::End();
}

}  // namespace app
