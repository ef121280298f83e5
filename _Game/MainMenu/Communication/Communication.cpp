/*
 * Picks the home greeting, shows it in two fading lines and builds the template for them. Build
 * collects a GreetingFacts snapshot and passes it to EvaluateGreeting, which returns a pair of
 * localization keys and records the match in stored flags or in the run's
 * CommunicationProcessState. The controller then checks the pair against those already shown in
 * the run, turns the keys into text and hands them to the view through IView. It keeps the current
 * keys, not the texts, so a language change can read them again. The view owns both fade tweens
 * and the placeholder offset, which OnOpen brings up to date before the lines fade in.
 */
#include "_Game/MainMenu/Communication/Communication.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/UserData/SessionTracker.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/DateUtilities/ServerDateUtility.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::MainMenu::Communication {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Signals = GlobalSignals;

// The registrars work through their constructors at static initialization, so nothing refers to
// these constants by name.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.Communication.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CommunicationInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.Communication.CommunicationInstaller", "Lexaline"};
const Engine::TypeRegistrar<CommunicationComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.Communication.CommunicationComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// Keys("streak_10") gives "lexaline_comm_streak_10_title" and "lexaline_comm_streak_10_subtitle".
// Renaming a stem therefore changes which localized texts are looked up.
KeyPair Keys(const std::string& stem) { return {"lexaline_comm_" + stem + "_title", "lexaline_comm_" + stem + "_subtitle"}; }

// A milestone shown once per installation: its condition, the flag it checks and writes, its key stem.
struct StoredMilestone {
    // Null marks a completion row, whose test EvaluateGreeting makes itself from the row before
    // it.
    bool (*condition)(const GreetingFacts&);
    // This name is the storage key on the device: under a new name Has finds nothing, and players
    // who have seen the milestone would get it again.
    const char* flag;
    const char* stem;
};

// A greeting shown at most once per run: its threshold on the streak and its run flag.
struct StreakMilestone {
    int streak;
    // A pointer to member, so that each table row can name its own bool in the state passed to
    // EvaluateGreeting.
    bool CommunicationProcessState::*shown;
    const char* stem;
};

}  // namespace

bool StoredGreetingFlags::Has(const std::string& key) const { return Core::PersistentDataService::DataExists(key); }

void StoredGreetingFlags::Write(const std::string& key) { Core::PersistentDataService::SaveData(key, true); }

// Created at the first call and kept until the process ends, so it outlives the controllers and
// views of single home visits.
CommunicationProcessState& CommunicationProcessState::Instance() {
    static CommunicationProcessState state;
    return state;
}

// Keeps no record of its own, so the same hour gives the same pair each time; the controller
// notices the repeat.
KeyPair TimeOfDayGreeting(int hour) {
    switch (Core::DateFunctions::GetDayTimeSegment(hour)) {
        case 0: return Keys("morning");
        case 1: return Keys("noon");
        case 2: return Keys("evening");
        default: return Keys("night");
    }
}

// Not a plain query: a match is recorded before it is returned, so a result the caller drops is
// still used up. The order of the blocks is the priority. Levels 1 and 2 return before any other
// rule is looked at, which leaves the later milestones unspent for a later visit.
KeyPair EvaluateGreeting(const GreetingFacts& facts, IGreetingFlags& flags, CommunicationProcessState& state) {
    if (facts.level == 2) return Keys("continue_from_level");
    if (facts.level == 1) {
        flags.Write("level_2_message_shown");
        return Keys("level_2");
    }
    // Board milestones: the entry needs the board on screen, the completion needs the entry flag.
    const StoredMilestone boards[] = {
        {[](const GreetingFacts& f) { return f.board9x9; }, "first_9x9_entered", "first_9x9_enter"},
        {nullptr, "first_9x9_complete_message_shown", "first_9x9_complete"},
        {[](const GreetingFacts& f) { return f.board12x12; }, "first_12x12_entered", "first_12x12_enter"},
        {nullptr, "first_12x12_complete_message_shown", "first_12x12_complete"},
    };
    // A row whose flag is already set does not end the search. With "first_9x9_entered" stored and
    // a 9x9 board still current, row 0 matches but is passed over, and row 1 is tried next.
    for (std::size_t i = 0; i < std::size(boards); ++i) {
        const StoredMilestone& rule = boards[i];
        bool matches;
        if (rule.condition) {
            matches = rule.condition(facts);
        } else {
            // Tied to the table's order: row 1 is the 9x9 completion, row 3 the 12x12 one, and
            // each reads the flag of the entry row directly above it. Inserting or moving rows
            // means changing this index test as well.
            const bool completed = i == 1 ? facts.first9x9Completed : facts.first12x12Completed;
            matches = flags.Has(boards[i - 1].flag) && completed;
        }
        if (matches && !flags.Has(rule.flag)) {
            flags.Write(rule.flag);
            return Keys(rule.stem);
        }
    }
    // Highest threshold first, as a long streak also satisfies the lower ones. A match marks its
    // own flag only: if no earlier rule matches, a streak of 12 gives streak_10, then streak_5 and
    // streak_3 at the next two evaluations.
    const StreakMilestone streaks[] = {{10, &CommunicationProcessState::streak10ShownThisSession, "streak_10"},
                                       {5, &CommunicationProcessState::streak5ShownThisSession, "streak_5"},
                                       {3, &CommunicationProcessState::streak3ShownThisSession, "streak_3"}};
    for (const StreakMilestone& rule : streaks) {
        if (facts.streak >= rule.streak && !(state.*rule.shown)) {
            state.*rule.shown = true;
            return Keys(rule.stem);
        }
    }
    // Also highest first, with one flag per threshold. At 120 days with nothing stored, 365 fails
    // and 100 matches, writing "100_days_message_shown"; later evaluations can still reach 30_days
    // and 7_days.
    const std::pair<int, const char*> days[] = {{365, "1_year"}, {100, "100_days"}, {30, "30_days"}, {7, "7_days"}};
    for (const auto& [threshold, stem] : days) {
        const std::string flag = std::string(stem) + "_message_shown";
        if (facts.daysSinceFirstOpen >= threshold && !flags.Has(flag)) {
            flags.Write(flag);
            return Keys(stem);
        }
    }
    // Once this has been shown, later evaluations on the same Sunday fall through to the part of
    // the day.
    if (facts.sunday && !state.sundayMessageShownThisSession) {
        state.sundayMessageShownThisSession = true;
        return Keys("sunday");
    }
    return TimeOfDayGreeting(facts.hour);
}

// ---- view ----

void View::Awake() {
    // Painted here for the current place, since the event below reports only later changes.
    ApplyChangeableView();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, OnPlaceChanged));
}

// The place event is static and outlives the view, so the callback has to be removed before the
// view is gone. The fades are killed for the same reason: they act on the view's canvas groups.
void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, OnPlaceChanged));
    KillFades();
}

void View::ApplyChangeableView() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.titleText, _fields.titleSubtitleColors, place);
    Templates::Paint(_fields.subtitleText, _fields.titleSubtitleColors, place);
}

// Leaving the placeholder place moves the lines back at once. Entering it changes only the colours
// here; the offset waits for the next OnOpen.
void View::OnPlaceChanged() {
    ApplyChangeableView();
    if (!MetaContracts::MetaPlaceData::IsPlaceholder && _placeholderOffsetApplied) RevertPlaceholderOffset();
}

void View::SetTitle(const std::string& text) {
    if (_fields.titleText) _fields.titleText->SetText(text);
}

void View::SetSubtitle(const std::string& text) {
    if (_fields.subtitleText) _fields.subtitleText->SetText(text);
}

void View::SetTextAndAnimate(const std::string& title, const std::string& subtitle) {
    SetTitle(title);
    SetSubtitle(subtitle);
    OnOpen();
}

// The applied flag keeps repeated opens from adding up. With an offset of -20, a subtitle at -44
// moves to -64; without the flag the next open would take -64 as the original and move it to -84.
void View::UpdatePlaceholderOffset() {
    if (MetaContracts::MetaPlaceData::IsPlaceholder && !_placeholderOffsetApplied) {
        if (_fields.titleContainer) {
            _originalTitleY = _fields.titleContainer->AnchoredPosition().y;
            _fields.titleContainer->SetAnchoredPositionY(_originalTitleY + _fields.placeholderTitleOffsetY);
        }
        if (_fields.subtitleContainer) {
            _originalSubtitleY = _fields.subtitleContainer->AnchoredPosition().y;
            _fields.subtitleContainer->SetAnchoredPositionY(_originalSubtitleY + _fields.placeholderSubtitleOffsetY);
        }
        _placeholderOffsetApplied = true;
    } else if (!MetaContracts::MetaPlaceData::IsPlaceholder && _placeholderOffsetApplied) {
        RevertPlaceholderOffset();
    }
}

void View::RevertPlaceholderOffset() {
    if (_fields.titleContainer) _fields.titleContainer->SetAnchoredPositionY(_originalTitleY);
    if (_fields.subtitleContainer) _fields.subtitleContainer->SetAnchoredPositionY(_originalSubtitleY);
    _placeholderOffsetApplied = false;
}

// The offset comes first so that the lines fade in where they will stay. The animation constants
// are dereferenced without a check, so Resolve must have run before.
void View::OnOpen() {
    UpdatePlaceholderOffset();
    Templates::PlayLineFadeIns(Templates::GroupOf(_fields.titleText), Templates::GroupOf(_fields.subtitleText),
                               *_animationConstants, _titleFadeTween, _subtitleFadeTween);
}

void View::KillFades() {
    _titleFadeTween.Kill();
    _subtitleFadeTween.Kill();
}

// Running fades are killed first, or an earlier fade-in would go on writing alpha against this
// one. Each new tween is stored through its pointer into the member, where the next KillFades
// finds it. A duration of zero or less sets the alpha at once, with no tween.
void View::FadeOut(float duration) {
    KillFades();
    Engine::CanvasGroup* title = Templates::GroupOf(_fields.titleText);
    Engine::CanvasGroup* subtitle = Templates::GroupOf(_fields.subtitleText);
    for (auto [group, tween] : {std::pair{title, &_titleFadeTween}, std::pair{subtitle, &_subtitleFadeTween}}) {
        if (!group) continue;
        if (duration > 0) {
            *tween = Engine::TweenAlpha(group, 0, duration);
        } else {
            group->SetAlpha(0);
        }
    }
}

void View::FadeIn(float duration) {
    KillFades();
    Engine::CanvasGroup* title = Templates::GroupOf(_fields.titleText);
    Engine::CanvasGroup* subtitle = Templates::GroupOf(_fields.subtitleText);
    for (auto [group, tween] : {std::pair{title, &_titleFadeTween}, std::pair{subtitle, &_subtitleFadeTween}}) {
        if (!group) continue;
        if (duration > 0) {
            *tween = Engine::TweenAlpha(group, 1, duration);
        } else {
            group->SetAlpha(1);
        }
    }
}

// A title without a canvas group cannot be faded, so it counts as fully visible.
float View::TitleAlpha() const {
    Engine::CanvasGroup* group = Templates::GroupOf(_fields.titleText);
    return group ? group->Alpha() : 1.0f;
}

// ---- controller ----

void ViewController::Initialize() {
    // Returning before the follows also means that no rule runs, so no once-only greeting is spent
    // behind the popup.
    if (Core::OpenedPopups::IsPopupOpened(Core::PopupNames::LanguageSelection)) return;
    _language = SL::ScopedFollow::Event<Signals::Setting::LanguageChanged>(
        this, ENGINE_CALLBACK(this, ViewController, OnLanguageChanged), 0);
    _test = SL::ScopedFollow::Event<Signals::Communication::TestCommunicationText>(
        this, ENGINE_CALLBACK(this, ViewController, OnTestCommunicationText), 0);
    _show = SL::ScopedFollow::Event<Signals::MainMenu::ShowMainMenuUi>(
        this, ENGINE_CALLBACK(this, ViewController, OnShowMainMenuUi), 0);
    _hide = SL::ScopedFollow::Event<Signals::MainMenu::HideMainMenuUi>(
        this, ENGINE_CALLBACK(this, ViewController, OnHideMainMenuUi), 0);
    _place = SL::ScopedFollow::Event<Signals::Meta::MetaPlaceChanged>(
        this, ENGINE_CALLBACK(this, ViewController, OnMetaPlaceChanged), 0);
    Open(true, 0);
    // Has to follow Open: OnOpen starts fade-ins, and FadeOut(0) kills them and sets both lines to
    // alpha 0.
    if (Core::MainMenuAnimationGate::IsUiHidden()) {
        if (IView* shown = view()) shown->FadeOut(0);
    }
}

// Each build runs the rules again and may write flags.
void ViewController::Build() {
    EvaluateConditionAndSetText();
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, view());
}

void ViewController::Dismiss() {
    try {
        _language.Reset();
        _test.Reset();
        _show.Reset();
        _hide.Reset();
        _place.Reset();
    } catch (...) {
    }
}

GreetingFacts ViewController::ReadFacts() const {
    GreetingFacts facts;
    facts.level = _playerLevelDataProvider->CurrentLevelIndex();
    // Board sizes are looked up only for levels within the set. Past the last level both board
    // facts stay false, so no entry greeting can match, while the completion facts are still read.
    if (facts.level <= _levelSetDataProvider->GetMaximumLevelIndex()) {
        const Levels::BoardSize board = _levelDataProvider->GetBoardDimension(facts.level);
        facts.board9x9 = board.rows == 9 && board.columns == 9;
        facts.board12x12 = board.rows == 12 && board.columns == 12;
    }
    facts.first9x9Completed = _playerLevelDataProvider->First9x9Completed();
    facts.first12x12Completed = _playerLevelDataProvider->First12x12Completed();
    facts.streak = _playerLevelDataProvider->LevelStreakAfter12x12();
    facts.daysSinceFirstOpen = Kovrin::Tamber::Core::SessionTracker::DaysSinceFirstOpen();
    facts.sunday = Core::ServerDateUtility::LocalDayOfWeek() == Engine::DayOfWeek::Sunday;
    facts.hour = Core::ServerDateUtility::LocalHour();
    return facts;
}

// Only the keep-playing subtitle has its placeholder filled; any other key returns its text
// unchanged, so callers may pass whichever key is current.
std::string ViewController::GetLocalizedSubtitle(const std::string& key) const {
    std::string text = Core::LocalizationController::GetLocalizedText(key);
    if (key != KEY_KEEP_PLAYING_SUBTITLE) return text;
    const std::string number = std::to_string(_playerLevelDataProvider->CurrentLevelIndex());
    const std::string placeholder = LEVEL_REPLACEMENT_KEY;
    // The search resumes after the inserted number. For "Level <number>!" at level 57 the match is
    // at 6, the text becomes "Level 57!" and the search goes on from 8.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size())) {
        text.replace(at, placeholder.size(), number);
    }
    return text;
}

void ViewController::EvaluateConditionAndSetText() {
    IView* shown = view();
    // Checked before the rules run, since EvaluateGreeting would otherwise use up a milestone that
    // nobody sees.
    if (!shown) return;
    StoredGreetingFlags flags;
    CommunicationProcessState& state = CommunicationProcessState::Instance();
    const auto [title, subtitle] = EvaluateGreeting(ReadFacts(), flags, state);
    const std::string key = title + "|" + subtitle;
    // The rules for levels 1 and 2 and for the part of the day match again at every call, so this
    // set is what limits them to once per run. A second morning visit at level 40 finds the
    // morning pair here and shows the keep-playing text with 40 instead.
    const bool fresh = !state.shownKeyPairsThisSession.contains(key);
    Utilities::MyLog::Log(std::string("Communication View - Showing text: ") + (fresh ? "True" : "False") + " | " + key);
    if (!fresh) {
        ShowKeepPlayingFallback();
        return;
    }
    state.shownKeyPairsThisSession.insert(key);
    _currentTitleKey = title;
    _currentSubtitleKey = subtitle;
    shown->SetTitle(Core::LocalizationController::GetLocalizedText(title));
    shown->SetSubtitle(Core::LocalizationController::GetLocalizedText(subtitle));
    shown->OnOpen();
}

// The fallback pair is not added to the shown set, so it can appear at any number of visits in a
// run.
void ViewController::ShowKeepPlayingFallback() {
    _currentTitleKey = KEY_KEEP_PLAYING_TITLE;
    _currentSubtitleKey = KEY_KEEP_PLAYING_SUBTITLE;
    IView* shown = view();
    if (!shown) return;
    shown->SetTitle(Core::LocalizationController::GetLocalizedText(_currentTitleKey));
    shown->SetSubtitle(GetLocalizedSubtitle(_currentSubtitleKey));
    shown->OnOpen();
}

void ViewController::OnLanguageChanged() {
    IView* shown = view();
    // Empty keys mean that no greeting has been chosen yet, so there is nothing to translate.
    if (!shown || _currentTitleKey.empty() || _currentSubtitleKey.empty()) return;
    shown->SetTitle(Core::LocalizationController::GetLocalizedText(_currentTitleKey));
    shown->SetSubtitle(GetLocalizedSubtitle(_currentSubtitleKey));
}

void ViewController::OnMetaPlaceChanged() {
    std::string title, subtitle;
    if (!_metaPlaceProvider->TryGetPendingClaimCommunication(title, subtitle)) return;
    // Consumed once its keys have been copied out, so that the next place change does not announce
    // the same claim again.
    _metaPlaceProvider->ConsumePendingClaimCommunication();
    _currentTitleKey = title;
    _currentSubtitleKey = subtitle;
    if (IView* shown = view()) {
        shown->SetTextAndAnimate(Core::LocalizationController::GetLocalizedText(title),
                                 Core::LocalizationController::GetLocalizedText(subtitle));
    }
}

// The current keys are left alone, so a later language change brings back the greeting that was
// there before the test text.
void ViewController::OnTestCommunicationText(Signals::Communication::TestCommunicationText& signal) {
    if (IView* shown = view()) {
        shown->SetTextAndAnimate(Core::LocalizationController::GetLocalizedText(signal.TitleKey()),
                                 Core::LocalizationController::GetLocalizedText(signal.SubtitleKey()));
    }
}

void ViewController::OnShowMainMenuUi(Signals::MainMenu::ShowMainMenuUi& signal) {
    // A show signal does not override the gate: while it still reports the interface hidden, the
    // lines stay as they are. Hiding needs no such check.
    if (Core::MainMenuAnimationGate::IsUiHidden()) return;
    if (IView* shown = view()) shown->FadeIn(signal.Duration);
}

void ViewController::OnHideMainMenuUi(Signals::MainMenu::HideMainMenuUi& signal) {
    if (IView* shown = view()) shown->FadeOut(signal.Duration);
}

// ---- installers and template ----

void CommunicationInstaller::Install(SL::Context& context) {
    context.Register<ViewController>().ToSelf().FromNew().NonLazy();
}

// The view is offered only as a source of IView, so the controller does not depend on the concrete
// component.
void CommunicationComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, ViewFactory>(context, _view).To<Kovrin::Quillon::View::IViewSource<IView>>();
}

namespace {
// The width between the home side buttons' columns (centred 150 units either side, 56 wide), as the second-level
// prompt's band.
constexpr float LineWidth = 236;
}  // namespace

// The side columns' inner edges lie 150 - 28 = 122 units from the centre, a gap of 244, so a
// LineWidth of 236 leaves 4 units free on each side.
Engine::TemplatePtr CommunicationViewTemplate() {
    return Engine::MakeTemplate("CommunicationView", [](Engine::GameObject* parent) {
        using namespace Templates;
        Engine::GameObject* root = Stretched("CommunicationView", parent)->GetGameObject();
        View::Fields fields;
        // Between the side buttons' columns (their stack reaches this high on the shorter screens when the
        // remove-ads button is there): the title one line that shrinks (two lines would reach the event bar above),
        // the subtitle lines that wrap within that width and then shrink.
        fields.titleContainer = Anchored("TitleContainer", root, {0.5f, 0.78f}, {LineWidth, 48});
        // Shares the title's anchor, 44 units lower. With centred pivots the title ends at -24 and
        // this box starts at -44 + 18 = -26, so changing either height can make the two overlap.
        fields.subtitleContainer = Anchored("SubtitleContainer", root, {0.5f, 0.78f}, {LineWidth, 36}, {0, -44});
        fields.titleText = Label(Stretched("Title", fields.titleContainer->GetGameObject())->GetGameObject(), "", 30,
                                 Engine::FontStyle::Bold);
        fields.subtitleText =
            Label(Stretched("Subtitle", fields.subtitleContainer->GetGameObject())->GetGameObject(), "", 19);
        fields.titleText->Label()->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
        fields.titleText->Label()->SetBestFit(true, 14);
        fields.subtitleText->Label()->SetBestFit(true, 10);
        // The view repaints from this table at every place change; with white for every place the
        // lines keep their colour.
        fields.titleSubtitleColors = OneColorForEveryPlace(Engine::Color::White());
        // On the placeholder place (no place picture) the lines sit a little lower.
        fields.placeholderTitleOffsetY = -20;
        fields.placeholderSubtitleOffsetY = -20;
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::Communication
