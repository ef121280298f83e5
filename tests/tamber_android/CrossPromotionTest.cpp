// Cross promotion on Android: the store app's page through a market intent; when the store app cannot take it, the
// store's web page in the browser; both failing only logs. The installed test answers false on every failure.

#include <string>

#include "Tamber/Android/CrossPromotionManagerAndroid.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Tools::Internal::CrossPromotionManagerAndroid;

class CrossPromotionTest : public AndroidTest {
protected:
    // The knobs come back as a shared pointer, so a test can change the fake device after it is
    // installed.
    CrossPromotionTest() : device(Presets::InstallDevice(jvm)) {}

    // Reads a field as text; std::get throws when the field holds another type, so a wrong type
    // fails the test instead of comparing.
    std::string Text(const Java::JRef& object, const std::string& field) {
        return std::get<std::string>(jvm.GetField(object, field));
    }
    // The view intent of a new task for the address.
    void ExpectViewIntent(const Java::JRef& intent, const std::string& address) {
        EXPECT_EQ(Text(intent, "action"), "android.intent.action.VIEW");
        // The intent's data is a Java object of its own, and the address is in that object's
        // "text" field.
        EXPECT_EQ(Text(std::get<Java::JRef>(jvm.GetField(intent, "data")), "text"), address);
        // The flags are compared as a whole number, so an additional flag would fail here too.
        EXPECT_EQ(std::get<std::int32_t>(jvm.GetField(intent, "flags")), 268435456);
    }

    std::shared_ptr<Presets::DeviceKnobs> device;
    CrossPromotionManagerAndroid promotion;
};

TEST_F(CrossPromotionTest, OpensTheStoreAppsPage) {
    promotion.ShowPopup("com.kovrin.other");
    // An ASSERT, because the next line indexes the first intent.
    ASSERT_EQ(core->startedIntents.size(), 1u);
    const Java::JRef intent = core->startedIntents[0];
    EXPECT_EQ(Text(intent, "package"), "com.android.vending");
    ExpectViewIntent(intent, "market://details?id=com.kovrin.other");
    EXPECT_FALSE(log.Contains("Play Store"));
}

TEST_F(CrossPromotionTest, WithoutTheStoreAppTheBrowserOpensTheWebPage) {
    // This exception hits the intent that names a package; the browser intent names none and still
    // starts.
    core->packageIntentThrows = Java::JavaException("android.content.ActivityNotFoundException", "no store app");
    promotion.ShowPopup("com.kovrin.other");
    EXPECT_TRUE(log.Contains("Error launching Play Store app: no store app"));
    ASSERT_EQ(core->startedIntents.size(), 1u) << "only the browser intent was taken";
    const Java::JRef intent = core->startedIntents[0];
    // A package on the browser intent would tie it to one app, so the field must be absent, not
    // just different.
    EXPECT_FALSE(jvm.FindField(intent, "package"));
    ExpectViewIntent(intent, "https://play.google.com/store/apps/details?id=com.kovrin.other");
    EXPECT_FALSE(log.Contains("Error launching Play Store in browser"));
}

TEST_F(CrossPromotionTest, WhenNothingCanOpenThePageBothFailuresAreLogged) {
    // Unlike the knob in the test above, this one fails both attempts, which is why the same "no
    // activity" text follows both log prefixes.
    core->startActivityThrows = Java::JavaException("android.content.ActivityNotFoundException", "no activity");
    promotion.ShowPopup("com.kovrin.other");
    EXPECT_TRUE(core->startedIntents.empty());
    EXPECT_TRUE(log.Contains("Error launching Play Store app: no activity"));
    EXPECT_TRUE(log.Contains("Error launching Play Store in browser: no activity"));
}

TEST_F(CrossPromotionTest, AnAppIsInstalledWhenThePackageManagerKnowsIt) {
    device->missingPackages = {"com.kovrin.missing"};
    EXPECT_TRUE(promotion.IsAppInstalled("com.kovrin.other"));
    EXPECT_FALSE(promotion.IsAppInstalled("com.kovrin.missing"));
    // The name that was just found is asked for again, so the false comes from the exception and
    // not from the missing list.
    device->packageInfoThrows = Java::JavaException("java.lang.SecurityException", "denied");
    EXPECT_FALSE(promotion.IsAppInstalled("com.kovrin.other"));
}

}  // namespace
}  // namespace AndroidTesting
