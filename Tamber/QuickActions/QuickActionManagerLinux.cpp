/*
 * Fits the shared shortcut code to a desktop whose actions are fixed at install time. Init lets
 * the shared start-up install its link check, then wraps that check so the fixed actions pass as
 * well, and adds a listener that logs uses. Run-time shortcuts still go through the shared storing
 * and icon steps, while the platform call only writes a log line.
 */
#include "Tamber/QuickActions/QuickActionManagerLinux.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/Log.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

constexpr const char* QUICKACTION_LINUX = "QUICKACTION";

const Engine::TypeRegistrar<QuickActionManagerLinux, BaseQuickActionManager> linuxQuickActionType{
    QuickActionManagerLinux::ClassName, "Tamber.Linux"};

}  // namespace

bool QuickActionManagerLinux::IsDesktopAction(std::string_view intent) {
    return std::any_of(DesktopActions.begin(), DesktopActions.end(),
                       [intent](const DesktopAction& action) { return intent == action.intent; });
}

std::string QuickActionManagerLinux::LinkFor(std::string_view intent) {
    return std::string(LinkSchemeName) + "://?" + DeeplinkManager::QUICK_ACTION_KEY + "=" + std::string(intent);
}

void QuickActionManagerLinux::Init() {
    // Must come first: it assigns the link check outright, so a wrapper installed earlier would be
    // lost.
    ShortcutQuickActionManager::Init();
    // The previous check is moved into the new one before the assignment replaces it; calling it
    // through DeeplinkManager instead would make the function call itself. "play" passes even with
    // an empty map, any other intent only when it is stored. An empty previous check counts as a
    // refusal.
    DeeplinkManager::IsQuickActionAllowed = [stored = std::move(DeeplinkManager::IsQuickActionAllowed)](
                                                const std::string& intent) {
        return IsDesktopAction(intent) || (stored && stored(intent));
    };
    OnQuickActionReceived += Listener<const std::string&>::Function::Lambda(
        [](const std::string& intent) { Engine::Debug::Log("Quick action used: " + intent); },
        "LogQuickAction", this);
}

void QuickActionManagerLinux::CreateShortcut(const QuickAction& quickAction, const std::string&) {
    Core::Log::Info(QUICKACTION_LINUX, "The shortcut '" + quickAction.Id +
                                           "' is kept but not shown: the desktop offers only the desktop entry's actions");
}

}  // namespace Kovrin::Tamber::Tools::Internal
