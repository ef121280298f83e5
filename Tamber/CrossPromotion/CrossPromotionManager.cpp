/*
 * Builds the list of related apps with their install and reward state, grants rewards, and keeps
 * the rows on screen in step with that state. Start reads the list and makes a row per item; Setup
 * binds the row's button to the facade, whose back-end checks the stored ids, adds the new one and
 * runs the app's action. Refresh later reads the list afresh and sets up changed rows, matching
 * old and new items by position. Reward actions have to be set before a reward is collected.
 */
#include "Tamber/CrossPromotion/CrossPromotionManager.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Engine::PlayerPrefs;
using Internal::BaseCrossPromotionManager;
using Internal::ListenerControlExtensions;

constexpr const char* CROSSPROMO = "CROSSPROMO";

// Objects at namespace scope in one source file are initialized in order of declaration, so the
// base type's registrar comes before the entries that name that type.
const Engine::TypeRegistrar<BaseCrossPromotionManager> baseType{
    "Kovrin.Tamber.Tools.Internal.BaseCrossPromotionManager", "Tamber"};
const Engine::TypeRegistrar<Internal::CrossPromotionManagerPlaceholder, BaseCrossPromotionManager> placeholderType{
    "Kovrin.Tamber.Tools.Internal.CrossPromotionManagerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry crossPromotionManagerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::CrossPromotionManager,
    Engine::TypeOf<BaseCrossPromotionManager>(), Engine::TypeOf<Internal::CrossPromotionManagerPlaceholder>()};
const Engine::TypeRegistrar<CrossPromotionField, Engine::Component> fieldType{
    "Kovrin.Tamber.Tools.CrossPromotionField", "Tamber", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CrossPromotionUISetter, Engine::Component> setterType{
    "Kovrin.Tamber.Tools.CrossPromotionUISetter", "Tamber", Engine::TypeFlags::Component};

void Show(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

namespace Internal {

// Hash -7 with three actions has magnitude 7 and gives index 1; the smallest hash, with magnitude
// 2147483648, gives index 2. A zero count would divide by zero, so GetAction returns early on an
// empty list.
std::size_t BaseCrossPromotionManager::ActionIndex(std::int32_t hash, std::size_t count) {
    // The hash's magnitude, taken in unsigned arithmetic so that the smallest hash gives 2^31.
    const auto bits = static_cast<std::uint32_t>(hash);
    const std::uint32_t magnitude = hash < 0 ? 0u - bits : bits;
    return static_cast<std::size_t>(magnitude % count);
}

std::vector<CrossPromotionItem> BaseCrossPromotionManager::GetCrossPromotionList() {
    const std::shared_ptr<Core::TamberData> settings = Core::TamberData::Instance();
    if (!settings || settings->AllAppRelatedIds.empty()) {
        Log::Error(CROSSPROMO, "App related ids are not set");
        return {};
    }
    const std::shared_ptr<Core::ResourceData> resources = Core::ResourceData::Instance();
    const bool android = Engine::Application::Platform() == Engine::RuntimePlatform::Android;
    std::vector<CrossPromotionItem> items;
    for (const Core::AppRelatedIds& app : settings->AllAppRelatedIds) {
        CrossPromotionItem item;
        // Platforms other than Android take the iOS id. The calls below look up install state,
        // reward state and action by this id, so it must be set first.
        item.BundleId = android ? app.androidBundleId : app.iOSbundleId;
        // The install check comes first: an app whose reward was collected but which is gone from
        // the device shows as not installed, and its stored id makes it collected again after a
        // reinstall.
        if (!IsAppInstalled(item.BundleId)) {
            item.Status = CrossPromotionItemStatus::NotInstalled;
        } else {
            item.Status = IsRewardCollected(item.BundleId) ? CrossPromotionItemStatus::Collected
                                                           : CrossPromotionItemStatus::InstalledButNotCollected;
        }
        item.Name = app.appName;
        item.RewardText = GetAction(item.BundleId).ActionText;
        if (resources) {
            // Icons are keyed by the iOS id on Android too, so item.BundleId would be the wrong
            // key there. Without resources or an entry, the icon stays empty.
            if (const auto icon = resources->AppIconData.find(app.iOSbundleId); icon != resources->AppIconData.end()) {
                item.Icon = icon->second;
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Walks the stored text piece by piece between commas and compares whole pieces, so "com.a" is not
// found in "com.ab,". A plain substring search would report it as collected.
bool BaseCrossPromotionManager::IsRewardCollected(const std::string& appBundleId) {
    const std::string stored = PlayerPrefs::GetString(REWARDS_KEY, "");
    for (std::size_t start = 0; start <= stored.size();) {
        const std::size_t comma = stored.find(',', start);
        const std::size_t end = comma == std::string::npos ? stored.size() : comma;
        if (stored.compare(start, end - start, appBundleId) == 0 && end - start == appBundleId.size()) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

CrossPromotionAction BaseCrossPromotionManager::GetAction(const std::string& appBundleId) const {
    // With no actions set, the result has an empty text and an empty function; CollectReward tests
    // for the latter.
    if (_actions.empty()) return {};
    return _actions[ActionIndex(NotificationHash(appBundleId), _actions.size())];
}

void BaseCrossPromotionManager::CollectReward(const std::string& appBundleId) {
    if (IsRewardCollected(appBundleId)) {
        Log::Warning(CROSSPROMO, "Reward already collected for " + appBundleId);
        return;
    }
    // The id is stored and saved before the action runs, so an action that calls back into
    // CollectReward for the same app meets the warning above and cannot grant twice. The comma
    // after each id is what IsRewardCollected splits on.
    PlayerPrefs::SetString(REWARDS_KEY, PlayerPrefs::GetString(REWARDS_KEY, "") + appBundleId + ",");
    PlayerPrefs::Save();
    const CrossPromotionAction action = GetAction(appBundleId);
    if (action.Action) ListenerControlExtensions::SafeInvoke(Listener<>(action.Action));
}

}  // namespace Internal

void CrossPromotionField::Setup(const CrossPromotionItem& item) {
    const bool collected = item.Status == CrossPromotionItemStatus::Collected;
    const bool collectable = item.Status == CrossPromotionItemStatus::InstalledButNotCollected;
    Show(itemCollectedSign, collected);
    Show(collectButtonObject, collectable);
    Show(downloadButtonObject, item.Status == CrossPromotionItemStatus::NotInstalled);
    // Refresh calls Setup again on the same row. Without clearing, handlers would pile up and one
    // click would run several of them, or one that belongs to an earlier status.
    if (collectButton) collectButton->onClick.Clear();
    if (downloadButton) downloadButton->onClick.Clear();
    // The handlers outlive this call, so they capture a copy of the id rather than the item
    // reference.
    const std::string id = item.BundleId;
    if (collectable && collectButton) {
        collectButton->onClick.AddLambda(
            [this, id] {
                CrossPromotionManager::CollectReward(id);
                // Switches the row at once instead of waiting for the next refresh, which then
                // sees the status change and drops this handler through Setup.
                Show(collectButtonObject, false);
                Show(downloadButtonObject, false);
                Show(itemCollectedSign, true);
            },
            "CollectReward");
    } else if (item.Status == CrossPromotionItemStatus::NotInstalled && downloadButton) {
        downloadButton->onClick.AddLambda([id] { CrossPromotionManager::ShowDownloadPopup(id); }, "ShowDownloadPopup");
    }
    if (titleText) titleText->SetText(item.Name);
    if (rewardText) rewardText->SetText(item.RewardText);
}

void CrossPromotionUISetter::Start() {
    crossPromotionList = CrossPromotionManager::GetCrossPromotionList();
    for (const CrossPromotionItem& item : crossPromotionList) {
        Engine::GameObject* row = crossPromotionFieldTemplate ? crossPromotionFieldTemplate->Instantiate(
                                                                    crossPromotionLayoutTransform)
                                                              : nullptr;
        CrossPromotionField* field = row ? row->GetComponent<CrossPromotionField>() : nullptr;
        // Added even when the row or its component is null, so that index i means the same app in
        // both vectors; Refresh relies on this.
        crossPromotionFields.emplace_back(field);
        if (field) field->Setup(item);
    }
    // Registered last, when the list and its rows are complete. OnDestroy has to name the same
    // object and method to remove it.
    Core::PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_CALLBACK(this, CrossPromotionUISetter, Refresh),
                                                     REFRESH_SECONDS, true, Core::PauseReason::All);
}

void CrossPromotionUISetter::OnDestroy() {
    // The refresh must not reach a destroyed list.
    Core::PeriodicUpdater::RemovePeriodicUpdateListener(ENGINE_CALLBACK(this, CrossPromotionUISetter, Refresh));
}

void CrossPromotionUISetter::Refresh(float) {
    const std::vector<CrossPromotionItem> items = CrossPromotionManager::GetCrossPromotionList();
    // Both bounds are needed because the new list may differ in length: an empty one, as when the
    // settings are missing, leaves the rows as they are, and extra items get no row.
    for (std::size_t i = 0; i < items.size() && i < crossPromotionList.size(); ++i) {
        if (items[i].Status == crossPromotionList[i].Status) continue;
        if (CrossPromotionField* field = crossPromotionFields[i].Get()) field->Setup(items[i]);
        // Kept up to date even when the row is gone; otherwise the same change would be found
        // again at every refresh.
        crossPromotionList[i] = items[i];
    }
}

}  // namespace Kovrin::Tamber::Tools
