#pragma once
// Quick actions on Linux are the desktop entry's actions ([Desktop Action ...] in the installed .desktop file), fixed
// when the game is installed: DesktopActions lists them, and the desktop entry holds one block per entry with
// `Exec=lexaline --action <intent>`. Such a start hands the shortcut link LinkFor(intent) to the running game (or
// starts with it), and the link reaches LastIntent and the quick-action listeners through the deep links as any
// shortcut link does; the deep links' allow-list takes the desktop actions besides the stored shortcuts. Each use is
// written to the engine log ("Quick action used: <intent>").
// A shortcut added at run time is stored as on any platform with shortcuts but not shown: the desktop offers only
// the actions the entry lists. Main thread only.

#include <array>
#include <string>
#include <string_view>

#include "Tamber/QuickActions/QuickActionManager.h"

namespace Kovrin::Tamber::Tools::Internal {

class QuickActionManagerLinux : public ShortcutQuickActionManager {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.QuickActionManagerLinux";
    static constexpr const char* LinkSchemeName = "lexaline";

    struct DesktopAction {
        const char* intent;
        const char* name;  // the action's label in the desktop entry
    };
    static constexpr std::array<DesktopAction, 1> DesktopActions{{{"play", "Play"}}};

    static bool IsDesktopAction(std::string_view intent);
    // "lexaline://?quickAction=<intent>".
    static std::string LinkFor(std::string_view intent);

    // The shared shortcut start-up, then the desktop actions join the allow-list and each use is logged.
    void Init() override;

protected:
    void CreateShortcut(const QuickAction& quickAction, const std::string& link) override;
    void UpdateShortcut(const QuickAction&) override {}
    void RemoveShortcut(const std::string&) override {}
    std::string LinkScheme() const override { return LinkSchemeName; }
};

}  // namespace Kovrin::Tamber::Tools::Internal
