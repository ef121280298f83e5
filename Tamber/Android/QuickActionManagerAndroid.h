#pragma once
// Home-screen shortcuts on Android, through the maker's static Java class com.kovrin.appshortcuts.AppShortcuts:
// Init(activity) once, then AddShortcut / UpdateShortcut(id, title, description, icon path, link), RemoveShortcut(id)
// and RemoveAllShortcuts(). The map of shortcuts, the icon files under "<data>/tamber_icons", the stored JSON under
// "DUZ.QuickActions" and the route from a shortcut link ("<scheme>://<QuickActionURLScheme>?quickAction=<intent>")
// to LastIntent and the listeners are the shared shortcut platform's (ShortcutQuickActionManager): only an intent
// safe as a file name is ever stored, so no icon file lies outside its folder. Main thread only.

#include <string>

#include "Tamber/QuickActions/QuickActionManager.h"

namespace Kovrin::Tamber::Tools::Internal {

class QuickActionManagerAndroid : public ShortcutQuickActionManager {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.QuickActionManagerAndroid";
    static constexpr const char* JavaClass = "com.kovrin.appshortcuts.AppShortcuts";
    // The app's deep-link scheme (a build setting).
    static inline std::string DeepLinkScheme = "lexaline";

    // Hands the activity to the Java class, then reads the stored map and follows the shortcut links.
    void Init() override;
    // One Java call removes every shortcut; every icon file and the map go.
    void RemoveAllQuickActions() override;

protected:
    void CreateShortcut(const QuickAction& quickAction, const std::string& link) override;
    void UpdateShortcut(const QuickAction& quickAction) override;
    void RemoveShortcut(const std::string& id) override;
    std::string LinkScheme() const override { return DeepLinkScheme; }
};

}  // namespace Kovrin::Tamber::Tools::Internal
