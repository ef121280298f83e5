#pragma once
// Stand-ins of the settings screens and the language selector, as the home and gameplay screens open them.
//
// ISettingsViewer opens the settings popup (the gameplay top bar binds one under the id "Gameplay", the home scene
// under "MainMenu"); ILanguageSelectorViewer opens the language selector. Stand-in behaviour: the settings viewer
// logs the request and opens nothing (the settings screens come with their own work).

#include <string>

#include "Engine/Core/Debug.h"

namespace Lexaline::Settings {

class ISettingsViewer {
public:
    virtual ~ISettingsViewer() = default;
    virtual void OpenView(bool playTintFade) = 0;
};

class ILanguageSelectorViewer {
public:
    virtual ~ILanguageSelectorViewer() = default;
    virtual void OpenView() = 0;
};

class SettingsViewerStandIn : public ISettingsViewer {
public:
    void OpenView(bool playTintFade) override {
        Engine::Debug::Log(std::string("[Settings] the settings screen is not built yet (tint fade ") +
                           (playTintFade ? "on" : "off") + ")");
    }
};

}  // namespace Lexaline::Settings
