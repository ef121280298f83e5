#pragma once
// One home-screen shortcut: a title, a description, an icon and the intent text handed to listeners when the user
// opens the app through it. Its identity (Id) is the intent. The icon is one of the developer settings' shortcut
// icons, found by name; a name that is not among them gives an error line and a blank 1 x 1 icon. The icon file is
// "<data>/tamber_icons/<intent>.png". Saved with the SDK's JSON writer under short keys (the icon texture is not
// saved; ReadTexture restores it from the icon list).
//
//   QuickAction play("Play", "Continue your level", "play", "icon_play");
//
// Intents become file names, so only a safe intent (IsSafeIntent: 1 to 64 letters, digits, "_", "-" or ".", never
// "..") may be stored; the managers refuse any other.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Graphics/Texture.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Kovrin::Tamber::Tools {

class QuickAction {
public:
    static constexpr const char* ICON_FOLDER = "tamber_icons";
    static constexpr std::size_t MaxIntentLength = 64;

    QuickAction() = default;
    QuickAction(std::string title, std::string description, const std::string& intent, const Engine::Texture2DPtr& icon);
    QuickAction(std::string title, std::string description, const std::string& intent, const std::string& iconName);

    std::string Id;
    std::string title;
    std::string description;
    std::string intent;
    Engine::Texture2DPtr icon;
    std::string iconPath;
    std::string iconName;
    int iconIndex = 0;

    // When the icon is missing, takes the one at iconIndex of the icon list.
    void ReadTexture();
    // Deletes the icon file when it exists.
    void RemoveIcon() const;

    // The shortcut icons shortcuts may use, each carrying its name (the developer settings name them; the program
    // registers their textures here).
    static std::vector<Engine::Texture2DPtr>& Icons();
    static std::string IconPathFor(std::string_view intent);
    static bool IsSafeIntent(std::string_view intent);

    TAMBER_JSON_RECORD(QuickAction, TAMBER_JSON_FIELD(Id), TAMBER_JSON_FIELD(title, JsonAlias("t")),
                       TAMBER_JSON_FIELD(description, JsonAlias("d")), TAMBER_JSON_FIELD(intent, JsonAlias("i")),
                       TAMBER_JSON_FIELD(iconPath, JsonAlias("p")),
                       TAMBER_JSON_FIELD(iconName, JsonAlias("n")), TAMBER_JSON_FIELD(iconIndex, JsonAlias("idx")))

private:
    void SetIcon(const std::string& requestedName, const Engine::Texture2DPtr& found);
};

}  // namespace Kovrin::Tamber::Tools
