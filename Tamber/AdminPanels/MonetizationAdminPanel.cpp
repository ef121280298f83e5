/*
 * Builds a page of rows whose buttons change state held elsewhere (the admin mode's switches, the
 * user data, the revenue totals, the remote values, the ad managers) and then rewrite the texts
 * that show it. The page itself keeps little more than widget pointers, the overlay flags and a
 * started mark. BuildWidgets creates the texts and binds the handlers, and each handler ends by
 * refreshing just the part it may have changed. Mediation presses are decided by MediationOverride
 * and only carried out here.
 */
#include "Tamber/AdminPanels/MonetizationAdminPanel.h"

#include <cstdio>
#include <random>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/AdminPanels/AdminWidgets.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/MediationRules.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/Revenue/UserClassification.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/SuperUser/RemoteConfigPanel.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Admin {

namespace {

const Engine::TypeRegistrar<MonetizationAdminPanel, Engine::Component> regAds{
    "Kovrin.Tamber.Admin.MonetizationAdminPanel", "Tamber.AdminPanels", Engine::TypeFlags::Component};

using Core::UserData;
using Monetization::Ads;
using Monetization::Internal::MediationConfig;

// The alpha of 0.45 lets the button's label show through the overlay.
constexpr Engine::Color OverlayColor{0.2f, 0.8f, 0.3f, 0.45f};

// A null text is skipped, so a refresh may run before BuildWidgets has made the widgets.
void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

// The largest float has 39 digits before the point; with the dollar sign, a minus, two decimals
// and the terminator that is 45 characters, so 48 are enough.
std::string Dollars(float amount) {
    char text[48];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(amount));
    return text;
}

// %g keeps six significant digits and drops trailing zeros: 2.5 gives "2.5" and 1234567 gives
// "1.23457e+06".
std::string Number(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Folds the two calls into three states: nullopt when no switch is stored, otherwise the stored
// value. The value is read only once a switch is known to exist.
std::optional<bool> ForcedAdsSwitch() {
    if (!SuperUser::HasForcedAdsStatus()) return std::nullopt;
    return SuperUser::GetForcedAds();
}

// The screenshot button object, or null when this build has no template for it.
Engine::GameObject* ScreenShotButtonObject() {
    // The template is checked first, so UIElements is asked for the button only when there is
    // something to make it from.
    const auto resources = Core::ResourceData::Instance();
    if (!resources || !resources->ScreenShotButton.Get()) return nullptr;
    return Core::UIElements::ScreenShotButton();
}

}  // namespace

// Built anew by each caller. CheckButtonStatus compares whole texts, so a stored override is
// recognised later only if ToJson gives the same text for the same configuration.
MediationOverride MonetizationAdminPanel::Mediations() {
    return MediationOverride(MediationConfig::GetSingleMediationConfig("max").ToJson(),
                             MediationConfig::GetSingleMediationConfig("admob").ToJson(),
                             MediationConfig::GetSampleMediationConfig("max", "admob").ToJson());
}

// Call it once: each call appends a full set of rows and adds to _testSuiteButtons. The handlers
// capture this, and their buttons sit under the panel's own object.
void MonetizationAdminPanel::BuildWidgets() {
    Engine::GameObject* list = AdminArea("Controls", GetGameObject(), {0, 0}, {1, 1}, {30, 30}, {-30, -30})
                                   ->GetGameObject();
    Engine::GameObject* row = AdminRow(list, "Mediation", 90);
    const char* names[3] = {"Activate MAX", "Activate AdMob", "Activate both"};
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::Button* button = AdminRowButton(row, names[i], names[i], 330);
        Engine::RectTransform* overlay = AdminArea("Overlay", button->GetGameObject(), {0, 0}, {1, 1});
        auto* image = overlay->GetGameObject()->AddComponent<Engine::Image>();
        image->SetColor(OverlayColor);
        // The overlay covers the whole button and would otherwise take the presses meant for it.
        image->SetRaycastTarget(false);
        overlay->GetGameObject()->SetActive(false);
        _mediationButtons[i] = button;
        _overlayObjects[i] = overlay->GetGameObject();
        // The loop index becomes the MediationButton value, so the names above must stay in the
        // enum's order: Max 0, Admob 1, Both 2.
        button->onClick.AddLambda([this, i] { ActivateMediation(static_cast<MediationButton>(i)); });
    }

    // Makes a row with an action button and a value text, and returns both. The text reads "-"
    // until something writes it; for the two revenue rows that is the first press of their own
    // button, because no refresh touches them.
    const auto switchRow = [&](const char* name, const char* label, auto action) {
        Engine::GameObject* r = AdminRow(list, name, 80);
        Engine::Button* b = AdminRowButton(r, name, label, 420);
        b->onClick.AddLambda(action);
        return std::pair{b, AdminRowText(r, "-")};
    };
    auto [adStatus, adStatusText] = switchRow("AdStatus", "Ad status", [this] { CycleAdStatus(); });
    _adStatusButton = adStatus;
    _adStatusText = adStatusText;
    _noAdsText = switchRow("NoAds", "No ads", [this] { SwitchNoAds(); }).second;
    _proText = switchRow("Pro", "Pro", [this] { SwitchPro(); }).second;
    _purchaseResultText = switchRow("PurchaseResult", "Purchase result", [this] { SwitchPurchaseResult(); }).second;
    _adRevenueText = switchRow("AdRevenue", "Add ad revenue", [this] { AddAdRevenue(); }).second;
    _purchaseRevenueText = switchRow("PurchaseRevenue", "Add purchase revenue", [this] { AddPurchaseRevenue(); }).second;
    _progressText = switchRow("Progress", "Add progress", [this] { AddProgress(); }).second;
    _screenshotText = switchRow("Screenshot", "Screenshot button", [this] { SwitchScreenshotButton(); }).second;

    row = AdminRow(list, "Banner", 80);
    // The banner is asked for at each press rather than kept, so the handler holds no pointer
    // across a rebuild of the ad managers, and a press does nothing when there is no banner.
    AdminRowButton(row, "BannerHide", "Hide", 230)->onClick.AddLambda([] {
        if (auto banner = Ads::Banner()) banner->Hide();
    });
    AdminRowButton(row, "BannerShow", "Show", 230)->onClick.AddLambda([] {
        if (auto banner = Ads::Banner()) banner->Show();
    });
    AdminRowButton(row, "BannerRequest", "Request", 230)->onClick.AddLambda([] {
        if (auto banner = Ads::Banner()) banner->Create();
    });
    AdminRowButton(row, "BannerDestroy", "Destroy", 0)->onClick.AddLambda([] {
        if (auto banner = Ads::Banner()) banner->Destroy();
    });
    row = AdminRow(list, "Fullscreen", 80);
    AdminRowButton(row, "ShowInterstitial", "Show interstitial", 500)->onClick.AddLambda([this] { ShowInterstitial(); });
    AdminRowButton(row, "ShowRewarded", "Show rewarded", 0)->onClick.AddLambda([this] { ShowRewarded(); });

    // One test-suite button per mediation of the ad flow's order.
    row = AdminRow(list, "TestSuites", 80);
    std::vector<std::string> order(Ads::MediationOrder.begin(), Ads::MediationOrder.end());
    const std::vector<std::string> labels = TestSuiteLabels(order);
    // Shares the row equally: the 60 is the 30 margin on each side of the "Controls" area, and n
    // buttons have n - 1 gaps, so three names leave two gaps to subtract.
    const float width = (AdminCanvasWidth - 60 - AdminSpacing * static_cast<float>(order.size() - 1)) /
                        static_cast<float>(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        Engine::Button* button = AdminRowButton(row, "TestSuite", labels[i], width);
        // Copied for the handler, which outlives the local order vector.
        const std::string name = order[i];
        button->onClick.AddLambda([name] { Ads::ShowTestSuite(name); });
        _testSuiteButtons.push_back(button);
    }

    Engine::GameObject* stats = AdminRow(list, "Statistics", 420);
    _statisticsText = AdminRowText(stats, "");
    _statisticsText->SetAlignment(Engine::TextAnchor::UpperLeft);
}

// Does the first refresh and sets the mark that lets OnEnable do the later ones. The screenshot
// text is read only here; afterwards SwitchScreenshotButton keeps it current.
void MonetizationAdminPanel::Start() {
    if (_started) return;
    _started = true;
    Engine::GameObject* button = ScreenShotButtonObject();
    SetText(_screenshotText, OnOff(button && button->ActiveSelf()));
    Refresh();
}

void MonetizationAdminPanel::OnEnable() {
    // An enable that comes before Start is ignored, since Start refreshes the page itself.
    if (_started) Refresh();
}

void MonetizationAdminPanel::Refresh() {
    RefreshStatistics();
    RefreshStatus();
    // The old flags go in as well, because an override text that matches none of the three buttons
    // leaves them as they are. A missing key gives nullopt, which hides all the overlays.
    _overlays = Mediations().CheckButtonStatus(
        [] () -> std::optional<std::string> {
            const auto found = Core::RemoteConfigManager::Values.find(MediationOverride::KEY);
            if (found == Core::RemoteConfigManager::Values.end()) return std::nullopt;
            return found->second;
        }(),
        _overlays);
    ShowOverlays();
}

// Rebuilds the whole text from the current counters, so handlers need not know which line they
// changed. It also writes the progress row, which is why AddProgress sets no text of its own.
void MonetizationAdminPanel::RefreshStatistics() {
    const DetailedAdStats& inter = SuperUser::InterStats;
    std::string text;
    // First, where the page has room for it whatever follows.
    text += "Last not shown: " +
            (SuperUser::LastFullscreenNotShown.empty() ? std::string("none") : SuperUser::LastFullscreenNotShown) +
            "\n";
    text += "Interstitial impressions: " + std::to_string(inter.ImpressionCount) + "\n";
    // How many shows each gate refused (not the time left of a cooldown).
    text += "Interstitials refused, cooldown: " + std::to_string(inter.CooldownCount) + "\n";
    text += "Interstitials refused, low level: " + std::to_string(inter.LowLevelCount) + "\n";
    text += "Interstitials refused, no connection: " + std::to_string(inter.NoConnectionCount) + "\n";
    text += "Interstitials refused, no fill: " + std::to_string(inter.NoFillCount) + "\n";
    text += "Banner impressions: " + std::to_string(SuperUser::BannerStats.ImpressionCount) + "\n";
    text += "Rewarded impressions: " + std::to_string(SuperUser::RewardedStats.ImpressionCount) + "\n";
    // The totals use Number here and Dollars in their rows, so 100 reads "100" in this text and
    // "$100.00" beside the button.
    text += "Ad revenue: " + Number(GameData::RevenueTracker::GetTotalAdRevenue()) + "\n";
    text += "Purchase revenue: " + Number(GameData::RevenueTracker::IAPRevenue()) + "\n";
    text += "Purchase result: " + PurchaseResultText() + "\n";
    text += "Progress: " + std::to_string(UserData::GetProgress()) + "\n";
    text += std::string("User class: ") + GameData::ToString(GameData::UserClassification::EarlyClass());
    SetText(_statisticsText, text);
    SetText(_progressText, std::to_string(UserData::GetProgress()));
}

void MonetizationAdminPanel::RefreshStatus() {
    SetText(_adStatusText, ForcedAdsText(ForcedAdsSwitch()));
    SetText(_noAdsText, OnOff(UserData::HasNoAds()));
    SetText(_proText, OnOff(UserData::HasPro()));
    SetText(_purchaseResultText, PurchaseResultText());
}

// Any result other than Succeeded reads "FAIL", not just the Unknown that the switch stores.
std::string MonetizationAdminPanel::PurchaseResultText() {
    return SuperUser::PurchaseResult == IAP::IAPAttemptResult::Succeeded ? "BUY" : "FAIL";
}

// Any result other than Succeeded becomes Succeeded, so from another failure value two presses end
// at Unknown rather than back at that value.
void MonetizationAdminPanel::SwitchPurchaseResult() {
    SuperUser::PurchaseResult = SuperUser::PurchaseResult == IAP::IAPAttemptResult::Succeeded
                                    ? IAP::IAPAttemptResult::Unknown
                                    : IAP::IAPAttemptResult::Succeeded;
    SetText(_purchaseResultText, PurchaseResultText());
    RefreshStatistics();
}

void MonetizationAdminPanel::ShowOverlays() {
    for (std::size_t i = 0; i < 3; ++i) {
        if (_overlayObjects[i]) _overlayObjects[i]->SetActive(_overlays[i]);
    }
}

// With the MAX overlay shown, pressing AdMob turns the flags from {true, false, false} to {false,
// true, false}, stores the AdMob text and rebuilds the ad managers. Pressing AdMob again clears
// its flag and removes the key without a rebuild. The overlays change before the override is
// applied.
void MonetizationAdminPanel::ActivateMediation(MediationButton button) {
    const MediationDecision decision = Mediations().Press(button, _overlays);
    _overlays = decision.overlays;
    ShowOverlays();
    MediationOverride::Apply(
        decision,
        [](const std::string& json) { RemoteConfigPanel::AddUpdatedParameter(MediationOverride::KEY, json); },
        [] { RemoteConfigPanel::RemoveUpdatedParameter(MediationOverride::KEY); }, [] { Ads::InitAdManagers(); });
}

// The step starts from the stored switch, not from the text on the page, so the cycle stays right
// when the switch was changed elsewhere.
void MonetizationAdminPanel::CycleAdStatus() {
    const ForcedAdsStep step = NextForcedAdsStep(ForcedAdsSwitch());
    // Tests whether a value is present, not whether it is true: the "OFF" step holds false and
    // must still reach ForceAds. Only an empty step revokes the switch.
    if (step.next) {
        SuperUser::ForceAds(*step.next);
    } else {
        SuperUser::RevokeForcedAdsStatus();
    }
    SetText(_adStatusText, step.text);
}

void MonetizationAdminPanel::SwitchNoAds() {
    // The right is read at the press and again by RefreshStatus, so the text shows what was really
    // stored.
    UserData::HasNoAds() ? UserData::RevokeNoAds() : UserData::SetNoAds();
    RefreshStatus();
}

void MonetizationAdminPanel::SwitchPro() {
    UserData::HasPro() ? UserData::RevokePro() : UserData::SetPro();
    RefreshStatus();
}

void MonetizationAdminPanel::AddAdRevenue() {
    // Seeded once, on the first press, and reused by later ones.
    static std::mt19937 random{std::random_device{}()};
    const GameData::AdType formats[3] = {GameData::AdType::Banner, GameData::AdType::Inter,
                                         GameData::AdType::Rewarded};
    // Both bounds are inclusive, so 0 to 2 reaches each of the three formats. Every press adds 100
    // whatever the format; from a total of 0 the row then reads "$100.00".
    GameData::RevenueTracker::AddAdRevenue(100, formats[std::uniform_int_distribution<int>(0, 2)(random)]);
    SetText(_adRevenueText, Dollars(GameData::RevenueTracker::GetTotalAdRevenue()));
    RefreshStatistics();
}

void MonetizationAdminPanel::AddPurchaseRevenue() {
    GameData::RevenueTracker::AddIAPRevenue(2);
    SetText(_purchaseRevenueText, Dollars(GameData::RevenueTracker::IAPRevenue()));
    RefreshStatistics();
}

void MonetizationAdminPanel::AddProgress() {
    UserData::SetProgress(UserData::GetProgress() + 1);
    RefreshStatistics();
}

void MonetizationAdminPanel::ShowInterstitial() {
    auto interstitial = Ads::Interstitial();
    if (!interstitial) return;
    Monetization::AdConditionModifier modifier;
    // The gates are lifted only when the switch is stored and on. With no switch, or with one
    // forced off, the modifier goes in with its defaults.
    if (SuperUser::HasForcedAdsStatus() && SuperUser::GetForcedAds()) {
        modifier.Cooldown = 0;
        modifier.MinimumLevel = 0;
        modifier.IgnoreNoAds = true;
    }
    // The result may arrive after the panel is destroyed, so the callback holds a weak handle and
    // skips the refresh once the panel is gone.
    Engine::WeakHandle<MonetizationAdminPanel> self(this);
    interstitial->Show(GameData::ScreenInternal("Admin"), "Admin",
                       [self](Monetization::AdAttemptResult) {
                           if (self) self->RefreshStatistics();
                       },
                       &modifier);
}

// Unlike ShowInterstitial, this passes no condition modifier, so the forced-ads switch is not
// consulted here.
void MonetizationAdminPanel::ShowRewarded() {
    auto rewarded = Ads::RewardedVideo();
    if (!rewarded) return;
    Engine::WeakHandle<MonetizationAdminPanel> self(this);
    rewarded->Show(GameData::ScreenInternal("Admin"), "Admin", [self](Monetization::RewardedAttemptResult) {
        if (self) self->RefreshStatistics();
    });
}

// Flips what the button object really shows. Without a button it returns early and leaves both the
// text and the stored setting untouched.
void MonetizationAdminPanel::SwitchScreenshotButton() {
    Engine::GameObject* button = ScreenShotButtonObject();
    if (!button) return;
    const bool visible = !button->ActiveSelf();
    button->SetActive(visible);
    SetText(_screenshotText, OnOff(visible));
    SuperUser::SetScreenshotActive(visible);
}

}  // namespace Kovrin::Tamber::Admin
