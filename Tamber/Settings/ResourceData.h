#pragma once
// The SDK's templates, build store and feature switches: the built-in settings record "ResourceData", loaded on
// first use and kept for the run. Templates and images are named in the record and looked up among the built-in
// resources when used.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Json/JsonObject.h"
#include "Tamber/Settings/SettingsValues.h"
#include "Tamber/Settings/Store.h"

namespace Kovrin::Tamber::Core {

class ResourceData : public SettingsRecord<ResourceData> {
public:
    static constexpr const char* ResourceName = "ResourceData";

    int TamberVersion = 0;
    int TamberEdition = 0;
    std::string TamberExportEngineVersion;
    ProjectEnvironment Environment = ProjectEnvironment::Dev;

    TemplateRef AdminPanel;
    TemplateRef AdminPanelButton;
    TemplateRef ScreenShotButton;
    TemplateRef SafeArea;
    TemplateRef BannerArea;
    TemplateRef HeaderArea;
    TemplateRef Canvas;
    TemplateRef ForceUpdateImmediate;
    TemplateRef PrivacyPanel;
    TemplateRef FaqPanel;
    TemplateRef PrivacyPopup;
    std::vector<TemplateRef> PreATTPopups;
    TemplateRef LoadingBlocker;
    TemplateRef ArcadePromotionPopup;
    TemplateRef SamsungIAP;
    TemplateRef XiaomiIAP;
    TemplateRef CattapultIAP;
    TemplateRef QuickActionComponent;

    Store BuildStore = Store::Unknown;
    bool IAPAvailable = true;
    bool AdsAvailable = true;
    bool AnalyticsAvailable = true;

    // The SDK's own texts (a localisation record), as written in the record.
    Tools::JsonObject InternalLocalizationData;
    // Icon of each related app, keyed by its iOS bundle id.
    std::map<std::string, ImageRef> AppIconData;
    ImageRef White;
    ImageRef Dark;

    template <class V>
    void VisitFields(V& v) {
        v("TamberVersion", TamberVersion);
        v("TamberEdition", TamberEdition);
        v("TamberExportEngineVersion", TamberExportEngineVersion);
        v("Environment", Environment);
        v("AdminPanel", AdminPanel);
        v("AdminPanelButton", AdminPanelButton);
        v("ScreenShotButton", ScreenShotButton);
        v("SafeArea", SafeArea);
        v("BannerArea", BannerArea);
        v("HeaderArea", HeaderArea);
        v("Canvas", Canvas);
        v("ForceUpdateImmediate", ForceUpdateImmediate);
        v("PrivacyPanel", PrivacyPanel);
        v("FaqPanel", FaqPanel);
        v("PrivacyPopup", PrivacyPopup);
        v("PreATTPopups", PreATTPopups);
        v("LoadingBlocker", LoadingBlocker);
        v("ArcadePromotionPopup", ArcadePromotionPopup);
        v("SamsungIAP", SamsungIAP);
        v("XiaomiIAP", XiaomiIAP);
        v("CattapultIAP", CattapultIAP);
        v("QuickActionComponent", QuickActionComponent);
        v("BuildStore", BuildStore);
        v("IAPAvailable", IAPAvailable);
        v("AdsAvailable", AdsAvailable);
        v("AnalyticsAvailable", AnalyticsAvailable);
        v("InternalLocalizationData", InternalLocalizationData);
        v("AppIconData", AppIconData);
        v("White", White);
        v("Dark", Dark);
    }

    static bool IsAdsAvailable();
    static bool IsIAPAvailable();
    static bool IsAnalyticsAvailable();
    static ProjectEnvironment GetEnvironment();
    // BuildStore, or the store the app was installed from when the build names none (Unknown). The one answer the
    // SDK uses.
    static Store GetStore();
    // Where GetStore asks for the store the app was installed from: set before main by the device-data module
    // (Tamber/Tools), which builds on this one; unset, a build that names no store answers Unknown.
    static inline Store (*InstalledStore)() = nullptr;
};

}  // namespace Kovrin::Tamber::Core
