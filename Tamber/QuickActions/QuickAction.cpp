/*
 * Builds a shortcut record and ties it to an icon texture and an icon file. Both constructors
 * store the texts, look the icon up by name and end in SetIcon, which settles texture, name and
 * path together. The path is filled only for a safe intent, so an empty path means there is no
 * file to delete. The icon list is shared by all records and must be filled before one is built.
 */
#include "Tamber/QuickActions/QuickAction.h"

#include <filesystem>
#include <system_error>

#include "Tamber/Core/Log.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Tools {

namespace {

bool SafeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// The first icon of the list with the name.
Engine::Texture2DPtr FindIcon(const std::string& name) {
    for (const Engine::Texture2DPtr& candidate : QuickAction::Icons()) {
        if (candidate && candidate->Name() == name) return candidate;
    }
    return nullptr;
}

}  // namespace

std::vector<Engine::Texture2DPtr>& QuickAction::Icons() {
    static std::vector<Engine::Texture2DPtr> icons;
    return icons;
}

bool QuickAction::IsSafeIntent(std::string_view intent) {
    // Single dots are fine but two in a row are not: "level.2" passes, "level..2" is refused, and
    // so is a text of 65 characters.
    if (intent.empty() || intent.size() > MaxIntentLength || intent.find("..") != std::string_view::npos) return false;
    for (const char c : intent) {
        if (!SafeCharacter(c)) return false;
    }
    return true;
}

std::string QuickAction::IconPathFor(std::string_view intent) {
    return (std::filesystem::path(NativeData::PersistentDataPath()) / ICON_FOLDER / (std::string(intent) + ".png"))
        .string();
}

QuickAction::QuickAction(std::string title, std::string description, const std::string& intent,
                         const Engine::Texture2DPtr& icon)
    : Id(intent), title(std::move(title)), description(std::move(description)), intent(intent) {
    const std::string requested = icon ? icon->Name() : std::string();
    // The list is matched by name, not by pointer, and the caller's own texture is the one kept. A
    // null icon asks for an empty name and gets the blank texture.
    SetIcon(requested, FindIcon(requested) ? icon : nullptr);
}

QuickAction::QuickAction(std::string title, std::string description, const std::string& intent,
                         const std::string& iconName)
    : Id(intent), title(std::move(title)), description(std::move(description)), intent(intent) {
    SetIcon(iconName, FindIcon(iconName));
}

void QuickAction::SetIcon(const std::string& requestedName, const Engine::Texture2DPtr& found) {
    if (found) {
        icon = found;
    } else {
        Core::Log::Error("QUICKACTION", "Error creating action with icon: " + requestedName +
                                            ". Icon must be from DeveloperData.Instance.QuickActionIcons list.");
        // icon is not left null here, so WriteIcon has a texture to encode even for an unknown
        // name.
        icon = std::make_shared<Engine::Texture2D>(1, 1);
        icon->SetName(requestedName);
    }
    iconName = requestedName;
    // Only a safe intent names a file; the managers refuse the others.
    if (IsSafeIntent(intent)) iconPath = IconPathFor(intent);
}

void QuickAction::ReadTexture() {
    if (icon) return;
    const std::vector<Engine::Texture2DPtr>& icons = Icons();
    // The sign is tested before the cast, because -1 would become a huge size. An index past the
    // end leaves icon null.
    if (iconIndex >= 0 && static_cast<std::size_t>(iconIndex) < icons.size()) icon = icons[static_cast<std::size_t>(iconIndex)];
}

void QuickAction::RemoveIcon() const {
    if (iconPath.empty()) return;
    std::error_code ignored;
    // The error-code overload reports instead of throwing, so a file that is already gone does not
    // stop a removal.
    std::filesystem::remove(iconPath, ignored);
}

}  // namespace Kovrin::Tamber::Tools
