/*
 * Shows one earned hint reward as a full-screen popup over the home screen. The controller picks
 * the reward from two flags, hides the home interface, opens the view and hands it reason, amount
 * and background switch before OnOpen writes the texts and starts the fade. A tap goes from the
 * button through the view to the controller, which asks for the close fade and finishes in
 * OnCloseAnimationEnded. The _listed flag pairs the popup's entry in OpenedPopups with its
 * removal, and the _alive token stops a late fade callback after Dismiss.
 */
#include "_Game/MainMenu/HintReward/HintReward.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::HintReward {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::LocalizationController;
using Core::MainMenuAnimationGate;
using Core::OpenedPopups;
using Core::PopupNames;
using MetaContracts::MetaPlaceData;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.HintReward.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<HintRewardInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.HintReward.HintRewardInstaller", "Lexaline"};
const Engine::TypeRegistrar<HintRewardComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.HintReward.HintRewardComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

const char* BoolText(bool value) { return value ? "True" : "False"; }

void Write(BetterComponents::MyText* label, const std::string& text) {
    if (label) label->SetText(text);
}

void Tint(BetterComponents::MyText* label, Engine::Color color) {
    if (label) label->SetColor(color, 0);
}

}  // namespace

// The number 3 with "hints" gives "3 hints"; with an empty label it gives "3" and no trailing
// space.
std::string AmountText(int amount, const std::string& label) {
    return label.empty() ? std::to_string(amount) : std::to_string(amount) + " " + label;
}

// ---- view ----

void View::Awake() {
    // The colours are those of the place current at this moment. A missing table leaves a part the
    // colour it was built with.
    const int p = MetaPlaceData::CurrentPlaceIndex;
    const Fields& f = _fields;
    const auto& headline = f.titleDescriptionColors ? f.titleDescriptionColors : f.primaryTextColors;
    if (headline) {
        Tint(f.title, (*headline)[p]);
        Tint(f.description, (*headline)[p]);
    }
    const auto& bodyTable = MetaPlaceData::IsPlaceholder ? f.placeholderTextColors : f.primaryTextColors;
    // Stays empty when the chosen table is missing; the tap line then changes colour only if it
    // has a table of its own.
    std::optional<Engine::Color> body;
    if (bodyTable) body = (*bodyTable)[p];
    if (body) {
        Tint(f.hintLabel, *body);
        Tint(f.hintAmount, *body);
    }
    if (f.claimButtonTextColors) {
        Tint(f.tapToContinue, (*f.claimButtonTextColors)[p]);
    } else if (body) {
        Tint(f.tapToContinue, *body);
    }
    if (f.hintIcon) {
        if (f.hintIconSprites) {
            // A null sprite for this place keeps the icon's present picture, such as the
            // template's dot. White is set either way, so no tint alters it.
            if (Engine::SpritePtr sprite = (*f.hintIconSprites)[p]) f.hintIcon->SetSprite(sprite);
        }
        f.hintIcon->SetColor(Engine::Color::White());
    }
    if (f.hintBadge && f.hintBadgeColors) f.hintBadge->SetColor((*f.hintBadgeColors)[p]);
    if (f.claimButtonBase && f.claimButtonBackgroundColors) f.claimButtonBase->SetColor((*f.claimButtonBackgroundColors)[p]);
    // Must be taken before OnOpen sets the alpha to 0, as the fade-in returns to this value; the
    // template's background gives 0.82.
    if (f.background) _backgroundTargetAlpha = f.background->GetColor().a;
    // _listening keeps a second pass from adding the handler twice and tells OnDestroy whether
    // there is one to remove.
    if (f.fullScreenButton && !_listening) {
        f.fullScreenButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseTap));
        _listening = true;
    }
}

void View::OnDestroy() {
    StopTweens();
    if (_listening && _fields.fullScreenButton) _fields.fullScreenButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseTap));
    _listening = false;
}

void View::StopTweens() {
    _foregroundTween.Kill();
    _backgroundTween.Kill();
}

// The milestone accent is the claim button's background colour. It replaces what Awake put on
// title, description and amount, so this must run after Awake. For another reason only the stored
// value changes.
void View::SetReason(HintRewardReason reason) {
    _reason = reason;
    if (reason != HintRewardReason::D6Milestone || !_fields.claimButtonBackgroundColors) return;
    const Engine::Color accent = (*_fields.claimButtonBackgroundColors)[MetaPlaceData::CurrentPlaceIndex];
    Tint(_fields.title, accent);
    Tint(_fields.description, accent);
    Tint(_fields.hintAmount, accent);
}

void View::SetHintAmount(int amount) {
    _hintAmount = amount;
    WriteAmount();
}

// The noun is looked up by the count, so its form can differ between, say, 1 and 5.
void View::WriteAmount() {
    Write(_fields.hintAmount,
          AmountText(_hintAmount, LocalizationController::CountNoun(_hintAmount, "lexaline_count_hint_")));
}

// Only reads the reason, amount and background switch, so all three must be set before this call.
void View::OnOpen() {
    const bool tutorial = _reason == HintRewardReason::TutorialComplete;
    Write(_fields.title, LocalizationController::GetLocalizedText(tutorial ? TitleTutorialKey : TitleD6Key));
    Write(_fields.description,
          LocalizationController::GetLocalizedText(tutorial ? DescriptionTutorialKey : DescriptionD6Key));
    Write(_fields.hintLabel, LocalizationController::GetLocalizedText(HintLabelKey));
    WriteAmount();
    Write(_fields.tapToContinue, LocalizationController::GetLocalizedText(TapToContinueKey));

    StopTweens();
    // Without injected constants the fade waits 0.1 s and lasts 0.3 s, so the popup is fully shown
    // 0.4 s after opening.
    const float duration = _animationConstants ? _animationConstants->FadeInDuration() : 0.3f;
    const float delay = _animationConstants ? _animationConstants->FadeInDelay() : 0.1f;
    if (_fields.foreground) {
        // Set here and not left to the tween, which waits for its delay; until then the content
        // would stand at its old alpha.
        _fields.foreground->SetAlpha(0);
        _foregroundTween = Engine::TweenAlpha(_fields.foreground, 1, duration).SetDelay(delay).SetEase(Engine::Ease::OutQuad);
    }
    if (_fields.background) {
        if (!_isBackgroundEnabled) {
            _fields.background->SetEnabled(false);
        } else {
            _fields.background->SetEnabled(true);
            Engine::Color c = _fields.background->GetColor();
            c.a = 0;
            _fields.background->SetColor(c);
            _backgroundTween = Engine::TweenAlpha(_fields.background, _backgroundTargetAlpha, duration)
                                   .SetDelay(delay)
                                   .SetEase(Engine::Ease::OutQuad);
        }
    }
}

// Both parts fade from their current alpha, so a tap during the fade-in causes no jump. Only the
// foreground tween reports the end; the background's carries no callback.
void View::PlayCloseAnimation(Engine::Callback<void()> onComplete) {
    StopTweens();
    const float duration = _animationConstants ? _animationConstants->FadeOutDuration() : 0.25f;
    if (_fields.background) {
        _backgroundTween = Engine::TweenAlpha(_fields.background, 0, duration).SetEase(Engine::Ease::InQuad);
    }
    // There is no tween to wait for, so the callback runs before this method returns and the popup
    // still closes.
    if (!_fields.foreground) {
        if (onComplete) onComplete();
        return;
    }
    _foregroundTween = Engine::TweenAlpha(_fields.foreground, 0, duration)
                           .SetEase(Engine::Ease::InQuad)
                           .OnComplete([onComplete] {
                               if (onComplete) onComplete();
                           });
}

// ---- controller ----

ViewController::~ViewController() { _alive.reset(); }

// Each branch reads the amount, opens the popup and then clears its flag, so the amount is asked
// for while the flag still stands. A tutorial player who holds 7 hints sees 7.
void ViewController::Initialize() {
    if (!_hintData) {
        Engine::Debug::LogError("[HintReward] Initialize failed - _hintData is null");
        return;
    }
    const bool d6 = _hintData->ShouldShowD6HintReward();
    const bool tutorial = _hintData->ShouldShowHintTutorialReward();
    Engine::Debug::Log(std::string("[HintReward] Initialize - D6Flag: ") + BoolText(d6) +
                       ", TutorialFlag: " + BoolText(tutorial));
    if (d6) {
        const int amount = _hintData->D6HintRewardAmount();
        Engine::Debug::Log("[HintReward] Opening D6 reward with amount: " + std::to_string(amount));
        OpenWithHintAmount(amount, HintRewardReason::D6Milestone);
        _hintData->ClearD6HintRewardFlag();
    } else if (tutorial) {
        const int amount = _hintData->HintAmount();
        Engine::Debug::Log("[HintReward] Opening Tutorial reward with amount: " + std::to_string(amount));
        OpenWithHintAmount(amount, HintRewardReason::TutorialComplete);
        _hintData->ClearHintTutorialRewardFlag();
    } else {
        Engine::Debug::Log("[HintReward] No reward to show - skipping");
    }
}

// Dropping _alive turns a close fade that is still running into a no-op, so OnCloseAnimationEnded
// will not run and the popup has to be unlisted here. Exceptions from these steps are swallowed so
// that teardown can go on.
void ViewController::Dismiss() {
    UI::HomeRowController<IView>::Dismiss();
    try {
        _alive.reset();
        if (_listed) {
            _listed = false;
            OpenedPopups::PopupClosed(PopupNames::HintReward);
        }
    } catch (...) {
    }
}

void ViewController::OpenWithHintAmount(int hintAmount, HintRewardReason reason) {
    _shouldShowUiOnClose = true;
    // Raised before the event goes out: a home part that starts later has missed the event and can
    // still read from the gate that it must be hidden.
    MainMenuAnimationGate::SetIsUiHidden(true);
    GlobalSignals::MainMenu::HideMainMenuUi hide;
    hide.Duration = _animationConstants->UiHideDuration();
    SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::HideMainMenuUi>(this, hide);
    Open(true, 0);
    // OnOpen comes last because it uses the values set just before it. A missing provider counts
    // as no placeholder, so the background stays on.
    if (IView* shown = view()) {
        shown->SetReason(reason);
        shown->SetHintAmount(hintAmount);
        shown->SetBackgroundEnabled(!(_metaPlaceProvider && _metaPlaceProvider->IsPlaceholderActive()));
        shown->OnOpen();
    }
}

// OnViewClosing removes both handlers added here, so a reopened popup does not answer one tap
// twice. The listing has its own end, in OnCloseAnimationEnded or Dismiss.
void ViewController::Build() {
    if (IView* shown = view()) shown->OnTapToContinue().Add(ENGINE_CALLBACK(this, ViewController, OnTapToContinue));
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (!_listed) {
        _listed = true;
        OpenedPopups::PopupOpened(PopupNames::HintReward, OpenedPopups::ObjectOf(view()));
    }
}

void ViewController::OnViewClosing() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (IView* shown = view()) shown->OnTapToContinue().Remove(ENGINE_CALLBACK(this, ViewController, OnTapToContinue));
}

void ViewController::OnTapToContinue() {
    IView* shown = view();
    if (!shown) return;
    // The callback holds a raw this, so it checks the token first; without that, a fade could end
    // on a controller that no longer exists.
    std::weak_ptr<const int> alive = _alive;
    shown->PlayCloseAnimation(Engine::Callback<void()>::Lambda(
        [this, alive] {
            if (!alive.expired()) OnCloseAnimationEnded();
        },
        "HintRewardCloseEnded"));
}

// The order matters. The popup is unlisted before HintRewardClosed is sent, so listeners already
// find it gone. The daily gift is checked after the event, so a gift opened in answer to it is
// seen and the home interface stays hidden.
void ViewController::OnCloseAnimationEnded() {
    if (isOpen()) Close();
    if (_listed) {
        _listed = false;
        OpenedPopups::PopupClosed(PopupNames::HintReward);
    }
    SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::HintRewardClosed>(this, GlobalSignals::MainMenu::HintRewardClosed{});
    // ShowUi stands last so that it is not called while the gift is open; its result decides
    // whether the show event is sent.
    if (_shouldShowUiOnClose && !OpenedPopups::IsPopupOpened(PopupNames::DailyGift) &&
        MainMenuAnimationGate::ShowUi(nullptr)) {
        GlobalSignals::MainMenu::ShowMainMenuUi show;
        show.Duration = _animationConstants->UiShowDuration();
        SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::ShowMainMenuUi>(this, show);
    }
    _shouldShowUiOnClose = false;
}

// ---- the template ----

Engine::TemplatePtr HintRewardViewTemplate() {
    // The labels are built empty because OnOpen writes their texts; f collects the parts and is
    // moved into the View once complete.
    return Engine::MakeTemplate("HintRewardView", [](Engine::GameObject* parent) {
        namespace T = Templates;
        Engine::RectTransform* root = T::Stretched("HintRewardView", parent);
        Engine::GameObject* object = root->GetGameObject();
        View::Fields f;
        f.background = T::Picture(T::Stretched("Background", object)->GetGameObject(), Engine::Color(0.05f, 0.07f, 0.16f, 0.82f));
        // The whole dimmed backdrop is the button: it must take the pointer hits that plain pictures let through.
        f.background->SetRaycastTarget(true);
        f.fullScreenButton = T::GameButton(f.background->GetGameObject());
        Engine::GameObject* front = T::Stretched("Foreground", object)->GetGameObject();
        f.foreground = T::GroupOf(front->AddComponent<Engine::CanvasGroup>());
        // The foreground lies over the background, so it must let pointer hits through, or its
        // parts could keep taps from the button below.
        f.foreground->SetBlocksRaycasts(false);
        const Engine::Color text = Engine::Color::White();
        f.title = T::Label(T::Anchored("Title", front, {0.5f, 0.5f}, {320, 44}, {0, 170})->GetGameObject(), "", 30,
                           Engine::FontStyle::Bold, text);
        f.description = T::Label(T::Anchored("Description", front, {0.5f, 0.5f}, {320, 60}, {0, 120})->GetGameObject(),
                                 "", 18, Engine::FontStyle::Normal, text);
        Engine::GameObject* icon = T::Anchored("HintIcon", front, {0.5f, 0.5f}, {120, 120}, {0, 10})->GetGameObject();
        f.hintIcon = T::Picture(icon, Engine::Color::White());
        f.hintIcon->SetSprite(Art::ArtData::DotSprite(Engine::Color(1.0f, 0.84f, 0.3f, 1.0f), 128));
        Engine::GameObject* badge = T::Anchored("HintBadge", icon, {1, 0}, {64, 32}, {0, 0})->GetGameObject();
        f.hintBadge = T::RoundedTile(badge, Engine::Color(0.95f, 0.35f, 0.3f, 1), 0.5f);
        f.hintAmount = T::Label(T::Stretched("HintAmount", badge)->GetGameObject(), "", 16, Engine::FontStyle::Bold, text);
        f.hintLabel = T::Label(T::Anchored("HintLabel", front, {0.5f, 0.5f}, {200, 30}, {0, -75})->GetGameObject(), "",
                               18, Engine::FontStyle::Normal, text);
        Engine::GameObject* claim = T::Anchored("TapToContinue", front, {0.5f, 0}, {260, 48}, {0, 90})->GetGameObject();
        f.claimButtonBase = T::RoundedTile(claim, Engine::Color(0.2f, 0.55f, 0.95f, 1), 0.5f);
        f.tapToContinue = T::Label(T::Stretched("Label", claim)->GetGameObject(), "", 18, Engine::FontStyle::Bold, text);
        // Both tables hold the same colour, so with this template the placeholder choice in Awake
        // makes no visible difference.
        f.primaryTextColors = T::OneColorForEveryPlace(text);
        f.placeholderTextColors = T::OneColorForEveryPlace(text);
        f.hintBadgeColors = T::ThemedForEveryPlace(Themes::Role::Accent);
        // The claim button and, for the sixth-day reward, the texts take the place's highlight; the badge its accent.
        f.claimButtonBackgroundColors = T::ThemedForEveryPlace(Themes::Role::Highlight);
        f.claimButtonTextColors = T::ThemedForEveryPlace(Themes::Role::Ink);
        object->AddComponent<View>(std::move(f));
        return object;
    });
}

}  // namespace Lexaline::MainMenu::HintReward
