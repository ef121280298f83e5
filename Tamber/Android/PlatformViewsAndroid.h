#pragma once
// The small Android services that only hand a call to Android and its answer back, and those Android leaves to the
// SDK's base behaviour.
//
// BottomAreaBlockerAndroid: the maker's native view (com.kovrin.nativeview.CustomNativeView) over the bottom strip
// of the screen, under the banner. Create makes one view (a second Create while it exists does nothing) and asks it
// for the strip's height in whole pixels; Show, Hide and Destroy act on the view when there is one and do nothing
// otherwise; Destroy forgets it, so a later Create makes a new one. The view is shared by every instance.
//
// PreciseLocaleAndroid: the five answers of the precise-locale library's class, handed back as they are (the class
// handle is made on first use and kept).
//
// AutoRotationDetectorAndroid: the system setting "accelerometer_rotation" read through the application context's
// content resolver; on only when it is 1 (absent counts as 0).
//
// GdprManagerAndroid (the US-privacy rule and the SDK's own panel), NativeConsentBeggarAndroid (no dialog: the
// tracking re-ask does nothing on Android) and MailSenderAndroid (the shared "mailto:" link) keep the base's
// behaviour.
//
// Java failures reach the caller. Main thread only.

#include <optional>
#include <string>

#include "Tamber/AndroidJava/JavaBridge.h"
#include "Tamber/BottomArea/BottomAreaBlocker.h"
#include "Tamber/Core/PlatformProviders.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/NativeConsentBeggar.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::Core::Internal {

class BottomAreaBlockerAndroid : public BaseBottomAreaBlocker {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Core.Internal.BottomAreaBlockerAndroid";
    static constexpr const char* JavaClass = "com.kovrin.nativeview.CustomNativeView";

    void Create(float height) override;
    void Destroy() override;
    void Show() override;
    void Hide() override;

    // The native view, or none.
    static std::optional<Java::JObject>& CustomBottomView();
    // Tests: forgets the view.
    static void ResetForTesting() { CustomBottomView().reset(); }
};

class AutoRotationDetectorAndroid : public BaseAutoRotationDetector {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Core.Internal.AutoRotationDetectorAndroid";

    bool AutoRotationEnabled() const override;
};

}  // namespace Kovrin::Tamber::Core::Internal

namespace Kovrin::Tamber::Tools::Internal {

class PreciseLocaleAndroid : public BasePreciseLocale {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.PreciseLocaleAndroid";
    static constexpr const char* JavaClass = "com.kokosoft.preciselocale.PreciseLocale";

    std::string GetRegion() override { return Ask("getRegion"); }
    std::string GetLanguage() override { return Ask("getLanguage"); }
    std::string GetLanguageID() override { return Ask("getLanguageID"); }
    std::string GetCurrencyCode() override { return Ask("getCurrencyCode"); }
    std::string GetCurrencySymbol() override { return Ask("getCurrencySymbol"); }

    // Tests: forgets the class handle.
    static void ResetForTesting();

private:
    static std::string Ask(const char* getter);
};

}  // namespace Kovrin::Tamber::Tools::Internal

namespace Kovrin::Tamber::Privacy::Internal {

class GdprManagerAndroid final : public BaseGdprManager {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Privacy.Internal.GdprManagerAndroid";
};

class NativeConsentBeggarAndroid final : public BaseNativeConsentBeggar {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Privacy.Internal.NativeConsentBeggarAndroid";

    void ShowEnableTrackingPopup(const std::string&, const std::string&, std::function<void()>,
                                 std::function<void()>) override {}
};

}  // namespace Kovrin::Tamber::Privacy::Internal

namespace Kovrin::Tamber::Support::Internal {

class MailSenderAndroid final : public BaseMailSender {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Support.Internal.MailSenderAndroid";
};

}  // namespace Kovrin::Tamber::Support::Internal
