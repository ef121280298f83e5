#pragma once
// Cross promotion on Android: the store page of another app and whether that app is installed.
//
// ShowPopup(appId) starts a view intent aimed at the store app ("market://details?id=<appId>", a new task). When the
// store app cannot take it, the error is logged (tag "CROSSPROMO") and the store's web page
// (<NativeDataAndroid::StoreWebAddress>/store/apps/details?id=<appId>) opens in the browser instead; a failure there
// is logged too and nothing else happens. IsAppInstalled asks the package manager and answers false on any failure.
// Main thread only.

#include <string>

#include "Tamber/CrossPromotion/CrossPromotionManager.h"

namespace Kovrin::Tamber::Tools::Internal {

class CrossPromotionManagerAndroid : public BaseCrossPromotionManager {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.CrossPromotionManagerAndroid";
    static constexpr const char* StorePackage = "com.android.vending";

    void ShowPopup(const std::string& appBundleId) override;
    bool IsAppInstalled(const std::string& appBundleId) override;
};

}  // namespace Kovrin::Tamber::Tools::Internal
