/*
 * The template builds the object tree and hands the view its three pointers, and the controller
 * works only through the view's interface. Opening and closing progress travels from the view
 * operator through OnProgress to Show, which turns one number into opacity and panel size. A click
 * runs the other way: the button calls the controller, which asks to close and then hears of the
 * start and the end of the closing. Each of these steps except progress leaves a word in the
 * controller's list, so a caller can check their order.
 */
#pragma once
// A sample popup of the framework's view pattern, drawn in a window: a dimming scrim over the safe area, a rounded
// panel with a title, a line of text and a Close button. Its controller fades the popup in and grows the panel over
// the opening (0.5 s) and plays it back over the closing (0.35 s); the button closes it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Views/Button.h"
#include "Quillon/Views/ViewController.h"

namespace ViewsSample {

using namespace Engine;
namespace View = Kovrin::Quillon::View;

class ISamplePopupView {
public:
    virtual ~ISamplePopupView() = default;
    // Shows the popup at `progress` (0 hidden, 1 opened).
    virtual void Show(float progress) = 0;
    virtual View::Button& CloseButton() = 0;
};

class SamplePopupView : public Component, public ISamplePopupView {
public:
    void Show(float progress) override {
        group->SetAlpha(progress);
        // Ease-out: the panel grows fast at first and slows towards full size, while the opacity
        // stays linear. At progress 0.5, eased is 1 - 0.5 * 0.5 = 0.75, so the scale is 0.7 + 0.3
        // * 0.75 = 0.925. At 0 the scale is still 0.7, so it is the zero alpha that hides the
        // popup.
        const float eased = 1 - (1 - progress) * (1 - progress);
        panel->SetLocalScale(0.7f + 0.3f * eased);
    }
    View::Button& CloseButton() override { return *closeButton; }

    // Null until the template fills them in; Show and CloseButton dereference them without a
    // check, so neither may be called before that.
    CanvasGroup* group = nullptr;
    RectTransform* panel = nullptr;
    View::Button* closeButton = nullptr;
};

class SamplePopupFactory : public View::ViewFactory<ISamplePopupView, SamplePopupView> {};

// Makes a new material on each call, so the panel and the button can hold different radii and
// colours.
inline MaterialPtr Rounded(float radius, float border, Color fill, Color borderColor) {
    auto m = std::make_shared<Material>(Shader::Find(Shader::RoundedRectName));
    m->SetFloat("_CornerRadius", radius);
    m->SetFloat("_BorderWidth", border);
    m->SetColor("_FillColor", fill);
    m->SetColor("_BorderColor", borderColor);
    return m;
}

// Both anchors sit on the parent's centre, so the size delta is the whole size and does not change
// with the parent's, and `at` is an offset from that centre.
inline RectTransform* Centred(const std::string& name, RectTransform* parent, Vector2 at, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

inline Text* Label(RectTransform* rect, const std::string& text, int size) {
    Text* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    // The caption covers the whole 150 x 50 button, so as a raycast target it could take the
    // pointer in place of the button's image.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

inline TemplatePtr SamplePopupTemplate() {
    return MakeTemplate("SamplePopup", [](GameObject* parent) {
        RectTransform* root = RectTransform::Create("SamplePopup", parent);
        // Anchors on opposite corners with a zero size delta make the root exactly fill its
        // parent; the scrim fills the root the same way.
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        GameObject* object = root->GetGameObject();
        auto* view = object->AddComponent<SamplePopupView>();
        // The group sits on the root, so its alpha fades scrim, panel and button together, while
        // the scaling in Show touches the panel and its children but not the scrim.
        view->group = object->AddComponent<CanvasGroup>();
        Image* scrim = RectTransform::Create("Scrim", root)->GetGameObject()->AddComponent<Image>();
        RectTransform::Of(scrim->GetGameObject())->SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(scrim->GetGameObject())->SetSizeDelta({0, 0});
        scrim->SetColor({0.05f, 0.05f, 0.1f, 0.6f});

        view->panel = Centred("Panel", root, {0, 20}, {300, 220});
        Image* panel = view->panel->GetGameObject()->AddComponent<Image>();
        panel->SetMaterial(Rounded(0.12f, 0.03f, {0.2f, 0.45f, 0.85f, 1}, {1, 0.85f, 0.25f, 1}));
        Label(Centred("Title", view->panel, {0, 70}, {280, 36}), "Sample popup", 26);
        Label(Centred("Body", view->panel, {0, 20}, {280, 40}), "opened by its controller", 16);

        RectTransform* buttonRect = Centred("Close", view->panel, {0, -60}, {150, 50});
        Image* buttonImage = buttonRect->GetGameObject()->AddComponent<Image>();
        buttonImage->SetMaterial(Rounded(0.3f, 0, {1, 0.8f, 0.2f, 1}, Color::Clear()));
        view->closeButton = buttonRect->GetGameObject()->AddComponent<View::Button>();
        view->closeButton->SetTargetGraphic(buttonImage);
        Text* caption = Label(Centred("Caption", buttonRect, {0, 0}, {150, 50}), "Close", 20);
        // Must follow Label, which sets white; dark text is readable on the yellow button.
        caption->SetColor({0.1f, 0.1f, 0.2f, 1});
        return object;
    });
}

class SamplePopupController : public View::ViewController<ISamplePopupView> {
public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Build() override {
        View::ViewOperator& opening = *viewOperator();
        opening.OpeningDuration = 0.5f;
        opening.ClosingDuration = 0.35f;
        // Puts the view in its hidden state before any progress callback arrives.
        view()->Show(0);
        opening.WhileOpening.Add(ENGINE_CALLBACK(this, SamplePopupController, OnProgress));
        opening.WhileClosing.Add(ENGINE_CALLBACK(this, SamplePopupController, OnProgress));
        opening.OnCompletedOpening.Add(ENGINE_CALLBACK(this, SamplePopupController, OnOpened));
        opening.OnStartedClosing.Add(ENGINE_CALLBACK(this, SamplePopupController, OnClosing));
        opening.OnCompletedClosing.Add(ENGINE_CALLBACK(this, SamplePopupController, OnClosed));
        view()->CloseButton().ButtonClickEvent.Add(ENGINE_CALLBACK(this, SamplePopupController, OnCloseClicked));
    }

    // What happened, oldest first. The sample program compares the whole list with the expected
    // one, so a repeated or extra entry fails it as much as a missing one.
    std::vector<std::string> events;

private:
    void OnProgress(float progress) {
        if (view()) view()->Show(progress);
    }
    void OnOpened() { events.push_back("opened"); }
    void OnCloseClicked() {
        // Recorded before Close is called, so it stands ahead of "closing" even if the closing
        // starts inside that call.
        events.push_back("close clicked");
        Close();
    }
    void OnClosing() {
        events.push_back("closing");
        // From here a second click during the 0.35 s of closing no longer reaches OnCloseClicked.
        // The target and method must be the same as those added in Build.
        view()->CloseButton().ButtonClickEvent.Remove(ENGINE_CALLBACK(this, SamplePopupController, OnCloseClicked));
    }
    void OnClosed() { events.push_back("closed"); }
};

}  // namespace ViewsSample
