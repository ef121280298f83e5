/*
 * Keeps a chosen index over a list of options and builds the open list from scratch each time it
 * is shown. Value and option changes pass through Set, which clamps the index, updates the caption
 * and then notifies if asked. Show creates the blocker, the list and one button per option; a
 * click on an option goes to Choose, which sets the value and calls Hide. Weak handles to the list
 * and blocker carry the open state, and Hide clears them.
 */
#include "Engine/Widgets/Dropdown.h"

#include <algorithm>

#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollRect.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    // Clamps the old index to the new options: index 4 with three options left becomes 2, and with
    // none it becomes -1.
    Set(_value, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) _options.push_back({t, nullptr});
    Set(_value, false);
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    Set(_value, false);
}

void Dropdown::ClearOptions() {
    _options.clear();
    Set(_value, false);
}

void Dropdown::Set(int value, bool notify) {
    // With no options this is -1, so the clamp range shrinks to -1 alone.
    const int last = static_cast<int>(_options.size()) - 1;
    value = std::clamp(value, -1, last);
    const bool changed = value != _value;
    _value = value;
    // Runs even when the index is unchanged, because the option behind it may have been replaced.
    RefreshShownValue();
    // Comes last, so listeners already see the new value and caption.
    if (changed && notify) onValueChanged.Invoke(_value);
}

std::string Dropdown::CaptionString() const {
    if (_value < 0 || _value >= static_cast<int>(_options.size())) return "";
    return _options[static_cast<std::size_t>(_value)].text;
}

Text* Dropdown::CaptionText() const { return _caption.Get(); }

void Dropdown::SetCaptionText(Text* text) {
    _caption = WeakHandle<Text>(text);
    RefreshShownValue();
}

Image* Dropdown::CaptionImage() const { return _captionImage.Get(); }

void Dropdown::SetCaptionImage(Image* image) {
    _captionImage = WeakHandle<Image>(image);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = _caption.Get()) t->SetText(CaptionString());
    if (Image* i = _captionImage.Get()) {
        const bool chosen = _value >= 0 && _value < static_cast<int>(_options.size());
        SpritePtr sprite = chosen ? _options[static_cast<std::size_t>(_value)].image : nullptr;
        i->SetSprite(sprite);
        // Without a sprite the image is switched off rather than left drawing with none.
        i->SetEnabled(sprite != nullptr);
    }
}

GameObject* Dropdown::ListItem(int index) const {
    if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<std::size_t>(index)].Get();
}

namespace {
// A canvas of its own, drawn at `order` above the rest, that takes pointer hits.
void OwnLayer(GameObject* node, int order) {
    auto* canvas = node->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    node->AddComponent<GraphicRaycaster>();
}
}  // namespace

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    GameObject* self = GetGameObject();
    Canvas* canvas = Canvas::NearestAbove(self);
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    // Without a canvas above there is no blocker, but the list still opens.
    if (root) {
        RectTransform* blocker = RectTransform::Create("Blocker", root->GetGameObject());
        blocker->SetAnchors({0, 0}, {1, 1});
        blocker->SetSizeDelta({0, 0});
        // One below the list's order, so the blocker covers the rest of the UI while the list
        // stays on top of it.
        OwnLayer(blocker->GetGameObject(), ListSortingOrder - 1);
        blocker->GetGameObject()->AddComponent<Image>()->SetColor(Color::Clear());
        // The blocker lives under the root canvas, not under the dropdown: it reaches the dropdown by a weak handle.
        blocker->GetGameObject()->AddComponent<Button>()->onClick.AddLambda(
            [self = WeakHandle<Dropdown>(this)] {
                if (Dropdown* d = self.Get()) d->Hide();
            },
            "Dropdown.Hide");
        _blocker = WeakHandle<GameObject>(blocker->GetGameObject());
    }
    // The list shows at most MaxVisibleItems() options at once; the rest scroll into view.
    const auto count = static_cast<int>(_options.size());
    // Zero means no limit. With 20 options, a limit of 8 and height 20, the list is 160 high and
    // its content 400.
    const int visible = _maxVisibleItems > 0 ? std::min(count, _maxVisibleItems) : count;
    RectTransform* list = RectTransform::Create("Dropdown List", self);
    // Anchored along the dropdown's bottom edge with the pivot at its own top, so the list hangs
    // below at the same width.
    list->SetAnchors({0, 0}, {1, 0});
    list->SetPivot({0.5f, 1});
    list->SetSizeDelta({0, _itemHeight * static_cast<float>(visible)});
    list->SetAnchoredPosition({0, 0});
    OwnLayer(list->GetGameObject(), ListSortingOrder);
    list->GetGameObject()->AddComponent<Image>();
    list->GetGameObject()->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::Create("Content", list);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, _itemHeight * static_cast<float>(count)});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = list->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The chosen option in view.
    if (_value >= 0 && count > visible) {
        // Moving the content up by whole items brings the choice to the top, capped at the last
        // full page. With 20 options and 8 visible, value 3 gives 60, while value 15 is cut to 12
        // and gives 240, which is 400 - 160.
        const float top = _itemHeight * static_cast<float>(std::min(_value, count - visible));
        content->SetAnchoredPosition({0, top});
    }
    _list = WeakHandle<GameObject>(list->GetGameObject());
    _items.clear();
    Text* caption = _caption.Get();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        RectTransform* item = RectTransform::Create("Item " + std::to_string(i) + ": " + _options[i].text, content);
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1});
        item->SetSizeDelta({0, _itemHeight});
        // Items stack downwards from the content's top: at height 20, item 3 starts at -60.
        item->SetAnchoredPosition({0, -_itemHeight * static_cast<float>(i)});
        item->GetGameObject()->AddComponent<Image>();
        const int index = static_cast<int>(i);
        // Capturing this directly relies on the items living under the dropdown, unlike the
        // blocker.
        item->GetGameObject()->AddComponent<Button>()->onClick.AddLambda([this, index] { Choose(index); },
                                                                          "Dropdown.Choose");
        RectTransform* label = RectTransform::Create("Item Label", item);
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({0, 0});
        auto* text = label->GetGameObject()->AddComponent<Text>();
        if (caption) {
            text->SetFont(caption->GetFont());
            text->SetFontSize(caption->FontSize());
            text->SetColor(caption->GetColor());
        }
        // Leaves the pointer hit to the item behind the label, which holds the button.
        text->SetRaycastTarget(false);
        text->SetText(_options[i].text);
        _items.emplace_back(item->GetGameObject());
    }
}

void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) Object::Destroy(list);
    if (GameObject* blocker = _blocker.Get()) Object::Destroy(blocker);
    // Clearing the handles makes IsExpanded() false at once. Calling Hide on a closed dropdown
    // changes nothing.
    _list = nullptr;
    _blocker = nullptr;
    _items.clear();
}

void Dropdown::Choose(int index) {
    // Listeners run before the list closes. Picking the option already chosen closes it without a
    // notification.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnDisable() {
    // The blocker sits under the root canvas, so disabling the dropdown would not take it away by
    // itself.
    Hide();
    Selectable::OnDisable();
}

}  // namespace Engine
