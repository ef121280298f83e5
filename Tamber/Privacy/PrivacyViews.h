#pragma once
// The SDK's own templates of the consent panels, built from engine widgets: "TamberPrivacyPopup" (the privacy
// notice, with DefaultPrivacyPopup) and "TamberPrivacyPanel" (the US-privacy panel's three pages, with
// DefaultGdprPopup). The views only lay out labels and buttons and hand the buttons to the components, which hold
// the behaviour. The privacy manager's start-up step registers them with the running engine.
//
//   PrivacyViews::RegisterBuiltInTemplates();

namespace Kovrin::Tamber::Privacy {

class PrivacyViews {
public:
    static constexpr const char* PrivacyPopupTemplateName = "TamberPrivacyPopup";
    static constexpr const char* PrivacyPanelTemplateName = "TamberPrivacyPanel";

    PrivacyViews() = delete;
    static void RegisterBuiltInTemplates();
};

}  // namespace Kovrin::Tamber::Privacy
