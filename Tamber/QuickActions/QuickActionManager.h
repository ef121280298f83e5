#pragma once
// Home-screen shortcuts. The facade QuickActionManager works over one back-end made by the platform service locator.
// ShortcutQuickActionManager holds what a platform with shortcuts shares: the map of shortcuts by Id, stored as a JSON
// object under the preference key "DUZ.QuickActions" and saved after every change, the icon files, and the routing
// of shortcut links from the deep links (only intents of stored shortcuts pass the deep links' allow-list). A
// platform adds the three shortcut calls. This platform has no shortcuts: its placeholder logs its Init and ignores
// every change.
//
//   QuickActionManager::AddQuickAction(QuickAction("Play", "Continue", "play", "icon_play"));
//   QuickActionManager::AddQuickActionListener(Listener<const std::string&>::Function::Lambda(...));
//
// The latest shortcut use (LastIntent) is kept for the run, so a listener added later hears of it at once. An intent
// that is not safe as a file name is refused with an error line. Main thread only.

#include <map>
#include <optional>
#include <string>

#include "Engine/Runtime/Component.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/DeepLinks/DeeplinkParser.h"
#include "Tamber/QuickActions/QuickAction.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Tools {

using QuickActionMap = std::map<std::string, QuickAction>;

namespace Internal {

class BaseQuickActionManager {
public:
    static constexpr const char* QUICK_ACTIONS_KEY = "DUZ.QuickActions";

    BaseQuickActionManager() = default;
    virtual ~BaseQuickActionManager() = default;
    BaseQuickActionManager(const BaseQuickActionManager&) = delete;
    BaseQuickActionManager& operator=(const BaseQuickActionManager&) = delete;

    virtual void Init() {}
    virtual void AddQuickAction(const QuickAction& /*quickAction*/) {}
    virtual void UpdateQuickAction(const QuickAction& /*quickAction*/) {}
    virtual void RemoveQuickAction(const std::string& /*id*/) {}
    virtual void RemoveAllQuickActions() {}

    // The record stored under the key, or none.
    std::optional<QuickAction> GetQuickAction(const std::string& intent) const;
    // Writes the icon as PNG to its iconPath, making the folder when missing; throws when it cannot be written.
    static void WriteIcon(const QuickAction& quickAction);
    // The map stored under QUICK_ACTIONS_KEY ("{}" when none; an unreadable text reads as empty).
    static QuickActionMap GetQuickActions();
    void SetQuickActions() const;

    QuickActionMap quickActions;
    static inline std::string LastIntent;
    static inline Listener<const std::string&> OnQuickActionReceived;
};

class QuickActionManagerPlaceholder : public BaseQuickActionManager {
public:
    void Init() override;
};

// The shared part of a platform with shortcuts.
class ShortcutQuickActionManager : public BaseQuickActionManager {
public:
    // Reads the stored map, restores missing icons, opens the deep links' allow-list to the stored intents and
    // follows the shortcut links.
    void Init() override;
    // An intent already stored is updated instead; a new one gets its icon file and its shortcut.
    void AddQuickAction(const QuickAction& quickAction) override;
    // Only a stored Id: the icon is written again and the shortcut updated.
    void UpdateQuickAction(const QuickAction& quickAction) override;
    // Only a stored Id: the shortcut, its icon file and its record go.
    void RemoveQuickAction(const std::string& id) override;
    void RemoveAllQuickActions() override;

    // A shortcut link came through the deep links.
    void OnQuickActionLink(const LinkData& data);

protected:
    // The platform's shortcut calls; the link is "<scheme>://<QuickActionURLScheme>?quickAction=<intent>".
    virtual void CreateShortcut(const QuickAction& quickAction, const std::string& link) = 0;
    virtual void UpdateShortcut(const QuickAction& quickAction) = 0;
    virtual void RemoveShortcut(const std::string& id) = 0;
    // The app's own link scheme.
    virtual std::string LinkScheme() const = 0;
    // The link a shortcut opens: "<scheme>://<QuickActionURLScheme>?quickAction=<intent>".
    std::string ShortcutLink(const QuickAction& quickAction) const;
};

}  // namespace Internal

class QuickActionManager : public PlatformFacade<Internal::BaseQuickActionManager> {
public:
    static void Init() { Instance().Init(); }
    static void AddQuickAction(const QuickAction& quickAction);
    static void UpdateQuickAction(const QuickAction& quickAction);
    static void RemoveQuickAction(const std::string& id) { Instance().RemoveQuickAction(id); }
    static void RemoveQuickAction(const QuickAction& quickAction) { Instance().RemoveQuickAction(quickAction.Id); }
    static void RemoveAllQuickActions() { Instance().RemoveAllQuickActions(); }
    static std::optional<QuickAction> GetQuickAction(const std::string& intent) {
        return Instance().GetQuickAction(intent);
    }
    // Calls the listener at once with the latest use when there was one, then keeps it.
    static void AddQuickActionListener(const Listener<const std::string&>::Function& callback);

    // No back-end, no latest use, no listeners.
    static void ResetForTesting();
};

// For a platform whose shortcut plug-in sends its message to a named object: its object is named after this class
// and kept across scene loads.
class QuickActionCallbackHost : public Engine::Component {
public:
    void Awake() override;
    // Called by the plug-in.
    void OnQuickActionTriggered(const std::string& action);
    // Calls the listener at once with the stored text when there is one, then keeps it.
    static void AddListener(const Listener<const std::string&>::Function& listener);

    static inline std::optional<std::string> data;
    static void ResetForTesting();

private:
    static inline Listener<const std::string&> _OnQuickActionTriggered;
};

}  // namespace Kovrin::Tamber::Tools
