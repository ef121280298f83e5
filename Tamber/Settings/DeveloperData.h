#pragma once
// The integration choices of the app's developers: the built-in settings record "DeveloperData", loaded on first
// use and kept for the run.

#include <memory>
#include <string>
#include <vector>

#include "Tamber/Json/JsonObject.h"
#include "Tamber/Settings/SettingsValues.h"

namespace Kovrin::Tamber::Core {

struct UserIdentificationManualSettings {
    bool Android = false;

    template <class V>
    void VisitFields(V& v) {
        v("Android", Android);
    }
};

class DeveloperData : public SettingsRecord<DeveloperData> {
public:
    static constexpr const char* ResourceName = "DeveloperData";

    // Templates replacing the SDK's own.
    TemplateRef CustomAdminPanel;
    TemplateRef CustomPrivacyTemplate;
    TemplateRef CustomPrivacyPopup;
    TemplateRef CustomUpdateTemplate;
    TemplateRef PreBackgroundInterTemplate;
    TemplateRef CustomLoadingBlocker;
    std::vector<TemplateRef> CustomPreATTPopups;
    bool PreATTPopupActive = false;
    // Request the server time at start-up.
    bool DateTimeAPIAutoRequest = true;
    std::string LocalizationURL;
    // A localisation record, as written in the record.
    Tools::JsonObject LocalizationData;
    bool AutoLocalization = true;
    bool UseGameCenter = false;
    bool PushNotificationsActive = true;
    bool AssetBundleManagerActive = false;
    // The bundle manager's logging choice, as its number (0: its first value).
    int LogAssetBundleResult = 0;
    std::string AssetBundleHash;
    UserIdentificationManualSettings UserIdentificationManual;
    std::vector<ImageRef> QuickActionIcons;
    std::string QuickActionURLScheme;
    bool PerformanceMonitoringActive = false;

    template <class V>
    void VisitFields(V& v) {
        v("CustomAdminPanel", CustomAdminPanel);
        v("CustomPrivacyTemplate", CustomPrivacyTemplate);
        v("CustomPrivacyPopup", CustomPrivacyPopup);
        v("CustomUpdateTemplate", CustomUpdateTemplate);
        v("PreBackgroundInterTemplate", PreBackgroundInterTemplate);
        v("CustomLoadingBlocker", CustomLoadingBlocker);
        v("CustomPreATTPopups", CustomPreATTPopups);
        v("PreATTPopupActive", PreATTPopupActive);
        v("DateTimeAPIAutoRequest", DateTimeAPIAutoRequest);
        v("LocalizationURL", LocalizationURL);
        v("LocalizationData", LocalizationData);
        v("AutoLocalization", AutoLocalization);
        v("UseGameCenter", UseGameCenter);
        v("PushNotificationsActive", PushNotificationsActive);
        v("AssetBundleManagerActive", AssetBundleManagerActive);
        v("LogAssetBundleResult", LogAssetBundleResult);
        v("AssetBundleHash", AssetBundleHash);
        v("UserIdentificationManual", UserIdentificationManual);
        v("QuickActionIcons", QuickActionIcons);
        v("QuickActionURLScheme", QuickActionURLScheme);
        v("PerformanceMonitoringActive", PerformanceMonitoringActive);
    }
};

}  // namespace Kovrin::Tamber::Core
