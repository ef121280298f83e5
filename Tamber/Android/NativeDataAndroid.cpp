/*
 * Answers questions about the app, the device and the system settings by reading Java objects
 * through the shared activity or context. Java failures become neutral answers such as zero, false
 * or empty text, so callers cannot tell a failed read from a real value of that kind.
 * IsTabletScreen and StoreOf make their decisions from their arguments alone, while other methods
 * gather the inputs. GetIsUpdateAvailableAsync is the one method that answers through a callback.
 * No reading is kept between calls.
 */
#include "Tamber/Android/NativeDataAndroid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

using Core::Log;
using Core::Internal::NativeBridgeAndroid;
using Core::Internal::Tag;
using Java::JArgs;
using Java::JClass;
using Java::JObject;
using Java::JValue;

const Engine::TypeRegistrar<NativeDataAndroid, BaseNativeData> androidDataType{
    "Kovrin.Tamber.Tools.Internal.NativeDataAndroid", "Tamber.Android"};

// A read that answers `fallback` when Java fails.
template <class R, class F>
R Guarded(R fallback, F read) {
    // Only Java failures turn into the fallback; any other exception passes on to the caller. The
    // fallback is worked out before the read begins.
    try {
        return read();
    } catch (const Java::JavaException&) {
        return fallback;
    }
}

const JObject& Activity() { return NativeBridgeAndroid::CurrentActivity(); }

JObject Configuration() { return Activity().Call<JObject>("getResources").Call<JObject>("getConfiguration"); }

// One of the file manager's size reads; a failure logs `what` with the message and answers 0.
template <class R>
R FileManagerRead(const char* method, const char* what) {
    try {
        // Java answers a 64-bit integer. A float holds whole numbers exactly only up to
        // 16,777,216, so larger sizes are rounded to about seven digits.
        return static_cast<R>(NativeBridgeAndroid::CallStaticMethod<std::int64_t>(
            NativeDataAndroid::FileManagerClass, method, {NativeBridgeAndroid::Context().Value()}));
    } catch (const Java::JavaException& e) {
        Log::Error(Tag::DATA, std::string(what) + e.Message());
        return 0;
    }
}

Rect FullScreen() {
    return {0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

// Gives the sign of the difference: 0.85 against 1.0 is -1, and 1.15 is 1. Equal values give 0,
// and so does NaN, as both comparisons are false.
int Compare(double value, double reference) { return value < reference ? -1 : value > reference ? 1 : 0; }

}  // namespace

std::string NativeDataAndroid::GetPersistentDataPath() { return Engine::Application::PersistentDataPath(); }

std::string NativeDataAndroid::GetVersionCode() {
    return Guarded(std::string(), [] {
        const JObject info = Activity().Call<JObject>("getPackageManager").Call<JObject>(
            "getPackageInfo", {Engine::Application::Identifier(), 0});
        // This int field holds the low 32 bits of the longer version code that newer Android
        // versions have. Code 1042 becomes "1042"; a failure gives empty text rather than "0".
        return std::to_string(info.Get<std::int32_t>("versionCode"));
    });
}

std::string NativeDataAndroid::GetStoreURL() {
    return StoreWebAddress + "/store/apps/details?id=" + Engine::Application::Identifier();
}

bool NativeDataAndroid::IsTabletScreen(int width, int height, float xdpi, float ydpi, const std::string& model) {
    // Pixels divided by dots per inch give inches, with each axis using its own density. At 320
    // dpi, 2560 x 1600 is 8 by 5 inches, a diagonal of about 9.4.
    const float w = static_cast<float>(width) / xdpi, h = static_cast<float>(height) / ydpi;
    const float diagonal = std::sqrt(w * w + h * h);
    const float longer = static_cast<float>(std::max(width, height));
    const float shorter = static_cast<float>(std::min(width, height));
    // The ratio keeps long, narrow screens from passing on size alone; the example above has 1.6
    // and passes. Using the longer and shorter sides makes the result independent of rotation, and
    // the zero check protects the division.
    if (diagonal >= 7.0f && shorter > 0 && longer / shorter < 2.0f) return true;
    // Below 6 inches the model name is not consulted. It decides for what is left: 6 to 7 inches,
    // or larger with a ratio of 2 or more. A 1080 x 2400 screen at 400 dpi, about 6.6 inches, gets
    // this far.
    if (diagonal < 6.0f) return false;
    std::string lower = model;
    // The unsigned parameter matters, because tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The leading space ties a match to the start of a later word: "acme tab 8" matches, "notepad
    // 5" does not. That is also why " matepad" needs its own entry.
    for (const char* word : {" pad", " tab", " matepad"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

bool NativeDataAndroid::GetIsTablet() {
    return Guarded(false, [] {
        // getMetrics fills the object it is given, so the object is made first and read
        // afterwards. Only the densities come from it; the pixel size is the engine's.
        JObject metrics = JObject::New("android.util.DisplayMetrics");
        Activity().Call<JObject>("getWindowManager").Call<JObject>("getDefaultDisplay").Call("getMetrics",
                                                                                             {metrics.Value()});
        return IsTabletScreen(Engine::Screen::Width(), Engine::Screen::Height(), metrics.Get<float>("xdpi"),
                              metrics.Get<float>("ydpi"), DeviceModel);
    });
}

bool NativeDataAndroid::GetIsDarkModeOn() {
    return Guarded(false, [] {
        const JClass configuration("android.content.res.Configuration");
        const std::int32_t mode = Configuration().Get<std::int32_t>("uiMode");
        // uiMode packs several settings into one integer, so the night bits are masked out before
        // comparing. With mask 0x30 and "yes" 0x20, a mode of 0x21 gives true and 0x11 gives
        // false.
        return (mode & configuration.GetStatic<std::int32_t>("UI_MODE_NIGHT_MASK")) ==
               configuration.GetStatic<std::int32_t>("UI_MODE_NIGHT_YES");
    });
}

bool NativeDataAndroid::GetIsMusicPlaying() {
    return Guarded(false, [] {
        const JClass checker("com.kovrin.musicchecker.MusicChecker");
        // The checker is handed the activity before it is asked, and this is repeated on every
        // read.
        checker.CallStatic("init", {Activity().Value()});
        return checker.CallStatic<bool>("isOtherMusicPlaying");
    });
}

int NativeDataAndroid::GetFontSize() {
    // A scale of 1.0 is the system's normal text size, so the answer is -1 for smaller, 0 for
    // normal and 1 for larger text.
    return Guarded(0, [] { return Compare(Configuration().Get<float>("fontScale"), 1.0); });
}

int NativeDataAndroid::GetDisplaySize() {
    return Guarded(0, [] {
        const std::int32_t dpi =
            Activity().Call<JObject>("getResources").Call<JObject>("getDisplayMetrics").Get<std::int32_t>("densityDpi");
        // The stable density does not follow the user's display-size setting, so the difference
        // shows that setting: 480 against a stable 420 gives 1, and 360 gives -1. Where Android
        // lacks the constant, the failed read gives 0.
        return Compare(dpi, JClass("android.util.DisplayMetrics").GetStatic<std::int32_t>("DENSITY_DEVICE_STABLE"));
    });
}

Store NativeDataAndroid::StoreOf(const std::string& installer) {
    static const std::map<std::string, Store> stores{{"com.android.vending", Store::PlayStore},
                                                     {"com.amazon.venezia", Store::Amazon},
                                                     {"com.huawei.appmarket", Store::Huawei},
                                                     {"com.sec.android.app.samsungapps", Store::Samsung},
                                                     {"com.xiaomi.mipicks", Store::Xiaomi},
                                                     {"com.heytap.store", Store::Oppo},
                                                     {"ru.rustore.app", Store::RuStore}};
    // Package names must match exactly. A name not listed, including the empty one left by a
    // failed lookup, gives Unknown.
    const auto it = stores.find(installer);
    return it == stores.end() ? Store::Unknown : it->second;
}

Store NativeDataAndroid::GetPackageSource() {
    try {
        // GetInstallerPackageName handles Java failures itself, so the PlayStore answer below is
        // reached only by exceptions of other kinds.
        return StoreOf(GetInstallerPackageName());
    } catch (const std::exception& e) {
        Engine::Debug::Log(std::string("Failed to get store info: ") + e.what());
        return Store::PlayStore;
    }
}

std::string NativeDataAndroid::GetInstallerPackageName() {
    const std::string app = Engine::Application::Identifier();
    try {
        const JObject packages = Activity().Call<JObject>("getPackageManager");
        try {
            // This call exists from Android 11 on. Older systems throw, which leads to the older
            // query below. The initiating package is the one that asked for the install and can
            // differ from the installer on record.
            const std::string name =
                packages.Call<JObject>("getInstallSourceInfo", {app}).Call<std::string>("getInitiatingPackageName");
            Engine::Debug::Log("Initiating package name: " + name);
            return name;
        } catch (const Java::JavaException&) {
            // A throw from here leaves the inner handler and is caught by the outer one, which
            // answers an empty name.
            const std::string name = packages.Call<std::string>("getInstallerPackageName", {app});
            Engine::Debug::Log("Installer package name: " + name);
            return name;
        }
    } catch (const Java::JavaException& e) {
        Engine::Debug::Log(std::string("Failed to get store info: ") + e.what());
        return {};
    }
}

void NativeDataAndroid::GetIsUpdateAvailableAsync(std::function<void(bool)> callback) {
    // Holds its own copy of the callback and is itself copied into the listener, so the callback
    // stays alive until Java reports.
    auto answer = [callback](bool available) {
        Core::Internal::GuardedCall<bool>("GetIsUpdateAvailableAsync", callback, available);
    };
    try {
        const JObject manager = NativeBridgeAndroid::CallStaticMethod<JObject>(
            "com.google.android.play.core.appupdate.AppUpdateManagerFactory", "create", {Activity().Value()});
        const JObject task = manager.Call<JObject>("getAppUpdateInfo");
        const Java::JProxy listener = Core::Internal::MainThreadProxy(
            "com.google.android.gms.tasks.OnCompleteListener",
            [answer](const std::string& method, const JArgs& args) {
                // The proxy passes on every method name it is called with; names other than this
                // one end without an answer.
                if (method != "onComplete") return;
                // Stays false unless the check succeeds and finds an update, so each failure below
                // reaches the single answer at the end as "no update".
                bool available = false;
                try {
                    // An empty argument list or an argument of another type throws a standard
                    // exception here, which the handler below logs.
                    const JObject done(std::get<Java::JRef>(args.at(0)));
                    if (done.Call<bool>("isSuccessful")) {
                        Log::Info(Tag::DATA, "Update check successful");
                        // Only code 2 counts as an available update; every other code leaves the
                        // answer false.
                        available = done.Call<JObject>("getResult").Call<std::int32_t>("updateAvailability") == 2;
                    } else {
                        Log::Error(Tag::DATA, "Update check failed");
                    }
                } catch (const std::exception& e) {
                    Log::Error(Tag::DATA, std::string("Error checking for updates: ") + e.what());
                }
                answer(available);
            },
            "UpdateCheck");
        task.Call("addOnCompleteListener", {listener.Value()});
    } catch (const Java::JavaException& e) {
        Log::Error(Tag::DATA, std::string("Error checking for updates: ") + e.what());
        // Posted rather than called directly, so the callback does not run inside this method when
        // setup fails, just as it does not on the listener path.
        Core::MainThreadDispatcher::Enqueue([answer] { answer(false); });
    }
}

Rect NativeDataAndroid::GetSafeArea() {
    return Guarded(FullScreen(), [] {
        // Display cutouts arrived with API level 28, so older systems are given the whole screen
        // before any cutout call is made.
        if (JClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT") < 28) return FullScreen();
        const JObject cutout = Activity()
                                   .Call<JObject>("getWindow")
                                   .Call<JObject>("getDecorView")
                                   .Call<JObject>("getRootWindowInsets")
                                   .Call<JObject>("getDisplayCutout");
        // Android answers null when the display has no cutout, so this is an ordinary result and
        // not a failure.
        if (cutout.IsNull()) {
            Engine::Debug::Log("Display cutout is null");
            return FullScreen();
        }
        const auto top = cutout.Call<std::int32_t>("getSafeInsetTop");
        const auto bottom = cutout.Call<std::int32_t>("getSafeInsetBottom");
        const auto left = cutout.Call<std::int32_t>("getSafeInsetLeft");
        const auto right = cutout.Call<std::int32_t>("getSafeInsetRight");
        // Insets are distances from each edge, and the rectangle starts at the bottom left, so y
        // is the bottom inset. On a 1080 x 2400 screen with insets of 90 at the top and 40 at the
        // bottom, the result is (0, 40, 1080, 2270).
        return Rect{static_cast<float>(left), static_cast<float>(bottom),
                    static_cast<float>(Engine::Screen::Width() - left - right),
                    static_cast<float>(Engine::Screen::Height() - bottom - top)};
    });
}

ScreenSize NativeDataAndroid::GetScreenSize() { return {Engine::Screen::Width(), Engine::Screen::Height()}; }

float NativeDataAndroid::GetPrefsFileSize() {
    return FileManagerRead<float>("getPrefsFileSize", "Failed to get Prefs file size: ");
}
float NativeDataAndroid::GetAllPrefsFileSize() {
    return FileManagerRead<float>("getAllPrefsFileSize", "Failed to get all Prefs file size: ");
}
int NativeDataAndroid::GetPrefsCount() {
    // The count is a Java int, while FileManagerRead asks for a long, so this read has its own
    // handler with the same fallback of 0.
    try {
        return NativeBridgeAndroid::CallStaticMethod<std::int32_t>(FileManagerClass, "getPrefsKeyCount",
                                                                   {NativeBridgeAndroid::Context().Value()});
    } catch (const Java::JavaException& e) {
        Log::Error(Tag::DATA, "Failed to get Prefs count: " + e.Message());
        return 0;
    }
}
float NativeDataAndroid::GetAppSize() { return FileManagerRead<float>("getAppSize", "Failed to get app size: "); }
float NativeDataAndroid::GetDataSize() { return FileManagerRead<float>("getDataSize", "Failed to get data size: "); }
float NativeDataAndroid::GetCacheSize() {
    return FileManagerRead<float>("getCacheSize", "Failed to get cache size: ");
}

int NativeDataAndroid::GetSoundLevel() {
    return Guarded(0, [] {
        const JObject audio = Activity().Call<JObject>("getSystemService", {std::string("audio")});
        const std::int32_t stream = JClass("android.media.AudioManager").GetStatic<std::int32_t>("STREAM_MUSIC");
        const std::int32_t volume = audio.Call<std::int32_t>("getStreamVolume", {stream});
        const std::int32_t maximum = audio.Call<std::int32_t>("getStreamMaxVolume", {stream});
        // Multiplying first keeps the integer division useful: volume 7 of 15 gives 700 / 15 = 46,
        // whereas 7 / 15 would already be 0. The zero check protects the division.
        return maximum == 0 ? 0 : volume * 100 / maximum;
    });
}

std::string NativeDataAndroid::GetTCString() {
    return Guarded(std::string(), [] {
        const JObject preferences = NativeBridgeAndroid::CallStaticMethod<JObject>(
            "android.preference.PreferenceManager", "getDefaultSharedPreferences",
            {NativeBridgeAndroid::Context().Value()});
        // Consent tools that follow the IAB framework store their string under this key in the
        // default preferences. The second argument is what Java answers when the key is absent, so
        // absent and unreadable look the same.
        return preferences.Call<std::string>("getString", {std::string("IABTCF_TCString"), std::string()});
    });
}

IntentExtras NativeDataAndroid::GetIntentData() {
    // The return type is written out because the two returns below have different types. No value
    // means there was no extras object; an empty map means one without entries.
    return Guarded(IntentExtras(), [] () -> IntentExtras {
        const JObject extras = NativeBridgeAndroid::CallStaticMethod<JObject>("com.kovrin.corelib.CoreLib",
                                                                             "GetAllIntentExtras", {Activity().Value()});
        if (extras.IsNull()) return std::nullopt;
        std::map<std::string, std::string> copied;
        const JObject it = extras.Call<JObject>("entrySet").Call<JObject>("iterator");
        while (it.Call<bool>("hasNext")) {
            const JObject entry = it.Call<JObject>("next");
            // Keys and values are copied into C++ strings, so the result does not depend on the
            // Java handles. If any step throws, the partial copy is dropped and no value is
            // returned.
            copied[entry.Call<std::string>("getKey")] = entry.Call<std::string>("getValue");
        }
        return copied;
    });
}

}  // namespace Kovrin::Tamber::Tools::Internal
