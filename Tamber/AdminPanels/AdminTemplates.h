#pragma once
// The SDK's built-in admin templates, registered with the current engine under the names the resource record uses:
// "TamberAdminPanel" (the tabbed panel, RootAdminPanel::Build) and "TamberAdminPanelButton" (the floating button on
// a canvas of its own above the panel), with the header strip ("TamberHeaderArea") and the screenshot button
// ("TamberScreenShotButton"). A template already registered under a name is left as it is. Admin mode
// shows them (SuperUser); outside it nothing is made.

namespace Kovrin::Tamber::Admin {

class AdminTemplates {
public:
    static constexpr const char* AdminPanelTemplateName = "TamberAdminPanel";
    static constexpr const char* AdminPanelButtonTemplateName = "TamberAdminPanelButton";

    static void RegisterBuiltInTemplates();
};

}  // namespace Kovrin::Tamber::Admin
