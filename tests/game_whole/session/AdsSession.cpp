/*
 * Runs one won level, the interstitial that follows it, two rewarded ads and three admin pages,
 * stopping at the first wait or check that fails. PrepareBoot only sets process-wide switches and
 * stored values, so it has to come before the boot that reads them; Run then drives the running
 * game through the Script. Both kinds of ad are seen through the panel that SimAdPanel::Current()
 * gives, which PanelOpen turns into a condition to wait on. Run keeps one LogWatch for its whole
 * length and gives it a new fragment before each rewarded ad, so each count belongs to one ad.
 */
#include "tests/game_whole/session/AdsSession.h"

#include <optional>
#include <utility>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/AdminPanels/RootAdminPanel.h"
#include "Tamber/Analytics/CommonEvents.h"
#include "Tamber/Mediation/MediationModules.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "Tamber/RemoteConfig/ValueSet.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/SimAds/SimAdPanel.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/GameplayScreens/Win/Win.h"

namespace WholeSession::AdsSession {

namespace {

namespace Ads = Kovrin::Tamber::Monetization;
using Ads::Internal::SimAdPanel;

// Counts the log lines that hold `fragment` from its making on.
class LogWatch {
public:
    // The callback holds `this`, so a watch has to stay where it was made for as long as it is
    // installed.
    LogWatch() {
        Engine::Debug::SetMirror([this](const Engine::LogEntry& entry) {
            if (entry.text.find(_fragment) != std::string::npos) ++_count;
        });
    }
    // Takes the callback away before the fields it reads are gone. It leaves no mirror at all and
    // does not put back an earlier one.
    ~LogWatch() { Engine::Debug::SetMirror(nullptr); }
    // Has to be called before the action whose log line is awaited: the count starts again from
    // zero, and lines logged earlier are not looked at again.
    void Watch(std::string fragment) {
        _fragment = std::move(fragment);
        _count = 0;
    }
    int Count() const { return _count; }

private:
    // A control character that ordinary log text does not hold, so nothing is counted before the
    // first Watch.
    std::string _fragment = "\x01";
    int _count = 0;
};

bool PanelOpen() { return SimAdPanel::Current() != nullptr; }

// A tap on an object of an overlay canvas, whose world corners are screen pixels (Script::Click maps through the
// game's camera).
void TapOverlay(Script& script, Engine::GameObject* object) {
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and (300,
    // 260) give a tap at (200, 230).
    const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
    script.TapScreen((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
}

// A rewarded ad from the home screen, closed after `watch` seconds; its result, or nullopt when the flow gave none.
std::optional<Ads::RewardedAttemptResult> Rewarded(Script& script, double watch, const std::string& picture) {
    auto rewarded = Ads::Ads::RewardedVideo();
    if (!rewarded) {
        script.Fail("no rewarded controller");
        return std::nullopt;
    }
    if (!script.WaitFor("a rewarded ad ready", [&rewarded] { return rewarded->IsReady(); }, 20)) return std::nullopt;
    std::optional<Ads::RewardedAttemptResult> result;
    rewarded->Show(Kovrin::Tamber::GameData::ScreenName::Menu, "tester", [&result](Ads::RewardedAttemptResult r) {
        result = r;
    });
    if (!script.WaitFor("the rewarded ad's panel", PanelOpen, 5)) return std::nullopt;
    // The time runs from the moment the panel is seen open, so `watch` against the panel's own
    // count decides whether the ad ends early or is earned.
    script.Wait(watch);
    script.Shot(picture);
    TapOverlay(script, SimAdPanel::Current()->CloseButton()->GetGameObject());
    if (!script.WaitFor("the rewarded ad's Close", [] { return !PanelOpen(); }, 2)) return std::nullopt;
    // The outcome of this wait is not tested: without a callback `result` is still empty, and the
    // caller gets nullopt as it does from the earlier exits.
    script.WaitFor("the rewarded ad's result", [&result] { return result.has_value(); }, 5);
    return result;
}

}  // namespace

void PrepareBoot(int level) {
    Ads::Mediation::MediationModules::SimulatedSdks = true;
    SimAdPanel::Enabled = true;
    // No cooldown: the first win may bring an interstitial.
    using Kovrin::Tamber::Core::BaseRemoteConfigManager;
    Engine::PlayerPrefs::SetString(
        BaseRemoteConfigManager::LAST_FETCHED_KEY,
        Kovrin::Tamber::Core::ValueSetText::Write({{Ads::InterConfig::RC_KEY, R"({"default":0,"minimum":0})"}}));
    // Progress is only ever raised: with level 5, a saved progress of 3 becomes 5 and one of 9
    // stays 9. The start level is set to `level` either way.
    if (Kovrin::Tamber::Core::UserData::GetProgress() < level) Kovrin::Tamber::Core::UserData::SetProgress(level);
    Lexaline::GameplaySession::SetStartLevel(level);
}

bool Run(Script& script) {
    LogWatch log;
    if (!script.WaitFor("the level", LevelOpen, 30)) return false;
    script.Wait(1.2);
    if (!script.SolveLevel()) return false;
    using WinView = Lexaline::Gameplay::Win::View;
    if (!script.WaitFor("the win popup",
                        [] {
                            auto* win = Engine::GameObject::FindObjectOfType<WinView>();
                            return win && win->CanSkip();
                        },
                        20)) {
        return false;
    }
    // On a 540 by 1170 screen this is the point (270, 234), sent only once the popup reports that
    // it can be skipped.
    script.TapScreen(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                     static_cast<float>(Engine::Screen::Height()) * 0.2f);
    if (!script.WaitFor("the interstitial after the win", PanelOpen, 10)) return false;
    const SimAdPanel* panel = SimAdPanel::Current();
    if (panel->Show().format != "Interstitial") return script.Fail("the panel is a " + panel->Show().format);
    script.Note("interstitial: " + panel->Show().network + " " + panel->Show().unit);
    // The panel must outlast this wait with the level's scene still active, which shows that the
    // game waits for the Close button and not for a timer of a few seconds.
    script.Wait(4);
    if (!PanelOpen() || ActiveSceneName() != "Gameplay") return script.Fail("the interstitial did not stay");
    script.Shot("ads-interstitial");
    TapOverlay(script, SimAdPanel::Current()->CloseButton()->GetGameObject());
    if (!script.WaitFor("the interstitial's Close", [] { return !PanelOpen(); }, 2)) return false;
    if (!script.WaitFor("the home scene after the interstitial", [] { return ActiveSceneName() == "MainMenu"; }, 10)) {
        return false;
    }
    script.Wait(2);
    script.Shot("ads-home");

    log.Watch("Simulated rewarded ad closed early: no reward");
    const auto early = Rewarded(script, 2, "ads-rewarded");
    if (!early) return false;
    if (*early == Ads::RewardedAttemptResult::Success) return script.Fail("a rewarded ad closed early paid");
    // Exactly one line is asked for, so a missing report and a doubled one both fail.
    if (log.Count() != 1) return script.Fail("closing early was not reported");
    script.Note("rewarded closed early: " + Ads::ToString(*early));

    log.Watch("Simulated rewarded ad watched to the end: reward granted");
    // One second more than the count needs, so that the Close button is pressed after the reward
    // is earned.
    const auto watched = Rewarded(script, Ads::Internal::SimAdPanel::DefaultRewardSeconds + 1, "ads-rewarded-earned");
    if (!watched) return false;
    if (*watched != Ads::RewardedAttemptResult::Success) {
        return script.Fail("a rewarded ad watched to the end gave " + Ads::ToString(*watched));
    }
    if (log.Count() != 1) return script.Fail("the reward was not reported");
    script.Note("rewarded watched: Success");

    // The admin panel's pages after it all, as the tester reads them: home, ads (with the last ad not shown), remote.
    using Kovrin::Tamber::Admin::RootAdminPanel;
    // The panel is switched on directly, not through the admin button, so this run needs no admin
    // gesture.
    Engine::GameObject* panelObject = Kovrin::Tamber::Core::UIElements::AdminPanel();
    panelObject->SetActive(true);
    script.Wait(0.5);
    auto* root = panelObject->GetComponent<RootAdminPanel>();
    if (!root) return script.Fail("no admin panel");
    script.Shot("admin-home");
    for (const auto& [tab, name] : {std::pair{RootAdminPanel::Tab::Ads, "admin-ads"},
                                    std::pair{RootAdminPanel::Tab::RemoteConfig, "admin-remote"}}) {
        Engine::Button* button = root->TabButton(tab);
        if (!button) return script.Fail(std::string("no tab for ") + name);
        TapOverlay(script, button->GetGameObject());
        script.Wait(0.5);
        script.Shot(name);
    }
    panelObject->SetActive(false);
    return true;
}

}  // namespace WholeSession::AdsSession
