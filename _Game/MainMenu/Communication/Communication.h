#pragma once
// The home greeting: a title and a subtitle chosen at every home visit by a fixed list of rules, first match wins
// (EvaluateGreeting): levels 1 and 2, the first 9x9 and 12x12 boards entered and completed, streaks of 10, 5 and 3
// levels after the first 12x12 win, 365, 100, 30 and 7 days since the first opening, Sunday, and the part of the day.
// Board and day milestones are remembered in "Default" (shown once per installation); streak and Sunday greetings,
// and every other pair, at most once per run: the run's memory is one CommunicationProcessState, which tests reset.
// A pair already shown in the run is replaced by the keep-playing greeting naming the current level ("<number>").
//
// ViewController::Initialize does nothing at all while the language selection is open; otherwise it follows
// LanguageChanged (texts re-read, no new fade), the admin TestCommunicationText, ShowMainMenuUi / HideMainMenuUi
// (fades) and MetaPlaceChanged (a pending claim communication replaces the greeting, not counted as shown), opens
// the view (forced), and fades it out at once when the home interface is hidden. Main thread.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/CommunicationAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/GlobalSignals/Communication/CommunicationSignals.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::MainMenu::Communication {

using KeyPair = std::pair<std::string, std::string>;

inline constexpr const char* KEY_KEEP_PLAYING_TITLE = "lexaline_comm_keep_playing_title";
inline constexpr const char* KEY_KEEP_PLAYING_SUBTITLE = "lexaline_comm_keep_playing_subtitle";
inline constexpr const char* LEVEL_REPLACEMENT_KEY = "<number>";

// What the rules read, as read when they run.
struct GreetingFacts {
    int level = 1;                 // the current level index
    bool board9x9 = false;         // the current level's board is 9 x 9
    bool board12x12 = false;
    bool first9x9Completed = false;
    bool first12x12Completed = false;
    int streak = 0;                // levels won in this run after the first 12 x 12 win
    int daysSinceFirstOpen = 0;
    bool sunday = false;           // local day, trusted clock
    int hour = 12;                 // local hour, trusted clock
};

// The installation's greeting flags (present or not; written with the value true).
class IGreetingFlags {
public:
    virtual ~IGreetingFlags() = default;
    virtual bool Has(const std::string& key) const = 0;
    virtual void Write(const std::string& key) = 0;
};

// The flags in the persistent-data domain "Default".
class StoredGreetingFlags : public IGreetingFlags {
public:
    bool Has(const std::string& key) const override;
    void Write(const std::string& key) override;
};

// The greeting memory of one run of the app, across home visits.
struct CommunicationProcessState {
    std::set<std::string> shownKeyPairsThisSession;
    bool sundayMessageShownThisSession = false;
    bool streak3ShownThisSession = false;
    bool streak5ShownThisSession = false;
    bool streak10ShownThisSession = false;

    static CommunicationProcessState& Instance();
    static void ResetForTesting() { Instance() = CommunicationProcessState{}; }
};

// The pair of the first matching rule; rules that match write their flag or set their run flag on the way.
KeyPair EvaluateGreeting(const GreetingFacts& facts, IGreetingFlags& flags, CommunicationProcessState& state);
// The part-of-day pair of a local hour.
KeyPair TimeOfDayGreeting(int hour);

class IView {
public:
    virtual ~IView() = default;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetSubtitle(const std::string& text) = 0;
    virtual void OnOpen() = 0;
    virtual void SetTextAndAnimate(const std::string& title, const std::string& subtitle) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
};

class View : public Engine::Component, public IView {
public:
    struct Fields {
        std::shared_ptr<Art::PlaceIndexColorDict> titleSubtitleColors;
        float placeholderTitleOffsetY = 0;
        float placeholderSubtitleOffsetY = 0;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* subtitleText = nullptr;
        Engine::RectTransform* titleContainer = nullptr;
        Engine::RectTransform* subtitleContainer = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    void SetTitle(const std::string& text) override;
    void SetSubtitle(const std::string& text) override;
    void OnOpen() override;
    void SetTextAndAnimate(const std::string& title, const std::string& subtitle) override;
    void FadeOut(float duration) override;
    void FadeIn(float duration) override;

    BetterComponents::MyText* Title() const { return _fields.titleText; }
    BetterComponents::MyText* Subtitle() const { return _fields.subtitleText; }
    float TitleAlpha() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyChangeableView();
    void OnPlaceChanged();
    void UpdatePlaceholderOffset();
    void RevertPlaceholderOffset();
    void KillFades();

    Fields _fields;
    AnimationConstants::CommunicationAnimationConstants* _animationConstants = nullptr;
    Engine::Tween _titleFadeTween, _subtitleFadeTween;
    float _originalTitleY = 0, _originalSubtitleY = 0;
    bool _placeholderOffsetApplied = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible,
                       public Utilities::ISafeAreaTopLimited {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_levelDataProvider);
        in(_levelSetDataProvider);
        in(_playerLevelDataProvider);
        in(_metaPlaceProvider);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    // The rules' inputs now.
    GreetingFacts ReadFacts() const;
    std::string GetLocalizedSubtitle(const std::string& key) const;
    const std::string& CurrentTitleKey() const { return _currentTitleKey; }
    const std::string& CurrentSubtitleKey() const { return _currentSubtitleKey; }

private:
    void EvaluateConditionAndSetText();
    void ShowKeepPlayingFallback();
    void OnLanguageChanged();
    void OnMetaPlaceChanged();
    void OnTestCommunicationText(GlobalSignals::Communication::TestCommunicationText& signal);
    void OnShowMainMenuUi(GlobalSignals::MainMenu::ShowMainMenuUi& signal);
    void OnHideMainMenuUi(GlobalSignals::MainMenu::HideMainMenuUi& signal);

    Levels::ILevelDataProvider* _levelDataProvider = nullptr;
    Levels::ILevelSetDataProvider* _levelSetDataProvider = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    std::string _currentTitleKey, _currentSubtitleKey;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _language, _test, _show, _hide, _place;
};

class CommunicationInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class CommunicationComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    CommunicationComponentInstaller() = default;
    explicit CommunicationComponentInstaller(Engine::TemplatePtr view) : _view(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view;
};

Engine::TemplatePtr CommunicationViewTemplate();

}  // namespace Lexaline::MainMenu::Communication
