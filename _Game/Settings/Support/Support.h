#pragma once
// The support topics: four topic buttons (stuck on a level, report a bug, I have an idea, other) before the help
// centre takes over, with the close button in a close overlay inside the safe area. Opened only by the two settings
// popups; its close button leads back to the settings popup it came from.
//
// ViewController::OpenView(source, playTintFade) stores both and opens the popup forced at priority 0. Its build
// clears the closing flag, lists Support in the popup registry, hands the source to the view and plays the open fade,
// follows the four topics and opens the close overlay (not forced, priority 0) with its fade. A topic hands the body
// "<localised topic text>\n\n[Level: <progress>]" and the extra lines "L:" <progress> and "R:" <topic tag> to the help
// centre, where <progress> is the SDK's progress count; the popup stays open. Closing (the overlay's button or the
// back key through it) re-opens the settings popup of the source without tint fade ("MainMenu" or "Gameplay"), then
// closes this popup with its fades (the overlay first). When the popup starts closing it unfollows, closes the overlay
// unless it is fading out, and unlists Support. The home interface's gate is not touched.
//
// The view's scrim takes the popup scrim colour when opened from the home screen and its gameplay map when opened
// from a level; titles, icon and topic buttons are themed per meta place (at creation, on SetSource and on every
// place change). Main thread.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Tamber/HelpCenter/MailInfo.h"
#include "_Game/AnimationConstants/SettingsAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Settings/Base/CloseOverlay.h"
#include "_Game/Settings/Base/PopupFade.h"
#include "_Game/SettingsContracts/SettingsContracts.h"

namespace Lexaline::Settings::Support {

namespace SafeArea {

class IView : public virtual Base::ICloseOverlayView {};

class View : public Base::CloseOverlayViewWith<AnimationConstants::SettingsAnimationConstants>, public IView {
public:
    explicit View(Fields fields)
        : CloseOverlayViewWith<AnimationConstants::SettingsAnimationConstants>(std::move(fields),
                                                                               Core::PopupNames::Support) {}
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Base::CloseOverlayController<IView> {};

}  // namespace SafeArea

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& StuckOnLevelClicked() = 0;
    virtual Engine::Notification<>& ReportBugClicked() = 0;
    virtual Engine::Notification<>& HaveIdeaClicked() = 0;
    virtual Engine::Notification<>& OtherSupportClicked() = 0;
    virtual void SetSource(SupportSource source) = 0;
    virtual void PlayOpenFade(bool playTintFade) = 0;
    virtual void PlayCloseFade(bool playTintFade, std::function<void()> onComplete) = 0;
};

class View : public Engine::Component, public IView {
public:
    struct Fields {
        Engine::CanvasGroup* tintCanvasGroup = nullptr;
        Engine::CanvasGroup* contentCanvasGroup = nullptr;
        Engine::Image* overlayImage = nullptr;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* subtitleText = nullptr;
        Engine::Graphic* mailIconImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> textColor;
        std::vector<Engine::Image*> buttonImages;
        std::vector<BetterComponents::MyText*> buttonTexts;
        std::shared_ptr<Art::PlaceIndexColorDict> buttonBaseColors;
        std::shared_ptr<Art::PlaceIndexColorDict> buttonTextColors;
        std::shared_ptr<Art::PlaceIndexColorDict> gameplayTintColors;
        BetterComponents::MyButton* stuckOnLevelButton = nullptr;
        BetterComponents::MyButton* reportBugButton = nullptr;
        BetterComponents::MyButton* haveIdeaButton = nullptr;
        BetterComponents::MyButton* otherSupportButton = nullptr;
    };

    explicit View(Fields fields) : _fields(std::move(fields)) {}

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    Engine::Notification<>& StuckOnLevelClicked() override { return _stuck; }
    Engine::Notification<>& ReportBugClicked() override { return _bug; }
    Engine::Notification<>& HaveIdeaClicked() override { return _idea; }
    Engine::Notification<>& OtherSupportClicked() override { return _other; }
    void SetSource(SupportSource source) override;
    void PlayOpenFade(bool playTintFade) override;
    void PlayCloseFade(bool playTintFade, std::function<void()> onComplete) override;

    // The four topic buttons in the order stuck, bug, idea, other.
    std::array<BetterComponents::MyButton*, 4> TopicButtons() const {
        return {_fields.stuckOnLevelButton, _fields.reportBugButton, _fields.haveIdeaButton, _fields.otherSupportButton};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyMeta();
    void RaiseStuck() { _stuck.Invoke(); }
    void RaiseBug() { _bug.Invoke(); }
    void RaiseIdea() { _idea.Invoke(); }
    void RaiseOther() { _other.Invoke(); }

    Fields _fields;
    AnimationConstants::SettingsAnimationConstants* _animationConstants = nullptr;
    SupportSource _source = SupportSource::MainMenu;
    Base::PopupFade _fade;
    Engine::Notification<> _stuck, _bug, _idea, _other;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>, public ISupportViewer {
    using Controller = Kovrin::Quillon::View::ViewController<IView>;

public:
    static constexpr const char* KEY_BODY_STUCK = "lexaline_settings_support_body_stuck";
    static constexpr const char* KEY_BODY_BUG = "lexaline_settings_support_body_bug";
    static constexpr const char* KEY_BODY_IDEA = "lexaline_settings_support_body_idea";
    static constexpr const char* KEY_BODY_OTHER = "lexaline_settings_support_body_other";
    static constexpr const char* TAG_STUCK_ON_LEVEL = "stuck_on_level";
    static constexpr const char* TAG_REPORT_BUG = "report_bug";
    static constexpr const char* TAG_HAVE_IDEA = "have_idea";
    static constexpr const char* TAG_OTHER_SUPPORT = "other_support";

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_safeAreaViewController);
        Controller::Resolve(in);
    }

    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void OpenView(SupportSource source, bool playTintFade) override;
    void Build() override;

    SupportSource Source() const { return _source; }

    // What a topic hands to the help centre: the body and the two tagged lines for a progress count.
    struct Request {
        std::string body;
        std::vector<Kovrin::Tamber::Support::MailInfo> extraInfo;
    };
    static Request ComposeRequest(const std::string& localizedText, int progress, const std::string& tag);

private:
    void OnStuckOnLevelClicked() { SendTopic(KEY_BODY_STUCK, TAG_STUCK_ON_LEVEL); }
    void OnReportBugClicked() { SendTopic(KEY_BODY_BUG, TAG_REPORT_BUG); }
    void OnHaveIdeaClicked() { SendTopic(KEY_BODY_IDEA, TAG_HAVE_IDEA); }
    void OnOtherSupportClicked() { SendTopic(KEY_BODY_OTHER, TAG_OTHER_SUPPORT); }
    void SendTopic(const char* bodyKey, const char* tag);
    void OnCloseClicked();
    void CloseWithFade(bool playTintFade);
    void OnViewClosing();

    SafeArea::ViewController* _safeAreaViewController = nullptr;
    SupportSource _source = SupportSource::MainMenu;
    bool _playTintFadeOnOpen = true;
    Settings::Base::CloseOverlaySlot<SafeArea::IView> _safeArea;
    bool _isClosing = false;
};

}  // namespace Lexaline::Settings::Support
