#pragma once
// The contracts through which the home screen and a level open the settings popups, the support topics and the
// language selector. The settings feature registers one ISettingsViewer per place under the ids of SettingsViewerIds
// ("MainMenu" for the home screen, "Gameplay" for a level) and one ISupportViewer; the home scene's language-selector
// context registers the ILanguageSelectorViewer. playTintFade is true when a popup is opened from the home screen or
// a level, false when one popup hands over to another (the darkness behind stays constant). Main thread.

namespace Lexaline::Settings {

class ISettingsViewer {
public:
    virtual ~ISettingsViewer() = default;
    virtual void OpenView(bool playTintFade) = 0;
};

struct SettingsViewerIds {
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* GAMEPLAY = "Gameplay";
};

// The settings popup that opened support.
enum class SupportSource : int { Gameplay = 0, MainMenu = 1 };

class ISupportViewer {
public:
    virtual ~ISupportViewer() = default;
    virtual void OpenView(SupportSource source, bool playTintFade) = 0;
};

class ILanguageSelectorViewer {
public:
    virtual ~ILanguageSelectorViewer() = default;
    virtual void OpenView(bool playTintFade) = 0;
};

}  // namespace Lexaline::Settings
