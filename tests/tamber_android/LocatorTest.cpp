#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/AssemblyLocatorAndroid.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using namespace Kovrin::Tamber::Core::Internal;

// Stand-ins registered under the names of the Android classes this program does not link, so that the locator's
// look-up by name can be seen for every slot.
template <int N>
struct NamedAndroidType {};

// Returns the types in the order of AndroidTypeNames. The pack expands inside a braced list, which
// is evaluated from left to right, so entry i belongs to name i.
template <std::size_t... I>
auto RegisterOthers(std::index_sequence<I...>) {
    return std::vector<const Engine::TypeInfo*>{[] {
        const char* name = AssemblyLocatorAndroid::AndroidTypeNames[I];
        if (!Engine::TypeRegistry::Instance().FindByName(name)) {
            static const Engine::TypeRegistrar<NamedAndroidType<I>> registrar{name, "Tamber.Android"};
        }
        return Engine::TypeRegistry::Instance().FindByName(name);
    }()...};
}

using LocatorTest = AndroidTest;

TEST_F(LocatorTest, UnderAndroidEveryServiceButThreeIsTheAndroidClassFoundByName) {
    ASSERT_EQ(ReflectionHelper::PlatformSuffix(), "Android");
    // Must come before the locator is created, as the locator finds its classes by name in the
    // registry. The count has to equal the number of Android names.
    const std::vector<const Engine::TypeInfo*> android = RegisterOthers(std::make_index_sequence<21>());
    const auto locator = ReflectionHelper::CreateAssemblyLocator(ReflectionHelper::PlatformSuffix());
    ASSERT_EQ(Engine::RuntimeTypeOf(*locator).FullName(), AssemblyLocatorAndroid::ClassName);
    AssemblyLocatorPlaceholder placeholder;
    // Fills the placeholder's slots, which are read below as the expected defaults.
    placeholder.Init();

    using Getter = const Engine::TypeInfo& (BaseAssemblyLocator::*)() const;
    // Kept in the order of AndroidTypeNames, because the loop pairs getter and type by index; a
    // new service must be inserted at the same position in both lists.
    const std::vector<Getter> androidSlots = {
        &BaseAssemblyLocator::NativeConsent,         &BaseAssemblyLocator::AutoRotationDetector,
        &BaseAssemblyLocator::InAppRating,           &BaseAssemblyLocator::MailSender,
        &BaseAssemblyLocator::NativeData,            &BaseAssemblyLocator::NativeConsentBeggar,
        &BaseAssemblyLocator::NativePopup,           &BaseAssemblyLocator::DeviceClassifier,
        &BaseAssemblyLocator::NotificationManager,   &BaseAssemblyLocator::GdprManager,
        &BaseAssemblyLocator::BottomAreaBlocker,     &BaseAssemblyLocator::BaseUserIdentification,
        &BaseAssemblyLocator::BaseUserDataSynchronizer, &BaseAssemblyLocator::NativeGallery,
        &BaseAssemblyLocator::PreciseLocale,         &BaseAssemblyLocator::SocialMediaManager,
        &BaseAssemblyLocator::CrossPromotionManager, &BaseAssemblyLocator::GameCenterManager,
        &BaseAssemblyLocator::QuickActionManager,    &BaseAssemblyLocator::BatteryTelemetryProvider,
        &BaseAssemblyLocator::CpuUtilizationProvider,
    };
    // Guards the indexing in the loop: a getter without a type would read past the end.
    ASSERT_EQ(androidSlots.size(), android.size());
    for (std::size_t i = 0; i < androidSlots.size(); ++i) {
        // Compares addresses, so it must be the registered type itself and not another one with
        // the same name.
        EXPECT_EQ(&((*locator).*androidSlots[i])(), android[i]) << AssemblyLocatorAndroid::AndroidTypeNames[i];
    }
    // The user id and the cloud-sync transport are this module's own classes.
    EXPECT_EQ(locator->BaseUserIdentification().FullName(), "Kovrin.Tamber.Core.Internal.UserIdentificationAndroid");
    EXPECT_EQ(locator->BaseUserDataSynchronizer().FullName(),
              "Kovrin.Tamber.Core.Internal.UserDataSynchronizerAndroid");
    // The three base defaults.
    for (Getter slot : {&BaseAssemblyLocator::CountryTierTracker, &BaseAssemblyLocator::Log,
                        &BaseAssemblyLocator::CallbackHost}) {
        // The default is the very type object the placeholder gives, not just a class with an
        // equal name.
        EXPECT_EQ(&((*locator).*slot)(), &(placeholder.*slot)());
    }
    // The map the core looks services up in: 21 Android answers and the 3 defaults.
    int androidAnswers = 0, defaults = 0;
    for (const auto& [base, implementation] : locator->serviceTypes) {
        const bool isAndroid = std::find(android.begin(), android.end(), implementation) != android.end();
        androidAnswers += isAndroid ? 1 : 0;
        // The placeholder's map is consulted for entries that are not Android classes. One that
        // matches neither adds to neither count, so replacing a known answer with a foreign class
        // leaves a total short.
        defaults += !isAndroid && placeholder.serviceTypes.at(base) == implementation ? 1 : 0;
        // The look-up by base type and the map must agree, since callers may use either way to a
        // service.
        EXPECT_EQ(&locator->GetServiceType(*base), implementation);
    }
    EXPECT_EQ(androidAnswers, 21);
    EXPECT_EQ(defaults, 3);
}

TEST_F(LocatorTest, OtherPlatformsKeepTheirLocators) {
    Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::LinuxPlayer;
    EXPECT_NE(ReflectionHelper::PlatformSuffix(), "Android");
    // A locator can be asked for by name whatever the current platform is.
    const auto placeholder = ReflectionHelper::CreateAssemblyLocator("Placeholder");
    EXPECT_EQ(placeholder->BaseUserIdentification().FullName(), "UserIdentificationPlaceholder");
    EXPECT_EQ(placeholder->BaseUserDataSynchronizer().FullName(),
              "Kovrin.Tamber.Core.Internal.UserDataSynchronizerPlaceholder");
    // Goes through the suffix of the changed platform, the same path the Android test takes, and
    // must not end at the Android class.
    const auto here = ReflectionHelper::CreateAssemblyLocator(ReflectionHelper::PlatformSuffix());
    EXPECT_NE(Engine::RuntimeTypeOf(*here).FullName(), AssemblyLocatorAndroid::ClassName);
}

}  // namespace
}  // namespace AndroidTesting
