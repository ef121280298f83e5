#pragma once
// Cross promotion: the related apps of the SDK settings (AllAppRelatedIds), each with its install state, the
// download offer, and a reward once a related app is installed. Collected rewards are kept as bundle ids, each
// followed by ",", under the preference key "DUZ.CrossPromotionRewards". The reward of an app is the action chosen by
// the unsigned remainder of its id's text hash (NotificationHash) over the action list, so each app keeps its action
// while the list stays the same, and every hash value picks a valid one. The facade works over one back-end made by
// the platform service locator; this platform's placeholder offers nothing and reports every app as not installed.
//
//   CrossPromotionManager::SetPromotionActions({{"+100 coins", ENGINE_STATIC_CALLBACK(Coins::GrantPromotion)}});
//   for (const CrossPromotionItem& item : CrossPromotionManager::GetCrossPromotionList()) ...
//
// CrossPromotionUISetter draws the list on a screen and refreshes it every second of unscaled time, paused or not,
// until the screen goes. Main thread only; reward actions are guarded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Settings/SettingsValues.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Tools {

enum class CrossPromotionItemStatus { NotInstalled = 0, InstalledButNotCollected = 1, Collected = 2 };

struct CrossPromotionItem {
    std::string BundleId;
    std::string Name;
    std::string RewardText;
    std::optional<Core::ImageRef> Icon;
    CrossPromotionItemStatus Status = CrossPromotionItemStatus::NotInstalled;
};

struct CrossPromotionAction {
    std::string ActionText;
    Listener<>::Function Action;
};

namespace Internal {

class BaseCrossPromotionManager {
public:
    static constexpr const char* REWARDS_KEY = "DUZ.CrossPromotionRewards";

    BaseCrossPromotionManager() = default;
    virtual ~BaseCrossPromotionManager() = default;
    BaseCrossPromotionManager(const BaseCrossPromotionManager&) = delete;
    BaseCrossPromotionManager& operator=(const BaseCrossPromotionManager&) = delete;

    // Offers the download of the app (on a store platform: its store page).
    virtual void ShowPopup(const std::string& /*appBundleId*/) {}
    virtual bool IsAppInstalled(const std::string& /*appId*/) { return false; }

    void Init() {}
    std::vector<CrossPromotionItem> GetCrossPromotionList();
    static bool IsRewardCollected(const std::string& appBundleId);
    CrossPromotionAction GetAction(const std::string& appBundleId) const;
    // Warns when collected already; else stores the id and runs the app's action once.
    void CollectReward(const std::string& appBundleId);
    void ShowDownloadPopup(const std::string& appBundleId) { ShowPopup(appBundleId); }
    void SetActions(std::vector<CrossPromotionAction> actions) { _actions = std::move(actions); }
    // The index of the action of a hash among `count` actions (count > 0): the hash's magnitude modulo `count`.
    static std::size_t ActionIndex(std::int32_t hash, std::size_t count);

private:
    std::vector<CrossPromotionAction> _actions;
};

class CrossPromotionManagerPlaceholder : public BaseCrossPromotionManager {};

}  // namespace Internal

class CrossPromotionManager : public PlatformFacade<Internal::BaseCrossPromotionManager> {
public:
    static void Init() { Instance().Init(); }
    static std::vector<CrossPromotionItem> GetCrossPromotionList() { return Instance().GetCrossPromotionList(); }
    static void ShowDownloadPopup(const std::string& appBundleId) { Instance().ShowDownloadPopup(appBundleId); }
    static void CollectReward(const std::string& appBundleId) { Instance().CollectReward(appBundleId); }
    static void SetPromotionActions(std::vector<CrossPromotionAction> actions) {
        Instance().SetActions(std::move(actions));
    }
};

// One row of the list.
class CrossPromotionField : public Engine::Component {
public:
    Engine::Image* iconImage = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* rewardText = nullptr;
    Engine::Button* downloadButton = nullptr;
    Engine::GameObject* downloadButtonObject = nullptr;
    Engine::Button* collectButton = nullptr;
    Engine::GameObject* collectButtonObject = nullptr;
    Engine::GameObject* itemCollectedSign = nullptr;

    // Shows the item: only the sign, the collect button or the download button, as its status says; earlier
    // button bindings are dropped.
    void Setup(const CrossPromotionItem& item);
};

// The list of a screen: one row per item from the template, refreshed every 1 s of unscaled time (also while paused)
// until the component goes.
class CrossPromotionUISetter : public Engine::Component {
public:
    static constexpr float REFRESH_SECONDS = 1.0f;

    Engine::GameObject* crossPromotionLayoutTransform = nullptr;
    Engine::TemplatePtr crossPromotionFieldTemplate;

    std::vector<CrossPromotionItem> crossPromotionList;
    std::vector<Engine::WeakHandle<CrossPromotionField>> crossPromotionFields;

    void Start() override;
    void OnDestroy() override;
    // Reads the list again and sets up the rows whose status changed.
    void Refresh(float elapsed);
};

}  // namespace Kovrin::Tamber::Tools
