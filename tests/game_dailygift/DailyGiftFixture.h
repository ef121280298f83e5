#pragma once
// A daily-gift test on the booted home screen at a fixed local time (UTC offset 0): the day's list given as the
// remote record, a recording popup view and top bar in place of the shipped ones, a scripted rewarded ad in front of
// the game's rewarded-ad gate, a recording notification platform (pending ids, prompts) and the currency events
// recorded. The home scene's own daily-gift row is removed, so only the test's context runs.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/DailyGift/DailyGift.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace DailyGiftTesting {

namespace DG = Lexaline::Economy::DailyGift;
using Kovrin::Tamber::Tools::NotificationStatus;
using Lexaline::Economy::RewardedAdGate;

// The popup view: every call recorded as a line, the window kept as rows of entry indices, the animation ends left to
// the test (FinishTransition, FinishAdvance).
class FakeView : public Engine::Component, public DG::IView {
public:
    // Static because the template creates the view inside the controller's build, before a test
    // could reach the instance. The fixture's destructor restores 4.
    static inline int visibleCount = 4;
    // Run inside every OnOpen (that is, inside the controller's build), and the number of views made.
    static inline std::function<void()> onOpenHook;
    // Counts over all instances, so a test can tell a reused view from a rebuilt one.
    static inline int made = 0;
    FakeView() { ++made; }
    // Tests match these lines by exact text, so changing a recorded format changes what they must
    // look for.
    std::vector<std::string> calls;
    std::vector<int> rows;
    // Separate slots, so the stage transition and the row advance can be ended in either order.
    Engine::Callback<void()> pendingTransition, pendingAdvance;
    bool allClaimedShown = false;
    bool rowInteractable = true;

    Engine::Notification<int>& OnRewardClaimClicked() override { return _claim; }
    Engine::Notification<>& OnFirstFreeClaimClicked() override { return _firstFree; }
    Engine::Notification<>& OnAllClaimedBackClicked() override { return _allClaimedBack; }
    Engine::Notification<>& OnTimerExpired() override { return _timerExpired; }
    int WindowVisibleCount() const override { return visibleCount; }
    // The front row is the active one; -1 means that no rows are left or none were built yet.
    int ActiveRewardIndex() const override { return rows.empty() ? -1 : rows.front(); }
    void OnOpen() override {
        // Recorded before the hook runs, so code in the hook already finds the call in the list.
        calls.push_back("OnOpen");
        if (onOpenHook) onOpenHook();
    }
    void StartTimer() override { calls.push_back("StartTimer"); }
    void SetStageAGreeting(const std::string& title, const std::string&) override {
        calls.push_back("Greeting " + title);
    }
    // Leaves a line such as "Stage A 50 Coins" for stage A with amount 50 and name Coins; the
    // sprite is not recorded.
    void SetInitialStage(bool stageA, int amount, Engine::SpritePtr, const std::string& name) override {
        calls.push_back(std::string("Stage ") + (stageA ? "A " : "B ") + std::to_string(amount) + " " + name);
    }
    void PlayInitialFadeIn(float delay, bool tint) override {
        // The delay is cut to four characters: 0.25 is printed as 0.250000 and recorded as "FadeIn
        // 0.25 tint".
        calls.push_back("FadeIn " + std::to_string(delay).substr(0, 4) + (tint ? " tint" : " instant"));
    }
    void HideTintInstant() override { calls.push_back("HideTint"); }
    void BuildVisibleWindow(const std::vector<DG::WindowEntry>& entries) override {
        // The old rows are dropped first, so a rebuild replaces the window. Entries with the
        // indices 0 to 3 give "Window 0,1,2,3".
        rows.clear();
        for (const auto& e : entries) rows.push_back(e.index);
        calls.push_back("Window " + Rows());
    }
    void PlayRewardItemsEntry() override { calls.push_back("Entry"); }
    // Mirrors the window moving on by one: the claimed front row goes and the next entry joins at
    // the back. Rows 0,1,2,3 with entry 4 become "Advance 1,2,3,4"; without an entry, near the end
    // of the list, they become "Advance 1,2,3" and index is ignored. The completion waits for
    // FinishAdvance.
    void AnimateClaimAndAdvance(std::optional<DG::Controller::RewardEntry> entry, int index,
                                Engine::Callback<void()> onComplete) override {
        if (!rows.empty()) rows.erase(rows.begin());
        if (entry) rows.push_back(index);
        calls.push_back("Advance " + Rows());
        pendingAdvance = std::move(onComplete);
    }
    // Keeps the last state in rowInteractable and the history in calls, for example "Row off
    // loading" while an ad is awaited.
    void SetActiveRewardInteractable(bool interactable, bool loading) override {
        rowInteractable = interactable;
        calls.push_back(std::string("Row ") + (interactable ? "on" : "off") + (loading ? " loading" : ""));
    }
    void PlayStageTransition(Engine::Callback<void()> onStageBStarted) override {
        calls.push_back("Transition");
        // Held until FinishTransition, so a test can act in the gap before stage B starts, for
        // instance by closing the popup.
        pendingTransition = std::move(onStageBStarted);
    }
    void ShowAllClaimed(bool animate) override {
        allClaimedShown = true;
        calls.push_back(std::string("AllClaimed ") + (animate ? "animated" : "at once"));
    }
    void Disappear() override { calls.push_back("Disappear"); }
    // The fake draws nothing, so a null sprite is enough, and callers have to accept one.
    Engine::SpritePtr GetRewardSprite(Lexaline::GameplayContracts::Economy::CollectibleType) override { return nullptr; }

    bool Called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(calls.begin(), calls.end(), line)); }
    // Joins the indices with commas and no trailing one. An empty window gives an empty text, so
    // its recorded line ends in the space after the word.
    std::string Rows() const {
        std::string text;
        for (int r : rows) text += (text.empty() ? "" : ",") + std::to_string(r);
        return text;
    }
    // Raises the claim whatever rowInteractable says and for any index, so a test can also send a
    // tap on a locked or wrong row.
    void TapRow(int index) { _claim.Invoke(index); }
    void TapFirstFree() { _firstFree.Invoke(); }
    void TapAllClaimedBack() { _allClaimedBack.Invoke(); }
    void ExpireTimer() { _timerExpired.Invoke(); }
    void FinishTransition() {
        // The callback is taken out and the slot emptied before it runs, so a transition started
        // from inside it is kept for the next call. With nothing pending the method does nothing.
        auto cb = std::move(pendingTransition);
        pendingTransition = {};
        if (cb) cb();
    }
    // Same order as FinishTransition: a claim made from inside the callback may start a new
    // advance, and its completion must not be erased.
    void FinishAdvance() {
        auto cb = std::move(pendingAdvance);
        pendingAdvance = {};
        if (cb) cb();
    }

private:
    Engine::Notification<int> _claim;
    Engine::Notification<> _firstFree, _allClaimedBack, _timerExpired;
};

// The top bar: the balance shown, visibility, escape and the pending fade-in end.
class FakeBar : public Engine::Component, public DG::SafeArea::IView {
public:
    // -1 until the first SetCoinBalance, which tells a balance that was not set from a real
    // balance of 0.
    int balance = -1;
    bool topVisible = true;
    bool escapeEnabled = false;
    int fadeIns = 0;
    Engine::Callback<void()> pendingCoinBarVisible;

    Engine::Notification<>& OnCloseClicked() override { return _close; }
    Engine::Notification<>& OnCoinBarClicked() override { return _coinBar; }
    void SetCoinBalance(int amount) override { balance = amount; }
    void SetTopElementsVisible(bool visible) override { topVisible = visible; }
    void PlayTopElementsFadeIn(float, Engine::Callback<void()> onCoinBarVisible) override {
        ++fadeIns;
        // The elements count as visible from the start of the fade, while the coin bar's own
        // callback waits for FinishFadeIn.
        topVisible = true;
        pendingCoinBarVisible = std::move(onCoinBarVisible);
    }
    void SetEscapeEnabled(bool enabled) override { escapeEnabled = enabled; }

    // The back key reaches the bar's close only while escape is enabled.
    void PressBack() {
        if (escapeEnabled) _close.Invoke();
    }
    // Goes past the escape setting, as the close button is separate from the back key.
    void TapClose() { _close.Invoke(); }
    void TapCoinBar() { _coinBar.Invoke(); }
    void FinishFadeIn() {
        auto cb = std::move(pendingCoinBarVisible);
        pendingCoinBarVisible = {};
        if (cb) cb();
    }

private:
    Engine::Notification<> _close, _coinBar;
};

// Name and kind are captured by value because the template may be instantiated long after this
// call. The object takes the same name, which is how View() and Bar() find it.
inline Engine::TemplatePtr FakeTemplate(const std::string& name, bool bar) {
    return Engine::MakeTemplate(name, [name, bar](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        if (bar) {
            object->AddComponent<FakeBar>();
        } else {
            object->AddComponent<FakeView>();
        }
        return object;
    });
}

// Pending notifications by id, the posted texts and the permission prompt.
class RecordingNotifications : public Kovrin::Tamber::Tools::Internal::BaseNotificationManager {
public:
    struct Posted {
        std::string title, text;
        Engine::DateTime fireTime;
        std::string intent;
        std::int32_t id;
    };
    // Accepted by default, so a test about the permission prompt must set another status before
    // the code asks.
    NotificationStatus status = NotificationStatus::Accepted;
    // A history: replaced and cancelled notifications stay in it. Posting one id twice leaves two
    // entries here and one in pending.
    std::vector<Posted> posted;
    std::set<std::int32_t> pending;
    int prompts = 0;
    StatusCallback prompt;

    void Init() override {}
    void SendSingleNotificationInternal(const std::string& title, const std::string& text,
                                        const Engine::DateTime& fireTime, const std::string& intent, std::int32_t id,
                                        const std::string&) override {
        posted.push_back({title, text, fireTime, intent, id});
        pending.insert(id);  // the platform replaces a pending notification of the same id
    }
    NotificationStatus GetPermissionStatus() override { return status; }
    void CallAuthorizationPopup(const StatusCallback& callback) override {
        // Counts the request and parks its callback; the player's reply comes when the test calls
        // Answer.
        ++prompts;
        prompt = callback;
    }
    void Cancel(std::int32_t id) override {
        // The id has to leave both the base class's own record and the pending set, or the two
        // would disagree about what is scheduled.
        ForgetScheduled(id);
        pending.erase(id);
    }
    void Answer(NotificationStatus answer) {
        // The status changes before the callback runs, so code that asks for the permission again
        // during it reads the new answer. A prompt must have been requested before this is called.
        status = answer;
        OnNotificationRequestCompleted(prompt, answer);
    }
};

// A rewardIndex of -1 means that the event carried no such parameter, and -2 that it was there but
// not an integer.
struct CurrencyEvent {
    std::string currency, reason;
    std::int64_t value = 0, final = 0, rewardIndex = -1;
};

class DailyGiftTest : public HomeTesting::HomeTest {
protected:
    // The sink is in place before Start boots, so events also holds the names sent during the
    // boot; clear it before counting.
    DailyGiftTest() {
        Kovrin::Tamber::GameData::Analytics::EventSink = [this](std::string_view name,
                                                                 const Kovrin::Tamber::GameData::Analytics::Parameters& p) {
            events.push_back(std::string(name));
            if (name != "game_currency_change") return;
            CurrencyEvent e;
            for (const auto& param : p) {
                if (param.Key == "cur") e.currency = param.ValueText();
                if (param.Key == "reason") e.reason = param.ValueText();
                if (param.Key == "value") e.value = param.AsInteger().value_or(-1);
                if (param.Key == "final") e.final = param.AsInteger().value_or(-1);
                if (param.Key == "reward_index") e.rewardIndex = param.AsInteger().value_or(-2);
            }
            // Comparing rfind at position 0 with 0 is a prefix test: daily_gift and longer reasons
            // that begin with it are kept, while currency changes from elsewhere are left out.
            if (e.reason.rfind("daily_gift", 0) == 0) currency.push_back(e);
        };
    }
    ~DailyGiftTest() override {
        // The context goes first, while the driver, the hooks and the recording platform still
        // exist, because its teardown and the following frame may use them.
        DestroyGift();
        RewardedAdGate::ReadinessHook = nullptr;
        RewardedAdGate::ShowHook = nullptr;
        Kovrin::Tamber::GameData::Analytics::EventSink = nullptr;
        // The record lives in a static table; left there, it would configure the next test's home
        // screen.
        Kovrin::Tamber::Core::RemoteConfigManager::Values.erase("daily_gift_config");
        Kovrin::Tamber::Tools::NotificationManager::ResetForTesting();
        FakeView::visibleCount = 4;
        FakeView::onOpenHook = nullptr;
        FakeView::made = 0;
    }

    // The home screen at `localNow` with the scripted ad, the recording platform and no daily-gift row of its own.
    void Start(const Engine::DateTime& localNow = Engine::DateTime(2024, 5, 6, 10, 30, 0), int levelIndex = 5) {
        // The clock is set before the boot, so anything that reads the date on start-up already
        // sees the test's day.
        SetNow(localNow);
        Lexaline::Core::DeviceTimeZone::SetOffset(Engine::TimeSpan(0));
        BootToHome(2);
        // Removed before the saved data is deleted, so the home scene's own row cannot write its
        // state back afterwards.
        if (Engine::GameObject* row = Engine::GameObject::Find("DailyGiftContext")) Engine::Object::DestroyImmediate(row);
        Kovrin::Tamber::Core::PersistentData::Delete("daily_gift_data", "Default");
        // The boot may have opened a popup or hidden the interface through the removed row; both
        // shared states are reset, so the automatic opening starts from a clean home screen.
        Lexaline::Core::OpenedPopups::ResetForTesting();
        Lexaline::Core::MainMenuAnimationGate::ResetAll();
        Scene()->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(levelIndex);
        using Kovrin::Tamber::Tools::NotificationManager;
        // Replaced before the check below, so that the recording platform is the one that gets
        // initialised.
        NotificationManager::SetInstanceForTesting(notifications);
        if (!NotificationManager::IsInitialized()) NotificationManager::Init();
        RewardedAdGate::ReadinessHook = [this] { return adReady; };
        RewardedAdGate::ShowHook = [this](const std::string&, const std::string& reason, RewardedAdGate::Callback cb) {
            adReasons.push_back(reason);
            pendingAd = std::move(cb);
        };
    }
    void SetNow(const Engine::DateTime& local) {
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        // Relabels the time as UTC without moving it. With the offset at zero, 10:30 local is
        // 10:30 UTC and the ticks can be compared directly.
        driver.Clock().SetUtcNow(local.WithKind(Engine::DateTimeKind::Utc));
    }
    // The day's list (the rewards of "defaultRewards") and the options, as the remote record.
    static void Configure(const std::string& rewards, bool showStageB = true, bool enabled = true) {
        // Takes ready-made entries without the brackets, joined by commas: Free(50) + "," +
        // Rewarded(100) gives a list of two. Call it before BuildGift; a record changed later is
        // not seen by rules that already exist.
        Kovrin::Tamber::Core::RemoteConfigManager::Values["daily_gift_config"] =
            std::string(R"({"enabled":)") + (enabled ? "true" : "false") + R"(,"minLevel":2,"showPopupAuto":true,"showStageB":)" +
            (showStageB ? "true" : "false") + R"(,"defaultRewards":[)" + rewards + "]}";
    }
    // Builds the daily-gift context under the scene (its controller tries the automatic opening at once).
    void BuildGift() {
        // The run's fetch has ended: the rules take the remote record at creation.
        if (!Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus.has_value()) {
            // Set only when no result exists yet, so a test that has recorded a failed fetch keeps
            // it.
            Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus = true;
        }
        // Puts the two fakes in the place of the shipped views. The types and the templates must
        // be given in the same order, popup first and bar second.
        gift = DG::DailyGiftContextTemplate("TestDailyGiftContext",
                                            DG::ViewSourcesOf<FakeView, FakeBar>(FakeTemplate("FakeDailyGiftView", false),
                                                                                 FakeTemplate("FakeDailyGiftBar", true)))
                   ->Instantiate(Scene()->GetGameObject());
        auto* context = gift->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
        context->Register(Scene());
        // The popup may already be open when this returns, so hooks, saved data and the clock have
        // to be prepared before BuildGift.
        context->Initialize();
        driver.Step();
    }
    void DestroyGift() {
        // Lets the destructor call this safely after a test that destroyed the gift itself or did
        // not build one.
        if (!gift) return;
        Engine::Object::DestroyImmediate(gift);
        gift = nullptr;
        driver.Step();
    }
    template <class T>
    T* Service() const {
        // Needs a built gift, since the pointer is used without a check.
        return gift->GetComponent<Kovrin::Quillon::ServiceLocator::Context>()->Resolve<T>(nullptr, std::nullopt, true);
    }
    DG::ViewController* Popup() const { return Service<DG::ViewController>(); }
    DG::Controller* Rules() const { return Service<DG::Controller>(); }
    DG::NotificationScheduler* Reminder() const { return Service<DG::NotificationScheduler>(); }
    // Null before the popup opens and after its object is destroyed, so check it before reading
    // calls.
    static FakeView* View() {
        Engine::GameObject* object = Engine::GameObject::Find("FakeDailyGiftView");
        return object ? object->GetComponent<FakeView>() : nullptr;
    }
    static FakeBar* Bar() {
        Engine::GameObject* object = Engine::GameObject::Find("FakeDailyGiftBar");
        return object ? object->GetComponent<FakeBar>() : nullptr;
    }
    static Lexaline::GameplayContracts::Coin::ICoinData* Wallet() {
        return Scene()->Resolve<Lexaline::GameplayContracts::Coin::ICoinData>(nullptr, std::nullopt, true);
    }
    static Lexaline::GameplayContracts::Hint::IHintData* Hints() {
        return Scene()->Resolve<Lexaline::GameplayContracts::Hint::IHintData>(nullptr, std::nullopt, true);
    }
    void EndAd(int result) {
        ASSERT_TRUE(pendingAd);
        // Emptied before the call, so that a result which leads to another ad leaves the new
        // callback in place.
        auto callback = std::move(pendingAd);
        pendingAd = nullptr;
        callback(result);
    }
    static std::string Stored(const std::string& key) {
        std::string text;
        Kovrin::Tamber::Core::PersistentData::TryGet<std::string>(key, text, "Default");
        return text;
    }
    static std::int64_t TicksOf(const Engine::DateTime& local) { return local.Ticks(); }
    // Frames move the manual clock on: a saved time within a second of `local`.
    static bool Around(std::int64_t ticks, const Engine::DateTime& local) {
        // Accepts a difference of less than one second in either direction; a time exactly one
        // second away fails.
        return std::llabs(ticks - local.Ticks()) < Engine::TimeSpan::TicksPerSecond;
    }

    // Shared with the notification manager, so the test can still read what was posted while the
    // manager holds it.
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::vector<std::string> events;
    std::vector<CurrencyEvent> currency;
    bool adReady = true;
    std::vector<std::string> adReasons;
    RewardedAdGate::Callback pendingAd;
    Engine::GameObject* gift = nullptr;
};

// Entries of the day's list.
inline std::string Free(int amount, const char* currency = "coin") {
    // Free(50) gives {"type":"free","currency":"coin","amount":50}. The currency is inserted as it
    // stands, so it must not contain quotes.
    return std::string(R"({"type":"free","currency":")") + currency + R"(","amount":)" + std::to_string(amount) + "}";
}
// Differs from Free in the type alone, so both kinds can be mixed in one list for Configure.
inline std::string Rewarded(int amount, const char* currency = "coin") {
    return std::string(R"({"type":"rewarded","currency":")") + currency + R"(","amount":)" + std::to_string(amount) + "}";
}

}  // namespace DailyGiftTesting
