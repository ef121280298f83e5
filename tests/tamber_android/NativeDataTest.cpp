/*
 * Tests the device facts read through Java: tablet or phone, safe area, volume, install source,
 * display settings, launch extras and the update check. A test sets a knob or replaces a fake Java
 * method, reads through the one NativeDataAndroid object and compares the answer. Failures are
 * arranged with a method body that throws, and the reader is expected to answer with a default.
 * Several tests end by counting live Java handles, so a reader that keeps an object it fetched is
 * noticed even when its answer is right.
 */
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Screen.h"
#include "Tamber/Android/NativeDataAndroid.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Tools::Rect;
using Kovrin::Tamber::Tools::Store;
using Kovrin::Tamber::Tools::Internal::NativeDataAndroid;

// Has the signature of an instance method's body, so it can replace any such method on a fake
// class. Static methods take no object and need a body of their own.
Java::JValue Throws(const Java::JRef&, const Java::JArgs&) {
    throw Java::JavaException("java.lang.SecurityException", "denied");
}

class NativeDataTest : public AndroidTest {
protected:
    // The safe-area tests calculate with this size of 1080 by 2400.
    NativeDataTest() { Engine::Screen::SetSize(1080, 2400); }
    // The model is a static override; left set, it would decide the tablet rule in a later test.
    ~NativeDataTest() override { NativeDataAndroid::DeviceModel.clear(); }

    std::shared_ptr<Presets::DeviceKnobs> device = Presets::InstallDevice(jvm);
    NativeDataAndroid data;
};

TEST_F(NativeDataTest, TheTabletRuleTakesTheDiagonalTheRatioAndTheModelWords) {
    const struct {
        int width, height;
        float dpi;
        const char* model;
        bool tablet;
    } cases[] = {
        {1080, 2340, 396.6f, "Galaxy Tab A", true},     // 6.5"
        {1080, 2340, 396.6f, "Pixel 7", false},         // 6.5"
        {2400, 1080, 329.0f, "Phone X", false},         // 8", ratio 2.22
        {2400, 1080, 329.0f, "Lenovo pad 8", true},     // 8", by the model
        {2000, 1000, 250.0f, "Plain", false},           // 8.9", ratio exactly 2
        {1600, 1000, 250.0f, "Plain", true},            // 7.5", ratio 1.6
        {1080, 2340, 436.8f, "HUAWEI MatePad", false},  // 5.9": never
        {1080, 2340, 396.6f, "HUAWEI MATEPAD", true},
        {1080, 2340, 396.6f, "Tablet", false},          // no leading space
    };
    // The diagonal in inches is the pixel diagonal over the density: for 1080 by 2340 it is about
    // 2577, which gives 6.5 at 396.6 and 5.9 at 436.8. The small size rules a tablet out whatever
    // the model says. Above it, a model word is enough, and without one the ratio must be below 2:
    // 2000 by 1000 is exactly 2 and fails, 1600 by 1000 is 1.6 and passes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(NativeDataAndroid::IsTabletScreen(c.width, c.height, c.dpi, c.dpi, c.model), c.tablet);
    }
    // Through Java: the display metrics fill the densities.
    Engine::Screen::SetSize(1080, 2340);
    // Both densities are set, as the diagonal uses one for each axis.
    device->xdpi = device->ydpi = 396.6f;
    NativeDataAndroid::DeviceModel = "Galaxy Tab S";
    // At 6.5 inches and a ratio of 2.17 the model word is what makes this a tablet.
    EXPECT_TRUE(data.GetIsTablet());
    EXPECT_EQ(jvm.LiveHandles(), 1) << "only the cached activity stays";
}

TEST_F(NativeDataTest, TheSafeAreaComesFromTheCutoutOrIsTheFullScreen) {
    const Rect full{0, 0, 1080, 2400};
    EXPECT_EQ(data.GetSafeArea(), full) << "no cutout";
    device->cutout = Presets::Insets{100, 0, 0, 0};
    // A top inset shortens the height, 2400 - 100 = 2300, and leaves the origin where it is.
    EXPECT_EQ(data.GetSafeArea(), (Rect{0, 0, 1080, 2300}));
    device->cutout = Presets::Insets{90, 30, 10, 20};
    // The insets are top, bottom, left and right, and y counts from the bottom of the screen. So x
    // is the left 10, y the bottom 30, the width 1080 - 10 - 20 = 1050 and the height 2400 - 90 -
    // 30 = 2280.
    EXPECT_EQ(data.GetSafeArea(), (Rect{10, 30, 1050, 2280}));
    // The cutout is still set, so the full screen here is due to the SDK level; Android has
    // display cutouts from level 28.
    jvm.DefineClass("android.os.Build$VERSION").StaticField("SDK_INT", 27);
    EXPECT_EQ(data.GetSafeArea(), full) << "SDK 27";
    // Back to a level with cutouts, so that the read gets as far as the method that throws.
    jvm.DefineClass("android.os.Build$VERSION").StaticField("SDK_INT", 34);
    jvm.DefineClass("android.view.DisplayCutout").Method("getSafeInsetLeft", 0, Throws);
    EXPECT_EQ(data.GetSafeArea(), full) << "a throw";
    EXPECT_EQ(jvm.LiveHandles(), 1);
}

TEST_F(NativeDataTest, VolumeInstallSourceAndSimpleReads) {
    EXPECT_EQ(data.GetSoundLevel(), 46);
    // Only the maximum changes, to a value that cannot serve as a divisor; the level must fall to
    // 0 and the device count as muted.
    device->streamMaxVolume = 0;
    EXPECT_EQ(data.GetSoundLevel(), 0);
    EXPECT_TRUE(data.GetIsMuted());

    const struct {
        std::optional<std::string> initiating, installer;
        Store store;
    } sources[] = {{"com.android.vending", std::nullopt, Store::PlayStore},
                   {"com.amazon.venezia", std::nullopt, Store::Amazon},
                   {"com.huawei.appmarket", std::nullopt, Store::Huawei},
                   {"com.sec.android.app.samsungapps", std::nullopt, Store::Samsung},
                   {"com.xiaomi.mipicks", std::nullopt, Store::Xiaomi},
                   {"com.heytap.store", std::nullopt, Store::Oppo},
                   {"ru.rustore.app", std::nullopt, Store::RuStore},
                   {std::nullopt, "com.amazon.venezia", Store::Amazon},  // the older call answers
                   {"com.android.vending.beta", std::nullopt, Store::Unknown},
                   {std::string(), std::nullopt, Store::Unknown},      // side-loaded: no installer
                   {std::nullopt, std::nullopt, Store::Unknown}};      // both calls fail
    // Both knobs are set for each row, so no package is carried over from the one before. The
    // names are matched whole: "com.android.vending.beta" begins with the Play Store's name and is
    // still unknown.
    for (const auto& s : sources) {
        device->initiatingPackage = s.initiating;
        device->installerPackage = s.installer;
        EXPECT_EQ(data.GetPackageSource(), s.store) << s.initiating.value_or("-") << " " << s.installer.value_or("-");
    }

    device->versionCode = 321;
    device->uiMode = 0x20;
    device->fontScale = 1.3f;
    device->densityDpi = 400;
    device->sharedPreferences["IABTCF_TCString"] = "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA";
    EXPECT_EQ(data.GetVersionCode(), "321");
    EXPECT_TRUE(data.GetIsDarkModeOn());
    // Font scale and density come back as small signed numbers, not as the raw values: 1.3 gives 1
    // and a density of 400 gives -1.
    EXPECT_EQ(data.GetFontSize(), 1);
    EXPECT_EQ(data.GetDisplaySize(), -1);
    EXPECT_EQ(data.GetTCString(), "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    // Without extras there is no map at all, which a caller can tell from an empty one.
    EXPECT_EQ(data.GetIntentData(), std::nullopt);
    device->intentExtras = {{{"a", "1"}, {"b", "2"}, {"a", "3"}}};
    // The map keeps one value for a key, and the last one walked wins: "a" is 1 first and 3 in the
    // end.
    EXPECT_EQ(data.GetIntentData(), (std::map<std::string, std::string>{{"a", "3"}, {"b", "2"}}));
    EXPECT_EQ(jvm.LiveHandles(), 2);
}

TEST_F(NativeDataTest, TheUpdateCheckCallsBackOnceOnEachPath) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool expected;
    };
    // The rows run in order and their changes to the fake add up, so a row has to undo whatever
    // would stop it from reaching its own step.
    const Case cases[] = {
        {"available", [&] { device->updateAvailability = 2; }, true},
        {"not available", [&] { device->updateAvailability = 1; }, false},
        {"task failed", [&] { device->updateTaskSuccessful = false; }, false},
        {"result throws",
         [&] {
             // Undoes the failed task of the row before; otherwise the result would not be asked
             // for and nothing would throw.
             device->updateTaskSuccessful = true;
             jvm.DefineClass("com.google.android.play.core.appupdate.AppUpdateInfo")
                 .Method("updateAvailability", 0, Throws);
         },
         false},
        {"create throws", [&] { device->updateThrows = Java::JavaException("java.lang.IllegalStateException", "x"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        std::vector<bool> answers;
        // The callback holds the row's list by reference, so it has to be called before the row
        // ends.
        data.GetIsUpdateAvailableAsync([&](bool available) { answers.push_back(available); });
        EXPECT_TRUE(answers.empty()) << "never answered on the caller's stack";
        Answer();
        // The second round gives a repeated callback the chance to show up in the list.
        Answer();
        // The whole list is compared, so no answer and two answers both fail.
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
    }
}

TEST_F(NativeDataTest, EachReadAnswersItsDefaultWhenJavaThrows) {
    // The number is the method's argument count, and it must match the overload the reader calls
    // for the replacement to take effect.
    jvm.DefineClass("android.content.pm.PackageManager").Method("getPackageInfo", 2, Throws);
    jvm.DefineClass("android.content.res.Resources")
        .Method("getConfiguration", 0, Throws)
        .Method("getDisplayMetrics", 0, Throws);
    jvm.DefineClass("android.view.Display").Method("getMetrics", 1, Throws);
    jvm.DefineClass("android.media.AudioManager").Method("getStreamVolume", 1, Throws);
    jvm.DefineClass("android.content.SharedPreferences").Method("getString", 2, Throws);
    jvm.DefineClass("java.util.Iterator").Method("next", 0, Throws);
    // A static body receives just the arguments, so Throws does not fit here; the return type is
    // spelled out because the body never returns a value.
    jvm.DefineClass("com.kovrin.musicchecker.MusicChecker").Static("isOtherMusicPlaying", 0,
                                                                   [](const Java::JArgs&) -> Java::JValue {
                                                                       throw Java::JavaException("x", "y");
                                                                   });
    // With an extra present the walk reaches the iterator's next and its exception. With none, the
    // read would answer nullopt before that.
    device->intentExtras = {{{"a", "1"}}};
    device->fileManagerThrows = Java::JavaException("java.io.IOException", "disk");
    // The values inside check the defaults, and the wrapper checks that no Java exception gets
    // past a reader to its caller.
    EXPECT_NO_THROW({
        EXPECT_EQ(data.GetVersionCode(), "");
        EXPECT_FALSE(data.GetIsDarkModeOn());
        EXPECT_EQ(data.GetFontSize(), 0);
        EXPECT_EQ(data.GetDisplaySize(), 0);
        EXPECT_EQ(data.GetSoundLevel(), 0);
        EXPECT_EQ(data.GetTCString(), "");
        EXPECT_EQ(data.GetIntentData(), std::nullopt);
        EXPECT_FALSE(data.GetIsTablet());
        EXPECT_FALSE(data.GetIsMusicPlaying());
        EXPECT_EQ(data.GetAppSize(), 0);
        EXPECT_EQ(data.GetPrefsCount(), 0);
    });
    // The app size and the preference count fail on the same exception, and each logs its own line
    // once with the Java message.
    EXPECT_EQ(Count("Failed to get app size: disk"), 1);
    EXPECT_EQ(Count("Failed to get Prefs count: disk"), 1);
    EXPECT_EQ(jvm.LiveHandles(), 2) << "only the cached activity and context stay";
}

}  // namespace
}  // namespace AndroidTesting
