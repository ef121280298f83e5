#pragma once
// A drop-down list: a Selectable showing the chosen option's text in its caption; a click (or submit) opens the
// list of options below it, a click on an option chooses it and closes the list, a click anywhere else closes it.
//
// value is the index of the chosen option, or -1 for none (the caption then shows nothing). Setting it clamps it to
// -1 .. options - 1 and runs onValueChanged(value) when it changed; changing the options keeps the value when it is
// still in range, else clamps it, without notifying. The caption (and caption image) follow at once.
//
// The open list is built from plain widgets: a "Dropdown List" child with a canvas of its own drawn above the rest
// (sorting order 30000) holding one button per option (ItemHeight units high, the caption's font and size), and a
// transparent "Blocker" over the whole root canvas just beneath it that closes the list. The list shows at most
// MaxVisibleItems options (8 by default; 0: all) and scrolls vertically through the others, opening with the chosen
// one in view.

#include <string>
#include <vector>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Widgets/Selectable.h"

namespace Engine {

class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    static constexpr int ListSortingOrder = 30000;

    Notification<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // The chosen option's text, or "" for none.
    std::string CaptionString() const;

    Text* CaptionText() const;
    void SetCaptionText(Text* text);
    Image* CaptionImage() const;
    void SetCaptionImage(Image* image);
    float ItemHeight() const { return _itemHeight; }
    void SetItemHeight(float height) { _itemHeight = height; }
    int MaxVisibleItems() const { return _maxVisibleItems; }
    void SetMaxVisibleItems(int count) { _maxVisibleItems = count < 0 ? 0 : count; }

    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return _list.Get() != nullptr; }
    // The button of option `index` in the open list, or null.
    GameObject* ListItem(int index) const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void Choose(int index);

    std::vector<OptionData> _options;
    int _value = -1;
    float _itemHeight = 20;
    int _maxVisibleItems = 8;
    WeakHandle<Text> _caption;
    WeakHandle<Image> _captionImage;
    WeakHandle<GameObject> _list;
    WeakHandle<GameObject> _blocker;
    std::vector<WeakHandle<GameObject>> _items;
};

}  // namespace Engine
