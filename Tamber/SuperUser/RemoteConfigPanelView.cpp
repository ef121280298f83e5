#include "Tamber/SuperUser/RemoteConfigPanelView.h"

#include <algorithm>

#include "Engine/Core/TextAnchor.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Font.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"

namespace Kovrin::Tamber::Admin {

namespace {

const Engine::TypeRegistrar<RemoteConfigPanelView, Engine::Component> viewType{
    "Kovrin.Tamber.Admin.RemoteConfigPanelView", "Tamber.SuperUser", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<RemoteConfigKeyDropdown, Engine::Component> dropdownType{
    "Kovrin.Tamber.Admin.RemoteConfigKeyDropdown", "Tamber.SuperUser", Engine::TypeFlags::Component};

constexpr Engine::Color FieldColour{0.95f, 0.95f, 0.95f, 1};
constexpr Engine::Color ButtonColour{0.25f, 0.27f, 0.32f, 1};
constexpr Engine::Color DarkText{0.1f, 0.1f, 0.12f, 1};
constexpr Engine::Color LightText{0.9f, 0.9f, 0.9f, 1};
constexpr int FontSize = 36;
constexpr float BandHeight = 100;
constexpr float Spacing = 10;
constexpr int ButtonMinFontSize = 14;
// What the two switches show or hide, after their "SHOW" or "HIDE".
constexpr const char* TamberParamsWhat = " SDK KEYS";
constexpr const char* UnusedParamsWhat = " UNUSED KEYS";

// A band across the top of the parent, `top` units below its upper edge.
Engine::RectTransform* Band(const std::string& name, Engine::GameObject* parent, float top, float height) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({-2 * Spacing, height});
    rect->SetAnchoredPosition({0, -top});
    return rect;
}

// A part of the parent from fraction `minX` to `maxX` of its width, inset by (x, y).
Engine::RectTransform* Part(const std::string& name, Engine::GameObject* parent, float minX, float maxX, float insetX,
                            float insetY) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({minX, 0}, {maxX, 1});
    rect->SetOffsetMin({insetX, insetY});
    rect->SetOffsetMax({-insetX, -insetY});
    return rect;
}

Engine::Text* Label(const std::string& name, Engine::GameObject* parent, const std::string& text, Engine::Color colour,
                    Engine::TextAnchor alignment) {
    auto* label = Part(name, parent, 0, 1, 10, 2)->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(FontSize);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetSupportRichText(false);
    label->SetRaycastTarget(false);
    return label;
}

Engine::Button* MakeButton(const std::string& name, Engine::GameObject* parent, float minX, float maxX,
                           const std::string& text, Engine::Text** labelOut = nullptr) {
    Engine::GameObject* object = Part(name, parent, minX, maxX, 4, 0)->GetGameObject();
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(ButtonColour);
    auto* button = object->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    Engine::Text* label = Label("Text", object, text, LightText, Engine::TextAnchor::MiddleCenter);
    // A label shrinks to fit its button whole rather than break a word between letters.
    label->SetBestFit(true, ButtonMinFontSize);
    if (labelOut) *labelOut = label;
    return button;
}

Engine::InputField* MakeInput(Engine::GameObject* object, const std::string& placeholder) {
    object->AddComponent<Engine::Image>()->SetColor(FieldColour);
    auto* field = object->AddComponent<Engine::InputField>();
    field->SetTextComponent(Label("Text", object, "", DarkText, Engine::TextAnchor::MiddleLeft));
    if (!placeholder.empty()) {
        Engine::Text* hint = Label("Placeholder", object, placeholder,
                                   Engine::Color{DarkText.r, DarkText.g, DarkText.b, 0.5f},
                                   Engine::TextAnchor::MiddleLeft);
        hint->SetFontStyle(Engine::FontStyle::Italic);
        field->SetPlaceholder(hint);
    }
    return field;
}

// The view under the admin panel object, inactive ones included, when this build has an admin panel template.
RemoteConfigPanel* FindUnderAdminPanel() {
    const std::shared_ptr<Core::ResourceData> resources = Core::ResourceData::Instance();
    if (!resources || !resources->AdminPanel.Get()) return nullptr;
    Engine::GameObject* panel = Core::UIElements::AdminPanel();
    auto* view = panel ? panel->GetComponentInChildren<RemoteConfigPanelView>(true) : nullptr;
    if (!view) return nullptr;
    view->BuildWidgets(false);
    return &view->Presenter();
}

const bool locatorSet = [] {
    RemoteConfigPanel::PanelLocator = &FindUnderAdminPanel;
    return true;
}();

}  // namespace

void RemoteConfigKeyDropdown::OnPointerClick(Engine::PointerEventData& eventData) {
    Dropdown::OnPointerClick(eventData);
    if (IsExpanded()) onOpened.Invoke();
}

void RemoteConfigKeyDropdown::OnSubmit(Engine::BaseEventData& eventData) {
    Dropdown::OnSubmit(eventData);
    if (IsExpanded()) onOpened.Invoke();
}

RemoteConfigPanelView::RemoteConfigPanelView() : _presenter(std::make_unique<RemoteConfigPanel>(*this)) {}

RemoteConfigPanelView::~RemoteConfigPanelView() = default;

void RemoteConfigPanelView::OnEnable() {
    if (RemoteConfigPanel::Instance() == _presenter.get() && _built) return;
    BuildWidgets(true);
    _presenter->Create(_search != nullptr);
}

void RemoteConfigPanelView::BuildWidgets(bool withSearchField) {
    if (_built) return;
    _built = true;
    Engine::GameObject* root = GetGameObject();
    Engine::RectTransform::Ensure(root);
    float top = Spacing;

    if (withSearchField) {
        _search = MakeInput(Band("SearchField", root, top, BandHeight)->GetGameObject(), "Search...");
        _search->onValueChanged.AddLambda([this](const std::string& text) { _presenter->OnSearchChanged(text); },
                                          "OnSearchChanged");
        top += BandHeight + Spacing;
    }

    Engine::GameObject* dropdownObject = Band("ParametersDropdown", root, top, BandHeight)->GetGameObject();
    dropdownObject->AddComponent<Engine::Image>()->SetColor(FieldColour);
    _dropdown = dropdownObject->AddComponent<RemoteConfigKeyDropdown>();
    _dropdown->SetCaptionText(Label("Label", dropdownObject, "", DarkText, Engine::TextAnchor::MiddleLeft));
    _dropdown->SetItemHeight(BandHeight * 0.8f);
    _dropdown->onValueChanged.AddLambda([this](int index) { _presenter->DropdownValueChanged(index); },
                                        "DropdownValueChanged");
    _dropdown->onOpened.AddLambda([this] { _presenter->DisableCategorySeparators(); }, "DisableCategorySeparators");
    top += BandHeight + Spacing;

    _value = MakeInput(Band("ValueInputField", root, top, 3 * BandHeight)->GetGameObject(), "");
    _value->onEndEdit.AddLambda([this](const std::string& text) { _presenter->InputFieldValueChanged(text); },
                                "InputFieldValueChanged");
    top += 3 * BandHeight + Spacing;

    Engine::GameObject* buttons = Band("Buttons", root, top, BandHeight)->GetGameObject();
    _fetch = MakeButton("FetchButton", buttons, 0, 0.2f, "FETCH");
    _useDefaults = MakeButton("UseDefaultsButton", buttons, 0.2f, 0.4f, "DEFAULTS");
    _resetAll = MakeButton("ResetAllButton", buttons, 0.4f, 0.6f, "RESET ALL");
    _tamberParams = MakeButton("TamberParamsButton", buttons, 0.6f, 0.8f,
                               std::string(RemoteConfigPanel::SHOW) + TamberParamsWhat, &_tamberParamsText);
    _unusedParams = MakeButton("UnusedParamsButton", buttons, 0.8f, 1,
                               std::string(RemoteConfigPanel::SHOW) + UnusedParamsWhat, &_unusedParamsText);
    _fetch->onClick.AddLambda([this] { _presenter->Fetch(); }, "Fetch");
    _useDefaults->onClick.AddLambda([this] { _presenter->SetDefaults(); }, "SetDefaults");
    _resetAll->onClick.AddLambda([this] { _presenter->ResetAll(); }, "ResetAll");
    _tamberParams->onClick.AddLambda([this] { _presenter->SwitchTamberParams(); }, "SwitchTamberParams");
    _unusedParams->onClick.AddLambda([this] { _presenter->SwitchUnusedParams(); }, "SwitchUnusedParams");
    top += BandHeight + Spacing;

    Engine::RectTransform* rows = Engine::RectTransform::Create("ModifiedValues", root);
    rows->SetAnchors({0, 0}, {1, 1});
    rows->SetOffsetMin({Spacing, Spacing});
    rows->SetOffsetMax({-Spacing, -top});
    _rowsContainer = rows->GetGameObject();
}

Engine::GameObject* RemoteConfigPanelView::Row(const std::string& key) const {
    for (const auto& [rowKey, row] : _rows) {
        if (rowKey == key) return row.Get();
    }
    return nullptr;
}

void RemoteConfigPanelView::SetOptions(const std::vector<std::string>& options) {
    if (!_dropdown) return;
    std::vector<Engine::Dropdown::OptionData> data;
    data.reserve(options.size());
    for (const std::string& option : options) data.push_back({option, nullptr});
    _dropdown->SetOptions(std::move(data));
}

void RemoteConfigPanelView::SelectOption(int index) {
    if (_dropdown) _dropdown->SetValueWithoutNotify(index);
}

void RemoteConfigPanelView::SetValueText(const std::string& text) {
    if (_value) _value->SetTextWithoutNotify(text);
}

void RemoteConfigPanelView::AddRow(const std::string& key) {
    if (!_rowsContainer) return;
    const float top = static_cast<float>(_rows.size()) * RowHeight;
    Engine::GameObject* row = Band("ModifiedRCValue", _rowsContainer, top, RowHeight - Spacing)->GetGameObject();
    row->AddComponent<Engine::Image>()->SetColor(FieldColour);
    Engine::GameObject* labelArea = Part("Key", row, 0, 0.6f, 0, 0)->GetGameObject();
    Label("Text", labelArea, key, DarkText, Engine::TextAnchor::MiddleLeft);
    MakeButton("SelectButton", row, 0.6f, 0.8f, "SELECT")
        ->onClick.AddLambda([this, key] { _presenter->SelectModifiedValue(key); }, "SelectModifiedValue");
    MakeButton("DeleteButton", row, 0.8f, 1, "DELETE")
        ->onClick.AddLambda([this, key] { _presenter->RemoveModifiedValue(key); }, "RemoveModifiedValue");
    _rows.emplace_back(key, Engine::WeakHandle<Engine::GameObject>(row));
}

void RemoteConfigPanelView::RemoveRow(const std::string& key) {
    const auto it = std::find_if(_rows.begin(), _rows.end(), [&](const auto& row) { return row.first == key; });
    if (it == _rows.end()) return;
    if (Engine::GameObject* row = it->second.Get()) Engine::Object::Destroy(row);
    _rows.erase(it);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (Engine::GameObject* row = _rows[i].second.Get()) {
            Engine::RectTransform::Of(row)->SetAnchoredPosition({0, -static_cast<float>(i) * RowHeight});
        }
    }
}

void RemoteConfigPanelView::SetSwitchLabels(const std::string& tamberParams, const std::string& unusedParams) {
    if (_tamberParamsText) _tamberParamsText->SetText(tamberParams + TamberParamsWhat);
    if (_unusedParamsText) _unusedParamsText->SetText(unusedParams + UnusedParamsWhat);
}

void RemoteConfigPanelView::SetNonInteractiveEntries(const std::vector<int>& indices) {
    if (!_dropdown) return;
    for (const int index : indices) {
        Engine::GameObject* item = _dropdown->ListItem(index);
        if (!item) continue;
        if (auto* button = item->GetComponent<Engine::Selectable>()) button->SetInteractable(false);
    }
}

}  // namespace Kovrin::Tamber::Admin
