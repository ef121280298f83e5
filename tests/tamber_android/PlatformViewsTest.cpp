// The thin Android services: the native bottom view (one at a time, calls only while it exists), the precise
// locale's five answers, the auto-rotate setting, and the members that keep the SDK's base behaviour on Android.

#include <string>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/CrossPromotionManagerAndroid.h"
#include "Tamber/Android/InAppRatingAndroid.h"
#include "Tamber/Android/PlatformViewsAndroid.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using namespace Kovrin::Tamber;

class PlatformViewsTest : public AndroidTest {
protected:
    // The jvm belongs to the base fixture and is therefore ready before device is initialized. The
    // returned knobs are the tests' way in: they set what the simulated Java side answers and list
    // the calls it received.
    PlatformViewsTest() : device(Presets::InstallDevice(jvm)) {}

    std::shared_ptr<Presets::DeviceKnobs> device;
};

TEST_F(PlatformViewsTest, TheBottomViewIsMadeOnceAndActedOnOnlyWhileItExists) {
    Core::Internal::BottomAreaBlockerAndroid blocker;
    blocker.Show();
    blocker.Hide();
    blocker.Destroy();
    EXPECT_TRUE(device->nativeViewCalls.empty()) << "no view yet";

    // 119.6 must arrive as 120, so the height is rounded; cutting off the fraction would give 119.
    blocker.Create(119.6f);
    blocker.Create(80);
    Core::Internal::BottomAreaBlockerAndroid other;
    // A second blocker object must not make a second view. The constructor count of 1 covers all
    // three Create calls, so the existing view is known across instances.
    other.Create(80);
    EXPECT_EQ(jvm.Calls(Core::Internal::BottomAreaBlockerAndroid::JavaClass, "<init>"), 1);
    blocker.Show();
    // The hide goes through the object that did not make the view and still reaches it, which
    // shows again that the view does not belong to one blocker.
    other.Hide();
    blocker.Destroy();
    // After Destroy both calls must be dropped; the list below ends with a single "destroyView()"
    // and has no second "showView()".
    blocker.Show();
    blocker.Destroy();
    EXPECT_EQ(device->nativeViewCalls,
              (std::vector<std::string>{"createView(120)", "showView()", "hideView()", "destroyView()"}));

    blocker.Create(64);
    EXPECT_EQ(jvm.Calls(Core::Internal::BottomAreaBlockerAndroid::JavaClass, "<init>"), 2) << "a new view after Destroy";
    EXPECT_EQ(device->nativeViewCalls.back(), "createView(64)");
    // The view is shared between blockers, so leaving it in place could make Create do nothing in
    // a later test.
    blocker.Destroy();
}

TEST_F(PlatformViewsTest, ThePreciseLocaleHandsTheLibrarysAnswersOn) {
    // The keys are the names of the Java getters. Each has a different value, so a method that
    // asks the wrong getter fails its check.
    device->preciseLocale = {{"getRegion", "BR"},
                             {"getLanguage", "pt"},
                             {"getLanguageID", "pt-BR"},
                             {"getCurrencyCode", "BRL"},
                             {"getCurrencySymbol", "R$"}};
    Tools::Internal::PreciseLocaleAndroid locale;
    EXPECT_EQ(locale.GetRegion(), "BR");
    EXPECT_EQ(locale.GetLanguage(), "pt");
    EXPECT_EQ(locale.GetLanguageID(), "pt-BR");
    EXPECT_EQ(locale.GetCurrencyCode(), "BRL");
    EXPECT_EQ(locale.GetCurrencySymbol(), "R$");
    device->preciseLocale["getRegion"] = "PT";
    EXPECT_EQ(locale.GetRegion(), "PT") << "asked every time, not kept";
}

TEST_F(PlatformViewsTest, AutoRotationIsOnOnlyWhenTheSettingIsOne) {
    Core::Internal::AutoRotationDetectorAndroid detector;
    // The value 2 separates a test for exactly 1 from a test for anything but zero.
    for (const auto& [value, enabled] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}) {
        device->systemSettings["accelerometer_rotation"] = value;
        EXPECT_EQ(detector.AutoRotationEnabled(), enabled) << value;
    }
    device->systemSettings.erase("accelerometer_rotation");
    EXPECT_FALSE(detector.AutoRotationEnabled()) << "absent counts as off";
}

TEST_F(PlatformViewsTest, TheBaseOnlyMembersKeepTheSdksBehaviour) {
    Privacy::Internal::GdprManagerAndroid gdpr;
    Tools::LocationData location;
    // The country stays US while only the region changes, so the two different answers must come
    // from the region: CA applies, NY does not.
    location.CountryCode = "US";
    location.Region = "CA";
    EXPECT_TRUE(gdpr.IsGDPRApplicable(location));
    location.Region = "NY";
    EXPECT_FALSE(gdpr.IsGDPRApplicable(location));

    Privacy::Internal::NativeConsentBeggarAndroid beggar;
    // Both callbacks raise the same counter, so 0 means that neither the accept nor the refuse
    // path ran.
    int runs = 0;
    beggar.ShowEnableTrackingPopup("Title", "Message", [&runs] { ++runs; }, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(jvm.LiveHandles(), 0) << "no dialog, no Java";

    // The list of opened links is static and may hold entries from earlier tests; clearing it
    // makes the count of 1 belong to this mail.
    Support::MailLinkOpener::Opened.clear();
    Support::Internal::MailSenderAndroid mail;
    mail.SendMail("help@kovrin.example", "Lexaline Support Mail - id", "Hello");
    ASSERT_EQ(Support::MailLinkOpener::Opened.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the link begins with "mailto:".
    EXPECT_EQ(Support::MailLinkOpener::Opened[0].rfind("mailto:", 0), 0u);
}

// Each service is made through the Android locator as its SDK base, as the facades make it.
template <class Base, class Android>
void ExpectMadeAs(const Core::Internal::BaseAssemblyLocator& locator) {
    // The lookup starts from the base type, and the name found must be the Android class's own
    // ClassName.
    const Engine::TypeInfo& implementation = locator.GetServiceType(Engine::TypeOf<Base>());
    EXPECT_EQ(implementation.FullName(), Android::ClassName);
    const std::shared_ptr<Base> made = implementation.template CreateAs<Base>();
    // The name alone does not prove what gets built. The cast gives null when the factory makes an
    // object of another type.
    EXPECT_NE(dynamic_cast<Android*>(made.get()), nullptr) << Android::ClassName;
}

// The services are looked up by base type at run time, so a missing or wrong registration would
// still compile; this test is where it shows.
TEST_F(PlatformViewsTest, TheAndroidLocatorMakesEachOfTheseServices) {
    const auto locator = Core::Internal::ReflectionHelper::CreateAssemblyLocator("Android");
    ExpectMadeAs<Tools::Internal::BaseCrossPromotionManager, Tools::Internal::CrossPromotionManagerAndroid>(*locator);
    ExpectMadeAs<Core::Internal::BaseBottomAreaBlocker, Core::Internal::BottomAreaBlockerAndroid>(*locator);
    ExpectMadeAs<Tools::Internal::BaseInAppRating, Tools::Internal::InAppRatingAndroid>(*locator);
    ExpectMadeAs<Tools::Internal::BasePreciseLocale, Tools::Internal::PreciseLocaleAndroid>(*locator);
    ExpectMadeAs<Core::Internal::BaseAutoRotationDetector, Core::Internal::AutoRotationDetectorAndroid>(*locator);
    ExpectMadeAs<Privacy::Internal::BaseGdprManager, Privacy::Internal::GdprManagerAndroid>(*locator);
    ExpectMadeAs<Privacy::Internal::BaseNativeConsentBeggar, Privacy::Internal::NativeConsentBeggarAndroid>(*locator);
    ExpectMadeAs<Support::Internal::BaseMailSender, Support::Internal::MailSenderAndroid>(*locator);
}

}  // namespace
}  // namespace AndroidTesting
