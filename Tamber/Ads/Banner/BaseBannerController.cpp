/*
 * Runs a banner ad through create, load, show, hide and destroy by keeping a set of blocker flags
 * and acting when one is added or removed. Game requests, connectivity, orientation and activation
 * change the flags; the Execute steps then update the reserved screen area, check the remaining
 * flags and call the Internal hooks. Network events return through the OnBanner handlers, which
 * settle the request state and show a loaded ad. Manual requests are also kept in static
 * BannerPlaceholder fields, so they pass from a deactivated controller to the next one activated.
 * Initialize leads to Activate once the network is initialised.
 */
#include "Tamber/Ads/Banner/BaseBannerController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Runtime/Player.h"
#include "Tamber/Ads/AdFlowServices.h"
#include "Tamber/Ads/FlowController.h"
#include "Tamber/Ads/Placeholders.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/BottomArea/BottomArea.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/JsonFormat.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Lifecycle/OrientationManager.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {

using Blocker = BaseBannerController::BannerBlocker;
using Core::Log;
using Core::Internal::Tag;

constexpr std::int32_t Bits(Blocker b) { return static_cast<std::int32_t>(b); }

constexpr std::int32_t DESTROYING = Bits(Blocker::Destroy);
constexpr std::int32_t REMOVES_AREA = Bits(Blocker::NoSafeArea);
constexpr std::int32_t HIDING = Bits(Blocker::Hide);

void Line(const std::string& text) { Log::InfoSilent(Tag::BNR, text); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string Number(double value) { return Tools::JsonFormat::General(value, 15); }

}  // namespace

// Names come out in table order, whatever order the flags were set in: Network plus ManualHide
// gives "Network, ManualHide". A status with no flag from the table gives "None".
std::string BaseBannerController::ToString(BannerBlocker blockers) {
    static constexpr std::pair<Blocker, const char*> Names[] = {
        {Blocker::Network, "Network"},        {Blocker::Orientation, "Orientation"},
        {Blocker::Deactivate, "Deactivate"},  {Blocker::ManualDestroy, "ManualDestroy"},
        {Blocker::ManualHide, "ManualHide"},  {Blocker::FullscreenAd, "FullscreenAd"}};
    std::string text;
    for (const auto& [flag, name] : Names) {
        if ((Bits(blockers) & Bits(flag)) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "None" : text;
}

Engine::Vector2Int BaseBannerController::BannerSize() {
    return Tools::NativeData::IsTablet() ? Engine::Vector2Int{728, 90} : Engine::Vector2Int{320, 55};
}

BaseBannerController::BaseBannerController() : _bottomArea(std::make_unique<BottomArea>()) {}

// _listening is set only by Initialize, so a controller that was never initialised has nothing to
// unregister. The callbacks are bound to this object and must not stay registered after it is
// gone.
BaseBannerController::~BaseBannerController() {
    // A controller that outlives the engine (a registry emptied at exit) finds the services it follows gone already.
    if (_listening && Engine::Player::Current()) {
        Core::ConnectionListener::RemovePersistentListener(
            ENGINE_CALLBACK(this, BaseBannerController, OnConnectionChanged));
        Core::OrientationManager::RemovePersistentListener(
            ENGINE_CALLBACK(this, BaseBannerController, OnOrientationChanged));
        Core::RemoteConfigManager::RemoveFetchListener(ENGINE_CALLBACK(this, BaseBannerController, SetRefreshRate));
    }
}

// One shared bit is enough, so passing a group mask asks whether at least one of its causes
// applies. The destroy blocker methods below test for all bits of their argument instead.
bool BaseBannerController::Has(BannerBlocker blockers) const { return (Bits(_blockerStatus) & Bits(blockers)) != 0; }

// ---- blockers ----

void BaseBannerController::AddDestroyBlocker(BannerBlocker blocker) {
    const std::int32_t bits = Bits(blocker);
    // The guard compares numeric values, so the numbering of the flags matters: one above the
    // destroy mask is ignored here. A flag already set returns early, so repeated offline reports
    // do not destroy the banner again. A second, different cause does reach ExecuteDestroy, so
    // DestroyInternal can run while the banner is already destroyed.
    if (bits > DESTROYING || (Bits(_blockerStatus) & bits) == bits) return;
    _blockerStatus = static_cast<BannerBlocker>(Bits(_blockerStatus) | bits);
    ExecuteDestroy();
}

void BaseBannerController::RemoveDestroyBlocker(BannerBlocker blocker) {
    const std::int32_t bits = Bits(blocker);
    // Clearing a flag that is not set does nothing, so an unneeded Create() starts no new request.
    // Clearing one of several causes still calls ExecuteCreate, which stops there while another
    // remains.
    if (bits > DESTROYING || (Bits(_blockerStatus) & bits) != bits) return;
    _blockerStatus = static_cast<BannerBlocker>(Bits(_blockerStatus) & ~bits);
    ExecuteCreate();
}

void BaseBannerController::AddHideBlocker(BannerBlocker blocker) {
    // Only a value exactly equal to the hide mask is accepted; other flags leave the status and
    // the banner unchanged.
    if (Bits(blocker) != HIDING || Has(blocker)) return;
    _blockerStatus = static_cast<BannerBlocker>(Bits(_blockerStatus) | HIDING);
    ExecuteHide();
}

void BaseBannerController::RemoveHideBlocker(BannerBlocker blocker) {
    if (Bits(blocker) != HIDING || !Has(blocker)) return;
    _blockerStatus = static_cast<BannerBlocker>(Bits(_blockerStatus) & ~HIDING);
    ExecuteShow();
}

void BaseBannerController::OnConnectionChanged(bool connected) {
    if (connected) {
        RemoveDestroyBlocker(BannerBlocker::Network);
    } else {
        AddDestroyBlocker(BannerBlocker::Network);
    }
}

void BaseBannerController::OnOrientationChanged(Engine::ScreenOrientation orientation, Engine::Vector2) {
    if (!BannerConfig::DestroyOnRotate()) return;
    // Every orientation other than Portrait counts as a reason to destroy the banner.
    if (orientation == Engine::ScreenOrientation::Portrait) {
        RemoveDestroyBlocker(BannerBlocker::Orientation);
    } else {
        AddDestroyBlocker(BannerBlocker::Orientation);
    }
}

// ---- the game's requests ----

void BaseBannerController::Create() {
    // The static copy is written before the blocker changes, so the request is remembered even if
    // this controller is not the active one; Activate reads it back. The other three requests
    // follow the same pattern.
    BannerPlaceholder::ManualDestroy = false;
    RemoveDestroyBlocker(BannerBlocker::ManualDestroy);
}

void BaseBannerController::Destroy() {
    BannerPlaceholder::ManualDestroy = true;
    AddDestroyBlocker(BannerBlocker::ManualDestroy);
}

void BaseBannerController::Show() {
    BannerPlaceholder::ManualHide = false;
    RemoveHideBlocker(BannerBlocker::ManualHide);
}

void BaseBannerController::Hide() {
    BannerPlaceholder::ManualHide = true;
    AddHideBlocker(BannerBlocker::ManualHide);
}

// ---- layout and execute steps ----

void BaseBannerController::SetBannerArea() {
    // Two levels of absence: a flag in this mask gives the area up altogether, while a manual hide
    // keeps it activated but reports it as not shown, with zero size.
    if (Has(static_cast<BannerBlocker>(REMOVES_AREA))) {
        _bottomArea->Deactivate();
        return;
    }
    const Engine::Vector2Int size = BannerSize();
    _bottomArea->Activate(size);
    if (Has(BannerBlocker::ManualHide)) {
        _bottomArea->SetBannerArea(false, {0, 0});
    } else {
        _bottomArea->SetBannerArea(true, {static_cast<float>(size.x), static_cast<float>(size.y)});
    }
}

void BaseBannerController::LogAdRequest() const {
    GameData::Analytics::LogAdRequestEvent(GameData::AdType::Banner,
                                           _flowController ? _flowController->GetCeilingReferenceECPM()
                                                           : FlowController::CEILING_ECPM_RESET_VALUE);
}

void BaseBannerController::ExecuteCreate() {
    // The area is updated before the check here and in the other Execute steps, so the layout
    // follows the blockers even when the ad action itself is refused.
    SetBannerArea();
    if (IsDestroyed()) {
        Line("Couldn't invoke create. Reason: " + ToString(_blockerStatus));
        return;
    }
    _isRequesting = true;
    _isLoaded = false;
    CreateInternal();
    LogAdRequest();
    Line("Invoked create");
}

void BaseBannerController::ExecuteDestroy() {
    SetBannerArea();
    if (!IsDestroyed()) {
        Line("Couldn't invoke destroy. Reason: " + ToString(_blockerStatus));
        return;
    }
    _isOnScreen = false;
    DestroyInternal();
    Line("Invoked destroy banner");
}

void BaseBannerController::ExecuteShow() {
    SetBannerArea();
    if (Has(BannerBlocker::ManualHide)) {
        Line("Couldn't invoke show. Reason: " + ToString(_blockerStatus));
        return;
    }
    // An ad that loads while hidden is not lost: _isLoaded stays true, and removing the hide
    // blocker comes back here and shows it.
    if (!_isLoaded) {
        Line("Couldn't invoke show. Reason: loaded(false)");
        return;
    }
    _isOnScreen = true;
    ShowInternal();
    Line("Invoked show");
}

void BaseBannerController::ExecuteHide() {
    SetBannerArea();
    if (!Has(BannerBlocker::ManualHide)) {
        Line("Couldn't invoke hide. Reason: " + ToString(_blockerStatus));
        return;
    }
    HideInternal();
    Line("Invoked hide");
}

void BaseBannerController::ExecuteLoad(bool forceLoad) {
    SetBannerArea();
    // Only one load runs at a time; _isRequesting stays true until a shown or failed event clears
    // it. forceLoad does not bypass this check, it is only handed on to LoadInternal.
    if (_isRequesting || IsDestroyed()) {
        Line(std::string("Couldn't invoke load. Reason: requesting(") + TrueFalse(_isRequesting) + ") destroyed(" +
             TrueFalse(IsDestroyed()) + ")");
        return;
    }
    _isRequesting = true;
    _isLoaded = false;
    LoadInternal(forceLoad);
    LogAdRequest();
    Line("Invoked load");
}

// ---- start-up and activation ----

void BaseBannerController::Initialize() {
    if (!_listening) {
        _listening = true;
        Core::ConnectionListener::AddPersistentListener(
            ENGINE_CALLBACK(this, BaseBannerController, OnConnectionChanged));
        Core::OrientationManager::AddPersistentListener(
            ENGINE_CALLBACK(this, BaseBannerController, OnOrientationChanged));
    }
    // Feeds the current state through the same handlers as later changes, so the blockers are
    // right before activation can create a banner.
    OnConnectionChanged(Core::ConnectionListener::Reachable());
    OnOrientationChanged(Core::OrientationManager::CurrentOrientation(), Core::OrientationManager::ScreenSize());
    _isRequesting = false;
    if (InitializedInternal()) {
        OnInitialized();
    } else {
        // The network may finish later; the callback holds this pointer, so the controller must
        // still exist when it fires.
        SetInitializationEventInternal([this] { OnInitialized(); });
    }
}

void BaseBannerController::SetRefreshRate() {
    _refreshRate = BannerConfig::BannerTimer();
    // A timer of zero or below is stored but not passed on, leaving the network's refresh setting
    // untouched.
    if (_refreshRate > 0) SetRefreshRateInternal(_refreshRate);
}

void BaseBannerController::OnInitialized() {
    SetRefreshRate();
    Core::RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, BaseBannerController, SetRefreshRate));
    // Must exist before Activate, whose create step logs the request with this controller's
    // ceiling.
    _flowController = std::make_unique<FlowController>(GameData::AdType::Banner,
                                                       [this](double ceiling) { SetCeilingInternal(ceiling); });
    Activate();
}

void BaseBannerController::Activate() {
    if (_isActivated) return;
    _isActivated = true;
    // Events are connected first so that results of a create started below are received.
    SetEventsInternal();
    if (BannerPlaceholder::ManualDestroy) {
        AddDestroyBlocker(BannerBlocker::ManualDestroy);
    } else {
        RemoveDestroyBlocker(BannerBlocker::ManualDestroy);
    }
    if (BannerPlaceholder::ManualHide) {
        AddHideBlocker(BannerBlocker::ManualHide);
    } else {
        RemoveHideBlocker(BannerBlocker::ManualHide);
    }
    // Comes last on purpose: the manual requests are restored by now, so a banner the game asked
    // to destroy is not created for a moment and then removed.
    RemoveDestroyBlocker(BannerBlocker::Deactivate);
}

void BaseBannerController::Deactivate() {
    if (!_isActivated) return;
    _isActivated = false;
    // Saves the game's requests for the next controller to be activated, which reads them in
    // Activate.
    BannerPlaceholder::ManualDestroy = Has(BannerBlocker::ManualDestroy);
    BannerPlaceholder::ManualHide = Has(BannerBlocker::ManualHide);
    AddDestroyBlocker(BannerBlocker::Deactivate);
    // Follows the destroy step, so events raised during it are still received.
    UnsetEventsInternal();
}

// Converts revenue per impression to revenue per thousand: 0.002 gives 2.0. A destroyed banner
// reports 0 although the last revenue is still stored.
double BaseBannerController::LoadedAdEcpm() const { return IsDestroyed() ? 0.0 : _loadedAdRevenue * 1000.0; }

float BaseBannerController::GetRetryIntervalInternal() const {
    // Backs off exponentially with consecutive failures: 6 after none, 7 after one, 13 after
    // three, and 133 from seven on, where the exponent is capped. A successful load resets the
    // count.
    return static_cast<float>(std::pow(2.0, std::min(requestCount, 7)) + 5.0);
}

// ---- network events ----

void BaseBannerController::OnBannerShown(const std::string& adID, const std::string& networkName, double revenue,
                                         const std::string& creativeId, bool flowSupported,
                                         const std::string& message) {
    // A banner's load and display arrive as one event, so the flow controller is told of both in
    // turn.
    if (flowSupported && _flowController) {
        _flowController->OnAdLoaded(adID, networkName, revenue);
        _flowController->OnAdShown(adID);
    }
    _isRequesting = false;
    _isLoaded = true;
    requestCount = 0;
    _loadedAdRevenue = revenue;
    ++Admin::SuperUser::BannerStats.ImpressionCount;
    GameData::Analytics::SetCustomKey("last_loaded_banner", networkName);
    GameData::Analytics::SetCustomKey("last_loaded_banner_creative_id", creativeId);
    Line("Loaded: " + message + " | Network: " + networkName + " | Revenue: " + Number(revenue));
    // Needs _isLoaded set above, or ExecuteShow would refuse. With a manual hide in place the ad
    // stays loaded but unseen.
    ExecuteShow();
}

void BaseBannerController::OnBannerImpressionTracked(float ecpm, std::int64_t latencyMillis) {
    GameData::Analytics::LogBannerImpressionEvent(ecpm, latencyMillis);
    AdFlowServices::AddRevenue(ecpm, GameData::AdType::Banner);
}

void BaseBannerController::OnBannerFailedToLoad(bool flowSupported, const std::string& message) {
    // Releases the request so that a later ExecuteLoad is accepted; the raised count lengthens the
    // next retry interval.
    _isRequesting = false;
    ++requestCount;
    if (flowSupported && _flowController) _flowController->OnAdFailedToLoad();
    ++Admin::SuperUser::BannerStats.NoFillCount;
    Line("Failed to load: " + message);
}

void BaseBannerController::OnBannerClicked(const std::string& networkName, const std::string& placementName,
                                           const std::string& creativeId, double revenue) {
    Line("Clicked on ad");
    GameData::Analytics::LogBannerClickEvent(networkName, placementName, creativeId, revenue);
    if (BannerConfig::BannerRefreshOnClick()) {
        ExecuteLoad(true);
        Log::Info(Tag::BNR, "Refreshed on click");
    }
}

void BaseBannerController::OnBannerExpanded() { Line("Expanded"); }
void BaseBannerController::OnBannerCollapsed() { Line("Collapsed"); }
void BaseBannerController::OnBannerExpired() { Line("Expired"); }
void BaseBannerController::OnBannerClosed() { Line("Closed"); }
void BaseBannerController::OnBannerLeavingApplication() { Line("Left application"); }

}  // namespace Kovrin::Tamber::Monetization::Internal
