// libFuzzer entry for the stored home-screen shortcut map (a preference text). Properties: no text makes the reader
// fail; every record read is keyed by a safe intent that is also its id and its intent, and its icon file is the
// one of that intent, directly inside the icon folder, whatever path the text names.

#include <cstdint>
#include <filesystem>
#include <string>

#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/Log.h"
#include "Tamber/QuickActions/QuickActionManager.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(text) {
    using namespace Kovrin::Tamber::Tools;
    static const bool quiet = [] {
        Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Suppress);
        return true;
    }();
    (void)quiet;
    // The preferences live in a player's memory (no data folder: nothing is written).
    static Engine::Player player;
    Engine::PlayerPrefs::SetString(Internal::BaseQuickActionManager::QUICK_ACTIONS_KEY,
                                   std::string(text));
    const QuickActionMap stored = Internal::BaseQuickActionManager::GetQuickActions();
    const std::filesystem::path folder = std::filesystem::path(QuickAction::IconPathFor("x")).parent_path();
    for (const auto& [intent, action] : stored) {
        if (!QuickAction::IsSafeIntent(intent)) Fail("an unsafe intent was kept");
        if (action.Id != intent || action.intent != intent) Fail("a record is not keyed by its own intent");
        const std::filesystem::path icon(action.iconPath);
        if (icon.parent_path() != folder || icon.filename() == ".." || icon.filename() == ".") {
            Fail("an icon file lies outside the icon folder");
        }
    }
}
