#pragma once
// Ready-made definitions of the Java classes the Android device-data, settings, telemetry and maker-library services
// read, each answering from a knob (see AndroidPresets.h for the conventions). InstallDevice extends the activity
// and context of InstallCore, which must be installed first.
//
// - activity: getPackageManager (getPackageInfo -> "versionCode", getInstallSourceInfo -> getInitiatingPackageName,
//   getInstallerPackageName; either may throw), getResources (getConfiguration: "uiMode", "fontScale";
//   getDisplayMetrics: "densityDpi"), getWindowManager -> getDefaultDisplay -> getMetrics(metrics) (fills "xdpi",
//   "ydpi"), getWindow -> getDecorView -> getRootWindowInsets -> getDisplayCutout (four safe insets, or null),
//   getSystemService("audio" / "batterymanager"), registerReceiver (the battery intent, getIntExtra), and
//   getContentResolver (also on the application context);
// - statics: "android.os.Build$VERSION".SDK_INT, Configuration's UI_MODE_NIGHT_MASK/YES, DisplayMetrics'
//   DENSITY_DEVICE_STABLE, AudioManager.STREAM_MUSIC, BatteryManager's property and status constants,
//   "android.provider.Settings$System".getInt, PreferenceManager.getDefaultSharedPreferences -> getString,
//   "android.os.Process".getElapsedCpuTime, "android.os.SystemClock".elapsedRealtime;
// - the maker's classes: the file manager's six sizes, the music checker, the core library's launch extras (a
//   java.util.Map walked through entrySet/iterator/hasNext/next/getKey/getValue, or null), the device classifier
//   (constructed, GetTotalMemory(context), GetAPILevel()), the gallery's saveImageToGallery (a URI or null), the
//   shortcut and native-view classes (their calls recorded), the precise-locale library's five getters and
//   NotificationManagerCompat.from;
// - the intent's sharing members: setType, addFlags, createChooser and the ACTION_SEND/EXTRA_*/FLAG_GRANT_* statics;
// - Play-style services: the app-update check (create -> getAppUpdateInfo -> addOnCompleteListener, answering
//   onComplete(task) on the Java thread) and the advertising id (getAdvertisingIdInfo -> getId,
//   isLimitAdTrackingEnabled, or a throw).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Tamber/AndroidJava/AndroidPresets.h"

namespace Kovrin::Tamber::Java::Presets {

struct Insets {
    std::int32_t top = 0, bottom = 0, left = 0, right = 0;
};

struct DeviceKnobs {
    std::int32_t sdkInt = 34;
    std::int32_t versionCode = 1;
    std::optional<JavaException> packageInfoThrows;
    // Packages that are not installed: getPackageInfo throws NameNotFoundException for them.
    std::set<std::string> missingPackages;
    // Install source: the initiating package (none: getInstallSourceInfo throws) and the older installer name
    // (none: throws too).
    std::optional<std::string> initiatingPackage = std::string("com.android.vending");
    std::optional<std::string> installerPackage = std::string("com.android.vending");
    std::int32_t uiMode = 0x10;  // night "no"
    float fontScale = 1.0f;
    std::int32_t densityDpi = 420;
    std::int32_t densityStable = 420;
    float xdpi = 400, ydpi = 400;
    // The display cutout's safe insets; none: the cutout is null.
    std::optional<Insets> cutout;
    std::int32_t streamVolume = 7, streamMaxVolume = 15;
    std::map<std::string, std::string> sharedPreferences;
    std::map<std::string, std::int32_t> systemSettings{{"accelerometer_rotation", 1}};
    std::map<std::int32_t, std::int32_t> batteryProperties;  // property id -> value
    std::map<std::string, std::int32_t> batteryExtras{{"status", 3}, {"level", 80}, {"scale", 100}};
    std::int64_t elapsedCpuTime = 0, elapsedRealtime = 0;
    std::map<std::string, std::int64_t> fileSizes{{"getPrefsFileSize", 0}, {"getAllPrefsFileSize", 0},
                                                  {"getAppSize", 0},       {"getDataSize", 0},
                                                  {"getCacheSize", 0}};
    std::int32_t prefsKeyCount = 0;
    std::optional<JavaException> fileManagerThrows;
    bool otherMusicPlaying = false;
    int musicInits = 0;
    // The launch extras in order (duplicates allowed); none: the core library answers null.
    std::optional<std::vector<std::pair<std::string, std::string>>> intentExtras;
    float totalMemory = 8;
    std::int32_t apiLevel = 34;
    // The gallery's answer for a saved image (none: null), the shortcut and native-view calls made, in order.
    std::optional<std::string> savedImageUri = std::string("content://media/external/images/media/1");
    std::vector<std::string> shortcutCalls;
    std::vector<std::string> nativeViewCalls;
    // The precise-locale library's five answers by getter name.
    std::map<std::string, std::string> preciseLocale{{"getRegion", "US"},
                                                     {"getLanguage", "en"},
                                                     {"getLanguageID", "en-US"},
                                                     {"getCurrencyCode", "USD"},
                                                     {"getCurrencySymbol", "$"}};
    // The update check: the task's isSuccessful and updateAvailability (2: available); a throw when set.
    bool updateTaskSuccessful = true;
    std::int32_t updateAvailability = 1;
    std::optional<JavaException> updateThrows;
    // The advertising id; a throw when set.
    std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    bool limitAdTracking = false;
    std::optional<JavaException> advertisingIdThrows;
};
std::shared_ptr<DeviceKnobs> InstallDevice(FakeJvm& jvm);

// Native dialogs: "android.app.AlertDialog$Builder"(activity) with its setters and create, the dialog (show,
// setCancelable, setCanceledOnTouchOutside, getButton -> a button with setEnabled), "android.widget.EditText"
// (setInputType, addTextChangedListener, setText, which runs the watcher's afterTextChanged, getText -> toString) and
// "android.text.Html".fromHtml. The knobs record every dialog shown; Click and Type act as the user, on the UI thread.
struct DialogKnobs {
    // A shown dialog: its texts, buttons (label and listener by "positive"/"negative"/"neutral") and input field.
    struct Dialog {
        std::string title, message;
        std::map<std::string, std::pair<std::string, JRef>> buttons;
        JRef view;
        JRef object;
    };
    std::vector<Dialog> shown;
    // Presses a button of a shown dialog (which: -1 positive, -2 negative, -3 neutral).
    void Click(FakeJvm& jvm, std::size_t dialog, std::int32_t which);
    // Replaces the text of the dialog's input field.
    void Type(FakeJvm& jvm, std::size_t dialog, const std::string& text);
};
std::shared_ptr<DialogKnobs> InstallDialogs(FakeJvm& jvm);

}  // namespace Kovrin::Tamber::Java::Presets
