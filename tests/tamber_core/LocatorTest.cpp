/*
 * Checks how an abstract service type is turned into the class that implements it on the current
 * platform. ReflectionHelper derives a suffix from the build information, finds the locator class
 * with that suffix by its registered name, and asks it for the implementation of a service.
 * Locators and implementations are found through registrations that carry a full name and a module
 * name, so this program registers its own Android classes to follow that path without the
 * platform. The table in Services lists the service types with their placeholder names, and the
 * tests compare a locator's answers with it. GetServiceInstance goes one step further and creates
 * the implementation.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/PlatformProviders.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/BottomArea/BottomAreaBlocker.h"
#include "Tamber/Analytics/CountryTierTracker.h"
#include "Tamber/CrossPromotion/CrossPromotionManager.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/NativeConsentBeggar.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/QuickActions/QuickActionManager.h"
#include "Tamber/Social/SocialMediaManager.h"
#include "Tamber/Tools/DeviceClassifier.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Tools/NativePopup.h"
#include "Tamber/Tools/NativeServices.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/UserIdentification/UserIdentification.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace Kovrin::Tamber::Core::Internal {

using Privacy::Internal::BaseGdprManager;
using Tools::Internal::BaseNativeData;

// A stand-in for the Android bridge's locator in its own module, overriding two services the way the real one
// overrides all but three.
class NativeDataAndroid : public BaseNativeData {};
class GdprManagerAndroid : public BaseGdprManager {};
class AssemblyLocatorAndroid : public BaseAssemblyLocator {
public:
    // Overriding a service's method is what changes the answer of GetServiceType for that service;
    // services left alone keep the base locator's placeholder.
    const Engine::TypeInfo& NativeData() const override { return Engine::TypeOf<NativeDataAndroid>(); }
    const Engine::TypeInfo& GdprManager() const override { return Engine::TypeOf<GdprManagerAndroid>(); }
};

namespace {
// Constructing these constants registers the classes, so the lookups by name can find them before
// any test runs. The name must match the C++ class and its namespace, and the second text names
// the module the class is taken to belong to.
const Engine::TypeRegistrar<NativeDataAndroid, BaseNativeData> nativeDataAndroidType{
    "Kovrin.Tamber.Core.Internal.NativeDataAndroid", "Tamber.Android"};
const Engine::TypeRegistrar<GdprManagerAndroid, BaseGdprManager> gdprAndroidType{
    "Kovrin.Tamber.Core.Internal.GdprManagerAndroid", "Tamber.Android"};
// The lookup builds on this name: the suffix "Android" selects both the class
// AssemblyLocatorAndroid and the module Tamber.Android.
const Engine::TypeRegistrar<AssemblyLocatorAndroid, BaseAssemblyLocator> androidLocatorType{
    "Kovrin.Tamber.Core.Internal.AssemblyLocatorAndroid", "Tamber.Android"};

// A class with the editor locator's name in a module that is neither the editor's nor the core's.
class AssemblyLocatorEditor : public BaseAssemblyLocator {};
// This registration makes the name exist in a module where the lookup must not accept it, so a
// search that ignored the module would wrongly succeed for "Editor".
const Engine::TypeRegistrar<AssemblyLocatorEditor, BaseAssemblyLocator> strayEditorLocatorType{
    "Kovrin.Tamber.Core.Internal.AssemblyLocatorEditor", "Lexaline"};
}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal

namespace {

using namespace Kovrin::Tamber::Core;
using namespace Kovrin::Tamber::Core::Internal;
using Engine::TypeOf;
using Kovrin::Tamber::Support::Internal::BaseMailSender;
using namespace Kovrin::Tamber::Privacy::Internal;
using namespace Kovrin::Tamber::Tools::Internal;
using ::BaseUserIdentification;

class LocatorTest : public Testing::SdkTest {};

// Pairs a service with the short class name of its placeholder. The type is held by pointer, so
// rows can be recognised by comparing addresses with TypeOf.
struct Row {
    const Engine::TypeInfo* service;
    const char* placeholder;
};

// The expected mapping of 24 services, shared by the Linux and the placeholder tests. A service
// added to the locator needs a row here, because the Linux test compares the number of rows with
// the locator's own table.
std::vector<Row> Services() {
    return {
        {&TypeOf<BaseNativeConsent>(), "NativeConsentPlaceholder"},
        {&TypeOf<BaseAutoRotationDetector>(), "AutoRotationDetectorPlaceholder"},
        {&TypeOf<BaseCountryTierTracker>(), "CountryTierTrackerPlaceholder"},
        {&TypeOf<BaseInAppRating>(), "InAppRatingPlaceholder"},
        {&TypeOf<BaseLog>(), "LogPlaceholder"},
        {&TypeOf<BaseMailSender>(), "MailSenderPlaceholder"},
        {&TypeOf<BaseCallbackHost>(), "CallbackHostPlaceholder"},
        {&TypeOf<BaseNativeData>(), "NativeDataPlaceholder"},
        {&TypeOf<BaseNativeConsentBeggar>(), "NativeConsentBeggarPlaceholder"},
        {&TypeOf<BaseNativePopup>(), "NativePopupPlaceholder"},
        {&TypeOf<BaseDeviceClassifier>(), "DeviceClassifierPlaceholder"},
        {&TypeOf<BaseNotificationManager>(), "NotificationManagerPlaceholder"},
        {&TypeOf<BaseGdprManager>(), "GdprManagerPlaceholder"},
        {&TypeOf<BaseBottomAreaBlocker>(), "BottomAreaBlockerPlaceholder"},
        {&TypeOf<BaseUserIdentification>(), "UserIdentificationPlaceholder"},
        {&TypeOf<BaseUserDataSynchronizer>(), "UserDataSynchronizerPlaceholder"},
        {&TypeOf<BaseNativeGallery>(), "NativeGalleryPlaceholder"},
        {&TypeOf<BasePreciseLocale>(), "PreciseLocalePlaceholder"},
        {&TypeOf<BaseSocialMediaManager>(), "SocialMediaManagerPlaceholder"},
        {&TypeOf<BaseCrossPromotionManager>(), "CrossPromotionManagerPlaceholder"},
        {&TypeOf<BaseGameCenterManager>(), "GameCenterManagerPlaceholder"},
        {&TypeOf<BaseQuickActionManager>(), "QuickActionManagerPlaceholder"},
        {&TypeOf<BaseBatteryTelemetryProvider>(), "BatteryTelemetryProviderPlaceholder"},
        {&TypeOf<BaseCpuUtilizationProvider>(), "CpuUtilizationProviderPlaceholder"},
    };
}

TEST_F(LocatorTest, PlatformSuffixes) {
    struct Case {
        Engine::RuntimePlatform platform;
        bool editor;
        const char* suffix;
    };
    // The first and second rows show that the suffix follows the platform; the last keeps the
    // Android platform but sets the editor flag, and the flag wins.
    const Case cases[] = {
        // This program links the Linux product's locator.
        {Engine::RuntimePlatform::LinuxPlayer, false, "Linux"},
        {Engine::RuntimePlatform::Android, false, "Android"},
        {Engine::RuntimePlatform::IPhonePlayer, false, "IOS"},
        {Engine::RuntimePlatform::Android, true, "Editor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + (c.editor ? " (editor)" : ""));
        // The build information is global and is changed in place, and PlatformSuffix has to read
        // it anew at each call for the four cases to differ.
        Engine::BuildInfo::Current().platform = c.platform;
        Engine::BuildInfo::Current().isEditor = c.editor;
        EXPECT_EQ(ReflectionHelper::PlatformSuffix(), c.suffix);
    }
}

TEST_F(LocatorTest, OnLinuxEveryServiceButTheDeviceDataAndThePreciseLocaleIsItsPlaceholder) {
    // The cast also accepts a class derived from the placeholder locator, so the Linux locator may
    // replace single services and inherit the rest.
    EXPECT_NE(dynamic_cast<AssemblyLocatorPlaceholder*>(&ReflectionHelper::AssemblyLocator()), nullptr);
    const auto rows = Services();
    // Equal sizes, together with the lookup of each row below, show that the table leaves out no
    // service the locator knows.
    EXPECT_EQ(ReflectionHelper::AssemblyLocator().serviceTypes.size(), rows.size());
    for (const Row& row : rows) {
        const Engine::TypeInfo& implementation = ReflectionHelper::GetServiceType(*row.service);
        // Three services have a Linux class of their own: the precise locale, the native data and
        // the quick actions. The other 21 rows expect the placeholder named in the table.
        const std::string expected = row.service == &TypeOf<BasePreciseLocale>() ? "PreciseLocaleLinux"
                                     : row.service == &TypeOf<BaseNativeData>()  ? "NativeDataLinux"
                                     : row.service == &TypeOf<BaseQuickActionManager>() ? "QuickActionManagerLinux"
                                                                                 : row.placeholder;
        EXPECT_EQ(implementation.Name(), expected) << row.service->FullName();
        // A matching name is not enough: the class must also be registered as derived from the
        // service, or an instance of it could not be used as one.
        EXPECT_TRUE(implementation.IsAssignableTo(*row.service)) << row.placeholder;
    }
}

TEST_F(LocatorTest, ThePlaceholderLocatorFoundByTheBareNameMapsEveryServiceToItsPlaceholder) {
    // "Placeholder" is passed where a platform suffix normally goes, which gives the class name
    // AssemblyLocatorPlaceholder. Unlike the Linux locator, this one must answer with the
    // placeholder in the rows for native data, precise locale and quick actions as well.
    const auto locator = ReflectionHelper::CreateAssemblyLocator("Placeholder");
    EXPECT_EQ(Engine::RuntimeTypeOf(*locator).Name(), "AssemblyLocatorPlaceholder");
    for (const Row& row : Services()) {
        EXPECT_EQ(locator->GetServiceType(*row.service).Name(), row.placeholder) << row.service->FullName();
    }
}

TEST_F(LocatorTest, OnAndroidThePlatformModuleLocatorIsUsed) {
    // The suffix is passed directly, so the global build information stays on Linux and the
    // locator that ReflectionHelper uses by default is not involved.
    const auto locator = ReflectionHelper::CreateAssemblyLocator("Android");
    EXPECT_NE(dynamic_cast<AssemblyLocatorAndroid*>(locator.get()), nullptr);
    // The full name is compared here, which ties the answer to the class registered above and not
    // merely to one with the same short name.
    EXPECT_EQ(locator->GetServiceType(TypeOf<BaseNativeData>()).FullName(),
              "Kovrin.Tamber.Core.Internal.NativeDataAndroid");
    EXPECT_EQ(locator->GetServiceType(TypeOf<BaseGdprManager>()).Name(), "GdprManagerAndroid");
    // The three that stay placeholders on Android.
    EXPECT_EQ(locator->GetServiceType(TypeOf<BaseLog>()).Name(), "LogPlaceholder");
    // These answers come from the base class, since the Android locator above overrides just the
    // native data and the privacy service.
    EXPECT_EQ(locator->GetServiceType(TypeOf<BaseCallbackHost>()).Name(), "CallbackHostPlaceholder");
    EXPECT_EQ(locator->GetServiceType(TypeOf<BaseCountryTierTracker>()).Name(), "CountryTierTrackerPlaceholder");
}

TEST_F(LocatorTest, APlatformWithoutLocatorFailsEveryTime) {
    // "Editor": a class of the name exists, but neither in "Tamber.Editor" nor in the core module.
    for (const char* suffix : {"IOS", "Editor"}) {
        // For "IOS" this program registers no locator under any module. The call is made twice
        // because a failed lookup must not leave something behind that a second call would return
        // as a result.
        EXPECT_THROW(ReflectionHelper::CreateAssemblyLocator(suffix), Engine::InvalidOperationException) << suffix;
        EXPECT_THROW(ReflectionHelper::CreateAssemblyLocator(suffix), Engine::InvalidOperationException) << suffix;
    }
}

TEST_F(LocatorTest, EveryInstanceIsNewAndAnnounced) {
    const auto first = ReflectionHelper::GetServiceInstance<BaseNativeData>();
    const auto second = ReflectionHelper::GetServiceInstance<BaseNativeData>();
    // Both instances are held at once, so their addresses can differ only if they are two objects;
    // with the first released, its address could have been used again.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<NativeDataLinux*>(first.get()), nullptr);
    // One line is expected per creation, naming the concrete class and not the service asked for.
    // These lines carry no tag and no time, so they are compared as they stand.
    EXPECT_EQ(log.Texts(Engine::LogType::Info),
              (std::vector<std::string>{"Instance created: NativeDataLinux", "Instance created: NativeDataLinux"}));
}

TEST_F(LocatorTest, ATypeOutsideTheServicesIsAMissingKey) {
    // The test class is a convenient type that no locator maps. Asking for the type and asking for
    // an instance must fail in the same way.
    EXPECT_THROW(ReflectionHelper::GetServiceType(TypeOf<LocatorTest>()), Engine::KeyNotFoundException);
    EXPECT_THROW(ReflectionHelper::GetServiceInstance<Engine::Exception>(), Engine::KeyNotFoundException);
}

TEST_F(LocatorTest, ProviderPlaceholdersReportNothing) {
    auto rotation = ReflectionHelper::GetServiceInstance<BaseAutoRotationDetector>();
    // With no real detector behind it, the placeholder answers that rotation is enabled.
    EXPECT_TRUE(rotation->AutoRotationEnabled());

    auto cpu = ReflectionHelper::GetServiceInstance<BaseCpuUtilizationProvider>();
    // The start value is neither zero nor a likely result, so the check below proves that the
    // failed call wrote 0 and did not just leave the variable alone.
    float percent = 99;
    EXPECT_FALSE(cpu->TryGetCpuUtilization(percent));
    EXPECT_EQ(percent, 0);

    auto battery = ReflectionHelper::GetServiceInstance<BaseBatteryTelemetryProvider>();
    // Refresh must be harmless without a real provider, and the snapshots read after it still say
    // unavailable.
    battery->Refresh();
    EXPECT_EQ(battery->GetPowerSnapshot().Mode, DevelopmentMonitoringPowerMode::Unavailable);
    EXPECT_EQ(battery->GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);
    EXPECT_EQ(battery->GetPowerSnapshot().Watts, 0);
    // The flag changes after the provider was created and refreshed, and no second Refresh
    // follows. The new mode therefore shows that the editor state is looked at when a snapshot is
    // taken.
    Engine::BuildInfo::Current().isEditor = true;
    EXPECT_EQ(battery->GetPowerSnapshot().Mode, DevelopmentMonitoringPowerMode::EditorUnavailable);
    EXPECT_EQ(battery->GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::EditorUnavailable);
}

}  // namespace
