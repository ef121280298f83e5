/*
 * Turns the user's "continue" into the action stored in a pre-prompt, and spaces the pre-prompt's
 * layout. Start only wires the input, a button or a native dialog, and the action is looked up at
 * the tap, so it may be set after Start. The empty popup has no input and runs its action on
 * receipt. The layout component works apart from these and recomputes its spacing when enabled and
 * whenever the orientation listener calls it.
 */
#include "Tamber/Privacy/PreATTPopups.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Lifecycle/OrientationManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/Tools/NativePopup.h"

namespace Kovrin::Tamber::Privacy {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty one matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void RunGuarded(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (...) {
        Tools::Internal::ListenerControlExtensions::OnCatch(std::current_exception(), "PopupCallback");
    }
}

// The popup may be destroyed during the frame's wait or while the dialog is open, so the coroutine
// holds a weak handle and not a pointer.
Engine::Routine ShowNativePopup(Engine::WeakHandle<PreATTNativePopup> popup) {
    co_await Engine::WaitForNextFrame{};
    using Tools::Internal::InternalLocalization;
    std::string title = InternalLocalization::GetText("AcceptPrivacyPolicyToPlay");
    ReplaceAll(title, "%@", Engine::Application::ProductName());
    // The link label is the text between the first two '#' marks and must be read before the marks
    // are erased. "Accept the #Privacy Policy# to play" gives the label "Privacy Policy" and the
    // title "Accept the Privacy Policy to play". With fewer than two marks the label stays empty.
    std::string linkLabel;
    const std::size_t first = title.find('#');
    if (first != std::string::npos) {
        const std::size_t second = title.find('#', first + 1);
        if (second != std::string::npos) linkLabel = title.substr(first + 1, second - first - 1);
    }
    title.erase(std::remove(title.begin(), title.end(), '#'), title.end());
    std::string label = InternalLocalization::GetText("ConsentContinue");
    // Makes "CONTINUE" into "Continue". The characters pass as unsigned char because tolower and
    // toupper are undefined for negative values, which bytes of non-ASCII text can have.
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    std::string description = InternalLocalization::GetText("PressToStartUsingApp");
    ReplaceAll(description, "%@", label);
    const auto data = Core::TamberData::Instance();
    const std::string policy = data ? data->PrivacyPolicy : std::string(Core::TamberData::DefaultPrivacyPolicy);
    // The same label names the button and fills the description, so the two match. A tap after the
    // component is gone does nothing.
    Tools::NativePopup::Prompt(title, description, linkLabel, policy, Tools::NativeButton{label, [popup] {
                                   if (PreATTNativePopup* self = popup.Get()) self->OnContinueClicked();
                               }});
}

}  // namespace

void DefaultATTPopup::Start() {
    if (_continueButton) _continueButton->onClick.Add(ENGINE_CALLBACK(this, DefaultATTPopup, OnContinue));
}

void DefaultATTPopup::OnContinue() {
    if (_clickSound) _clickSound();
    // The callback comes last because the one set by ShowPreATTPopup destroys this popup's object.
    if (_popupCallback) _popupCallback();
}

// The action is not stored: it is a parameter of its own, so it can still run after the component
// has been marked for removal.
void PreATTEmptyPopup::SetPopupCallback(Action action) {
    Engine::Object::Destroy(this);
    RunGuarded(action);
}

void PreATTNativePopup::Start() {
    Core::RoutineManager::Invoke(ShowNativePopup(Engine::WeakHandle<PreATTNativePopup>(this)));
}

void PreATTNativePopup::OnContinueClicked() {
    if (_popupCallback) _popupCallback();
}

float PreATTContentSizeFitter::Spacing(Engine::Vector2 screenSize, std::size_t childCount) {
    const int h = static_cast<int>(screenSize.y);
    const int w = static_cast<int>(screenSize.x);
    // Multiplying before dividing matters in integers, as 1920 / 1080 alone is 1. A 1080 x 2400
    // screen has 480 extra; with 3 children and a scale of 1 the result is 480 * 0.53 / 3 + 15 =
    // 99.8. A screen wider than the reference shape gives a negative extra and keeps 15.
    const int extra = h - (w * 1920 / 1080);
    // Without children there is nothing to spread (and nothing to divide by).
    if (extra < 0 || childCount == 0) return DEFAULT_SPACING;
    const float scale = std::min(static_cast<float>(h) / 1920.f, static_cast<float>(w) / 1080.f);
    // A screen of zero width would otherwise divide by zero.
    if (scale <= 0.f) return DEFAULT_SPACING;
    return static_cast<float>(extra) * 0.53f / static_cast<float>(childCount) / scale + DEFAULT_SPACING;
}

void PreATTContentSizeFitter::OnEnable() {
    // Applies the current screen at once, without waiting for the listener to fire.
    SetSpacing(Core::OrientationManager::CurrentOrientation(), Core::OrientationManager::ScreenSize());
    Core::OrientationManager::AddPersistentListener(ENGINE_CALLBACK(this, PreATTContentSizeFitter, SetSpacing));
}

void PreATTContentSizeFitter::OnDisable() {
    Core::OrientationManager::RemovePersistentListener(ENGINE_CALLBACK(this, PreATTContentSizeFitter, SetSpacing));
}

void PreATTContentSizeFitter::SetSpacing(Engine::ScreenOrientation, Engine::Vector2 screenSize) {
    auto* layout = GetComponent<Engine::VerticalLayoutGroup>();
    if (!layout) return;
    // Children are counted on each call, so ones added later take part from the next change on.
    layout->SetSpacing(Spacing(screenSize, GetGameObject()->ChildCount()));
}

}  // namespace Kovrin::Tamber::Privacy
