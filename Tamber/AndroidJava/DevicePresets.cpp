/*
 * Builds fake Android, Play services and maker Java classes inside a FakeJvm, driven by knobs.
 * InstallDevice makes one knobs object and hands it to the Define functions, whose method bodies
 * mostly capture the shared pointer and read the knobs at call time; a few values and method lists
 * are read during install instead. Fake objects keep their state in named fields: one method makes
 * an object under a class name, and the methods defined for that class read the fields back.
 * InstallDialogs does the same for alert dialogs, recording what is shown so that DialogKnobs can
 * post clicks and typing to the UI thread.
 */
#include "Tamber/AndroidJava/DevicePresets.h"

#include <limits>

namespace Kovrin::Tamber::Java::Presets {

namespace {

using Knobs = std::shared_ptr<DeviceKnobs>;

// Fails with a C++ exception, not a JavaException, when the argument is absent or isn't a string.
// The result refers into args, so copy it if it must outlive the call.
const std::string& Text(const JArgs& args, std::size_t i) { return std::get<std::string>(args.at(i)); }

// A method answering a fresh plain object of `className`.
FakeJvm::Method Makes(std::string className, std::map<std::string, JValue> fields = {}) {
    // The fields are fixed when the method is defined, and each call builds a new object from
    // them. An answer that must follow a knob needs its own lambda that reads the knob when
    // called.
    return [className = std::move(className), fields = std::move(fields)](const JRef&, const JArgs&) -> JValue {
        return FakeJvm::MakeObject(className, fields);
    };
}

// The knob stays set after the throw, so each later call fails the same way until the test clears
// it.
void ThrowIfSet(const std::optional<JavaException>& exception) {
    if (exception) throw *exception;
}

// Covers the package's version and the two ways of asking who installed it. The two install
// answers have separate knobs, so a test can make one fail while the other still answers.
void DefinePackageManager(FakeJvm& jvm, const Knobs& knobs) {
    jvm.DefineClass("android.content.pm.PackageManager")
        .Method("getPackageInfo", 2,
                [knobs](const JRef&, const JArgs& args) -> JValue {
                    // This check runs before the lookup of missing packages, so a set exception
                    // wins even for a name that is also listed as missing.
                    ThrowIfSet(knobs->packageInfoThrows);
                    // Names listed here fail the way Android reports a package that isn't
                    // installed; other names get the same versionCode, whatever the name.
                    if (knobs->missingPackages.contains(Text(args, 0))) {
                        throw JavaException("android.content.pm.PackageManager$NameNotFoundException", Text(args, 0));
                    }
                    return FakeJvm::MakeObject("android.content.pm.PackageInfo",
                                               {{"versionCode", knobs->versionCode}});
                })
        .Method("getInstallSourceInfo", 1,
                [knobs](const JRef&, const JArgs&) -> JValue {
                    // An unset knob imitates a platform that lacks this method: the call fails
                    // with the error Java raises for a missing method, rather than answering an
                    // empty value.
                    if (!knobs->initiatingPackage) {
                        throw JavaException("java.lang.NoSuchMethodError", "getInstallSourceInfo");
                    }
                    return FakeJvm::MakeObject("android.content.pm.InstallSourceInfo",
                                               {{"initiating", *knobs->initiatingPackage}});
                })
        .Method("getInstallerPackageName", 1, [knobs](const JRef&, const JArgs&) -> JValue {
            // Unset means the exception Android gives for an unknown package, not a null installer
            // name.
            if (!knobs->installerPackage) {
                throw JavaException("java.lang.IllegalArgumentException", "unknown package");
            }
            return *knobs->installerPackage;
        });
    jvm.DefineClass("android.content.pm.InstallSourceInfo")
        .Method("getInitiatingPackageName", 0, [](const JRef& self, const JArgs&) -> JValue {
            return FakeJvm::Instance().GetField(self, "initiating");
        });
}

// Serves two separate chains: resources for configuration and density, and window to decor view to
// insets to cutout for the safe area. Each step finds the next by class name, so a name passed to
// MakeObject or Makes must match its DefineClass exactly.
void DefineDisplay(FakeJvm& jvm, const Knobs& knobs) {
    jvm.DefineClass("android.content.res.Resources")
        .Method("getConfiguration", 0,
                [knobs](const JRef&, const JArgs&) -> JValue {
                    return FakeJvm::MakeObject("android.content.res.Configuration",
                                               {{"uiMode", knobs->uiMode}, {"fontScale", knobs->fontScale}});
                })
        .Method("getDisplayMetrics", 0, [knobs](const JRef&, const JArgs&) -> JValue {
            return FakeJvm::MakeObject("android.util.DisplayMetrics", {{"densityDpi", knobs->densityDpi}});
        });
    // Callers mask uiMode before comparing: 0x21 & 0x30 gives 0x20, which equals
    // UI_MODE_NIGHT_YES, while 0x11 & 0x30 gives 0x10, which does not.
    jvm.DefineClass("android.content.res.Configuration")
        .StaticField("UI_MODE_NIGHT_MASK", std::int32_t{0x30})
        .StaticField("UI_MODE_NIGHT_YES", std::int32_t{0x20});
    // DENSITY_DEVICE_STABLE takes its value from the knob here, during install, unlike the
    // methods, which read their knobs on each call. The empty constructor lets native code create
    // the object that getMetrics fills in.
    jvm.DefineClass("android.util.DisplayMetrics")
        .Ctor(0, [](const JRef&, const JArgs&) {})
        .Field("xdpi", 0.0f)
        .Field("ydpi", 0.0f)
        .Field("densityDpi", std::int32_t{0})
        .StaticField("DENSITY_DEVICE_STABLE", knobs->densityStable);
    jvm.DefineClass("android.view.WindowManager").Method("getDefaultDisplay", 0, Makes("android.view.Display"));
    // Works through an out parameter: the caller passes its own DisplayMetrics and reads the
    // fields afterwards. Only xdpi and ydpi are written; densityDpi comes from the object
    // Resources.getDisplayMetrics answers.
    jvm.DefineClass("android.view.Display").Method("getMetrics", 1, [knobs](const JRef&, const JArgs& args) -> JValue {
        const JRef metrics = std::get<JRef>(args.at(0));
        FakeJvm::Instance().SetField(metrics, "xdpi", knobs->xdpi);
        FakeJvm::Instance().SetField(metrics, "ydpi", knobs->ydpi);
        return {};
    });
    jvm.DefineClass("android.view.Window").Method("getDecorView", 0, Makes("android.view.View"));
    jvm.DefineClass("android.view.View").Method("getRootWindowInsets", 0, Makes("android.view.WindowInsets"));
    jvm.DefineClass("android.view.WindowInsets")
        .Method("getDisplayCutout", 0, [knobs](const JRef&, const JArgs&) -> JValue {
            // No cutout gives an empty value in place of an object, so callers have to test for it
            // before asking for insets.
            if (!knobs->cutout) return {};
            const Insets& i = *knobs->cutout;
            return FakeJvm::MakeObject("android.view.DisplayCutout",
                                       {{"top", i.top}, {"bottom", i.bottom}, {"left", i.left}, {"right", i.right}});
        });
    // The returned lambda keeps only the pointer, which stays valid after this function returns
    // because the callers pass string literals.
    auto inset = [](const char* field) {
        return [field](const JRef& self, const JArgs&) -> JValue { return FakeJvm::Instance().GetField(self, field); };
    };
    jvm.DefineClass("android.view.DisplayCutout")
        .Method("getSafeInsetTop", 0, inset("top"))
        .Method("getSafeInsetBottom", 0, inset("bottom"))
        .Method("getSafeInsetLeft", 0, inset("left"))
        .Method("getSafeInsetRight", 0, inset("right"));
}

// Lookups with a caller's default, such as getIntExtra, getInt and getString, hand that default
// back when the knob's map has no entry, so a test lists only the values it cares about.
void DefineSystemServices(FakeJvm& jvm, const Knobs& knobs) {
    jvm.DefineClass("android.media.AudioManager")
        .StaticField("STREAM_MUSIC", std::int32_t{3})
        .Method("getStreamVolume", 1, [knobs](const JRef&, const JArgs&) -> JValue { return knobs->streamVolume; })
        .Method("getStreamMaxVolume", 1,
                [knobs](const JRef&, const JArgs&) -> JValue { return knobs->streamMaxVolume; });
    jvm.DefineClass("android.os.BatteryManager")
        .StaticField("BATTERY_PROPERTY_CURRENT_NOW", std::int32_t{2})
        .StaticField("BATTERY_PROPERTY_CAPACITY", std::int32_t{4})
        .StaticField("BATTERY_STATUS_CHARGING", std::int32_t{2})
        .StaticField("BATTERY_STATUS_FULL", std::int32_t{5})
        .Method("getIntProperty", 1, [knobs](const JRef&, const JArgs& args) -> JValue {
            // A property absent from the map answers the smallest 32-bit integer, -2147483648,
            // which is Android's own answer for an unsupported property. Zero would look like a
            // real reading.
            auto it = knobs->batteryProperties.find(std::get<std::int32_t>(args.at(0)));
            return it == knobs->batteryProperties.end() ? std::numeric_limits<std::int32_t>::min() : it->second;
        });
    // Reads the batteryExtras knob and not the intent's own fields, so the answer is the same for
    // whichever intent is asked, including the one registerReceiver makes.
    jvm.DefineClass(IntentClass).Method("getIntExtra", 2, [knobs](const JRef&, const JArgs& args) -> JValue {
        auto it = knobs->batteryExtras.find(Text(args, 0));
        return it == knobs->batteryExtras.end() ? args.at(1) : JValue{it->second};
    });
    jvm.DefineClass("android.content.ContentResolver");
    jvm.DefineClass("android.provider.Settings$System").Static("getInt", 3, [knobs](const JArgs& args) -> JValue {
        // The arguments are resolver, name, default, hence index 1 for the key and 2 for the
        // fallback. Wrapping the found value in JValue gives both branches of the conditional one
        // type.
        auto it = knobs->systemSettings.find(Text(args, 1));
        return it == knobs->systemSettings.end() ? args.at(2) : JValue{it->second};
    });
    jvm.DefineClass("android.preference.PreferenceManager")
        .Static("getDefaultSharedPreferences", 1, [](const JArgs&) -> JValue {
            return FakeJvm::MakeObject("android.content.SharedPreferences");
        });
    jvm.DefineClass("android.content.SharedPreferences")
        .Method("getString", 2, [knobs](const JRef&, const JArgs& args) -> JValue {
            auto it = knobs->sharedPreferences.find(Text(args, 0));
            return it == knobs->sharedPreferences.end() ? args.at(1) : JValue{it->second};
        });
    // Passed as a value during install, when the knobs still hold their defaults, rather than read
    // through a lambda at each access.
    jvm.DefineClass("android.os.Build$VERSION").StaticField("SDK_INT", knobs->sdkInt);
    jvm.DefineClass("android.os.Process").Static("getElapsedCpuTime", 0, [knobs](const JArgs&) -> JValue {
        return knobs->elapsedCpuTime;
    });
    jvm.DefineClass("android.os.SystemClock").Static("elapsedRealtime", 0, [knobs](const JArgs&) -> JValue {
        return knobs->elapsedRealtime;
    });

    jvm.DefineClass(ContextClass).Method("getContentResolver", 0, Makes("android.content.ContentResolver"));
    // These methods are the entry points to the other fakes: native code starts from the activity
    // and follows the objects it gets. registerReceiver answers an Intent at once, as Android does
    // for a sticky broadcast such as the battery state.
    jvm.DefineClass(ActivityClass)
        .Method("getPackageManager", 0, Makes("android.content.pm.PackageManager"))
        .Method("getResources", 0, Makes("android.content.res.Resources"))
        .Method("getWindowManager", 0, Makes("android.view.WindowManager"))
        .Method("getWindow", 0, Makes("android.view.Window"))
        .Method("getContentResolver", 0, Makes("android.content.ContentResolver"))
        .Method("registerReceiver", 2, Makes(IntentClass))
        .Method("getSystemService", 1, [](const JRef&, const JArgs& args) -> JValue {
            const std::string& name = Text(args, 0);
            // Each lookup makes a new manager object; that loses nothing, since the managers'
            // answers come from the knobs and not from fields. Service names other than these two
            // answer an empty value.
            if (name == "audio") return FakeJvm::MakeObject("android.media.AudioManager");
            if (name == "batterymanager") return FakeJvm::MakeObject("android.os.BatteryManager");
            return {};
        });
}

void DefineMakerClasses(FakeJvm& jvm, const Knobs& knobs) {
    auto& files = jvm.DefineClass("com.tamber.nativefilemanager.NativeFileManager");
    // The method list is taken from the keys present at install. Changing a size later works,
    // because the body looks it up on each call, but a key added later gets no method, and an
    // erased key makes the lookup throw. Each lambda keeps its own copy of the name.
    for (const auto& [method, size] : knobs->fileSizes) {
        files.Static(method, 1, [knobs, method = method](const JArgs&) -> JValue {
            ThrowIfSet(knobs->fileManagerThrows);
            return knobs->fileSizes.at(method);
        });
    }
    files.Static("getPrefsKeyCount", 1, [knobs](const JArgs&) -> JValue {
        ThrowIfSet(knobs->fileManagerThrows);
        return knobs->prefsKeyCount;
    });
    jvm.DefineClass("com.kovrin.musicchecker.MusicChecker")
        .Static("init", 1,
                [knobs](const JArgs&) -> JValue {
                    ++knobs->musicInits;
                    return {};
                })
        .Static("isOtherMusicPlaying", 0, [knobs](const JArgs&) -> JValue { return knobs->otherMusicPlaying; });
    jvm.DefineClass("com.kovrin.deviceclassifier.DeviceClassifier")
        .Ctor(0, [](const JRef&, const JArgs&) {})
        .Method("GetTotalMemory", 1, [knobs](const JRef&, const JArgs&) -> JValue { return knobs->totalMemory; })
        .Method("GetAPILevel", 0, [knobs](const JRef&, const JArgs&) -> JValue { return knobs->apiLevel; });
    jvm.DefineClass("com.tamber.nativegallery.NativeGallery")
        .Static("saveImageToGallery", 3, [knobs](const JArgs&) -> JValue {
            // An unset knob answers an empty value, as for an image that wasn't saved. Otherwise
            // the text field set here is what the Uri's toString reads back.
            if (!knobs->savedImageUri) return {};
            return FakeJvm::MakeObject("android.net.Uri", {{"text", *knobs->savedImageUri}});
        });
    jvm.DefineClass("android.net.Uri").Method("toString", 0, [](const JRef& self, const JArgs&) -> JValue {
        return FakeJvm::Instance().GetField(self, "text");
    });
    // Records a call as "name(arg,arg...)" with its text and number arguments.
    auto records = [](std::vector<std::string>* log, std::string name) {
        // The closure holds a plain pointer into the knobs, so they must outlive the definitions
        // that log through it.
        return [log, name](const JArgs& args) -> JValue {
            std::string call = name + "(";
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (i) call += ",";
                // An argument that is neither text nor a 32-bit integer adds nothing, but its
                // comma stays, so positions remain countable: the arguments "a", an object and 7
                // are logged as "a,,7" between the brackets. A lone object gives empty brackets,
                // just like a call without arguments.
                if (const auto* text = std::get_if<std::string>(&args[i])) call += *text;
                if (const auto* number = std::get_if<std::int32_t>(&args[i])) call += std::to_string(*number);
            }
            log->push_back(call + ")");
            return {};
        };
    };
    auto& shortcuts = jvm.DefineClass("com.kovrin.appshortcuts.AppShortcuts");
    for (const auto& [name, arity] : std::vector<std::pair<std::string, int>>{
             {"Init", 1}, {"AddShortcut", 5}, {"UpdateShortcut", 5}, {"RemoveShortcut", 1}, {"RemoveAllShortcuts", 0}}) {
        shortcuts.Static(name, arity, records(&knobs->shortcutCalls, name));
    }
    auto& nativeView = jvm.DefineClass("com.kovrin.nativeview.CustomNativeView").Ctor(1, [](const JRef&, const JArgs&) {});
    for (const auto& [name, arity] : std::vector<std::pair<std::string, int>>{
             {"createView", 1}, {"showView", 0}, {"hideView", 0}, {"destroyView", 0}}) {
        // The recorder has the shape of a static method, with arguments only. The lambda below
        // adapts it to an instance method by dropping the receiver, so the log doesn't tell which
        // view was called.
        auto record = records(&knobs->nativeViewCalls, name);
        nativeView.Method(name, arity, [record](const JRef&, const JArgs& args) { return record(args); });
    }
    auto& locale = jvm.DefineClass("com.kokosoft.preciselocale.PreciseLocale");
    // As with the file sizes, the getters defined are those whose keys exist at install, while
    // their values are read when called.
    for (const auto& [getter, value] : knobs->preciseLocale) {
        locale.Static(getter, 0, [knobs, getter = getter](const JArgs&) -> JValue { return knobs->preciseLocale.at(getter); });
    }
    jvm.DefineClass("androidx.core.app.NotificationManagerCompat")
        .Static("from", 1, [](const JArgs&) -> JValue {
            return FakeJvm::MakeObject("androidx.core.app.NotificationManagerCompat");
        });

    // java.util.Map of the launch extras, walked through its entry set's iterator.
    jvm.DefineClass("com.kovrin.corelib.CoreLib").Static("GetAllIntentExtras", 1, [knobs](const JArgs&) -> JValue {
        // No extras at all is an empty value instead of a map; a set but empty list gives a map
        // whose iterator ends at once.
        if (!knobs->intentExtras) return {};
        return FakeJvm::MakeObject("java.util.Map", {{"next", std::int32_t{0}}});
    });
    jvm.DefineClass("java.util.Map").Method("entrySet", 0, [](const JRef&, const JArgs&) -> JValue {
        return FakeJvm::MakeObject("java.util.Set");
    });
    // The position lives in the iterator object, so each call to iterator starts again from the
    // first extra and two walks don't disturb each other.
    jvm.DefineClass("java.util.Set").Method("iterator", 0, [](const JRef&, const JArgs&) -> JValue {
        return FakeJvm::MakeObject("java.util.Iterator", {{"index", std::int32_t{0}}});
    });
    jvm.DefineClass("java.util.Iterator")
        .Method("hasNext", 0,
                [knobs](const JRef& self, const JArgs&) -> JValue {
                    const auto index = std::get<std::int32_t>(FakeJvm::Instance().GetField(self, "index"));
                    // The extras are read from the knob and not from a copy in the map, so
                    // intentExtras must stay set and unchanged during a walk. With two extras, the
                    // indexes 0 and 1 answer true and 2 answers false.
                    return static_cast<std::size_t>(index) < knobs->intentExtras->size();
                })
        .Method("next", 0, [knobs](const JRef& self, const JArgs&) -> JValue {
            FakeJvm& world = FakeJvm::Instance();
            const auto index = std::get<std::int32_t>(world.GetField(self, "index"));
            // The index moves on before the entry is fetched, so the next hasNext tests the
            // following position. Calling next past the end fails in the at below with a C++
            // exception.
            world.SetField(self, "index", index + 1);
            const auto& [key, value] = knobs->intentExtras->at(static_cast<std::size_t>(index));
            return FakeJvm::MakeObject("java.util.Map$Entry", {{"key", key}, {"value", value}});
        });
    jvm.DefineClass("java.util.Map$Entry")
        .Method("getKey", 0, [](const JRef& self, const JArgs&) -> JValue { return FakeJvm::Instance().GetField(self, "key"); })
        .Method("getValue", 0,
                [](const JRef& self, const JArgs&) -> JValue { return FakeJvm::Instance().GetField(self, "value"); });
}

void DefinePlayServices(FakeJvm& jvm, const Knobs& knobs) {
    jvm.DefineClass("com.google.android.play.core.appupdate.AppUpdateManagerFactory")
        .Static("create", 1, [knobs](const JArgs&) -> JValue {
            ThrowIfSet(knobs->updateThrows);
            return FakeJvm::MakeObject("com.google.android.play.core.appupdate.AppUpdateManager");
        });
    jvm.DefineClass("com.google.android.play.core.appupdate.AppUpdateManager")
        .Method("getAppUpdateInfo", 0, Makes("com.google.android.gms.tasks.Task$AppUpdateInfo"));
    // One class plays both the pending and the finished task. The task from getAppUpdateInfo has
    // neither field; the one given to onComplete has both, so isSuccessful and getResult belong
    // inside the callback.
    jvm.DefineClass("com.google.android.gms.tasks.Task$AppUpdateInfo")
        .Method("addOnCompleteListener", 1,
                [knobs](const JRef& self, const JArgs& args) -> JValue {
                    const JRef listener = std::get<JRef>(args.at(0));
                    // The finished task is built when the listener is added, so it holds the knob
                    // values of that moment even if they change before the Java thread answers.
                    const JRef task = FakeJvm::MakeObject(
                        "com.google.android.gms.tasks.Task$AppUpdateInfo",
                        {{"successful", knobs->updateTaskSuccessful},
                         {"result", FakeJvm::MakeObject("com.google.android.play.core.appupdate.AppUpdateInfo",
                                                        {{"availability", knobs->updateAvailability}})}});
                    // Answering from the Java thread instead of inside this call makes native code
                    // deal with a callback from another thread. The closure copies both references
                    // because the arguments may be gone when it runs.
                    FakeJvm::Instance().PostToJavaThread(
                        [listener, task] { FakeJvm::InvokeProxy(listener, "onComplete", {task}); });
                    return self;
                })
        .Method("isSuccessful", 0,
                [](const JRef& self, const JArgs&) -> JValue { return FakeJvm::Instance().GetField(self, "successful"); })
        .Method("getResult", 0,
                [](const JRef& self, const JArgs&) -> JValue { return FakeJvm::Instance().GetField(self, "result"); });
    jvm.DefineClass("com.google.android.play.core.appupdate.AppUpdateInfo")
        .Method("updateAvailability", 0, [](const JRef& self, const JArgs&) -> JValue {
            return FakeJvm::Instance().GetField(self, "availability");
        });
    jvm.DefineClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
        .Static("getAdvertisingIdInfo", 1, [knobs](const JArgs&) -> JValue {
            ThrowIfSet(knobs->advertisingIdThrows);
            // Both values are copied into the info object, so an object already answered keeps
            // them when the knobs change.
            return FakeJvm::MakeObject("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info",
                                       {{"id", knobs->advertisingId}, {"limit", knobs->limitAdTracking}});
        });
    jvm.DefineClass("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info")
        .Method("getId", 0, [](const JRef& self, const JArgs&) -> JValue { return FakeJvm::Instance().GetField(self, "id"); })
        .Method("isLimitAdTrackingEnabled", 0,
                [](const JRef& self, const JArgs&) -> JValue { return FakeJvm::Instance().GetField(self, "limit"); });
}

// Takes no knobs: what these methods are given is kept in the intent's fields, where a test can
// inspect it. The setters answer the intent itself so that calls can be chained.
void DefineIntentExtras(FakeJvm& jvm) {
    jvm.DefineClass(IntentClass)
        .StaticField("ACTION_SEND", std::string("android.intent.action.SEND"))
        .StaticField("EXTRA_TEXT", std::string("android.intent.extra.TEXT"))
        .StaticField("EXTRA_STREAM", std::string("android.intent.extra.STREAM"))
        .StaticField("FLAG_GRANT_READ_URI_PERMISSION", std::int32_t{1})
        .StaticField("FLAG_GRANT_WRITE_URI_PERMISSION", std::int32_t{2})
        .Method("setType", 1,
                [](const JRef& self, const JArgs& args) -> JValue {
                    FakeJvm::Instance().SetField(self, "type", args.at(0));
                    return self;
                })
        .Method("addFlags", 1,
                [](const JRef& self, const JArgs& args) -> JValue {
                    FakeJvm& world = FakeJvm::Instance();
                    // Adds bits to those already there: flags 0 with 1 gives 1, and then 2 gives
                    // 3. The intent must already have an integer flags field, which is why
                    // createChooser starts its result with 0.
                    world.SetField(self, "flags", std::get<std::int32_t>(world.GetField(self, "flags")) |
                                                      std::get<std::int32_t>(args.at(0)));
                    return self;
                })
        .Static("createChooser", 2, [](const JArgs& args) -> JValue {
            return FakeJvm::MakeObject(IntentClass, {{"chooserOf", args.at(0)}, {"title", args.at(1)},
                                                     {"flags", std::int32_t{0}}});
        });
}

}  // namespace

// Each call makes new knobs with default values, and the caller shares them with the installed
// method bodies. Values that are read during install therefore see those defaults.
std::shared_ptr<DeviceKnobs> InstallDevice(FakeJvm& jvm) {
    auto knobs = std::make_shared<DeviceKnobs>();
    DefinePackageManager(jvm, knobs);
    DefineDisplay(jvm, knobs);
    DefineSystemServices(jvm, knobs);
    DefineMakerClasses(jvm, knobs);
    DefinePlayServices(jvm, knobs);
    DefineIntentExtras(jvm);
    return knobs;
}

// The dialog number is its position in shown, counted from 0 in the order of show calls.
void DialogKnobs::Click(FakeJvm& jvm, std::size_t dialog, std::int32_t which) {
    const Dialog& shownDialog = shown.at(dialog);
    // Follows Android's button numbers: -1 is positive, -2 is negative, and other values, normally
    // -3, are neutral. Asking for a button the dialog doesn't have throws from the at below, on
    // the calling thread, before anything is posted.
    const char* slot = which == -1 ? "positive" : which == -2 ? "negative" : "neutral";
    const JRef listener = shownDialog.buttons.at(slot).second;
    // Copied out of the record so that the posted closure doesn't depend on shown, whose elements
    // may move when another dialog is added.
    const JRef object = shownDialog.object;
    jvm.PostToUiThread([listener, object, which] { FakeJvm::InvokeProxy(listener, "onClick", {object, which}); });
}

// Replaces the whole text rather than appending, and goes through setText so that the text watcher
// runs on the UI thread as it would for a user. The dialog must have been given a view.
void DialogKnobs::Type(FakeJvm& jvm, std::size_t dialog, const std::string& text) {
    const JRef view = shown.at(dialog).view;
    jvm.PostToUiThread([view, text] { FakeJvm::Instance().CallMethod(view, "setText", {text}); });
}

std::shared_ptr<DialogKnobs> InstallDialogs(FakeJvm& jvm) {
    auto knobs = std::make_shared<DialogKnobs>();
    // The markup is kept as it came, without parsing, so a test sees the exact string the native
    // code passed.
    jvm.DefineClass("android.text.Html").Static("fromHtml", 2, [](const JArgs& args) -> JValue {
        return FakeJvm::MakeObject("android.text.Spanned", {{"text", args.at(0)}});
    });
    jvm.DefineClass("android.text.Spanned").Method("toString", 0, [](const JRef& self, const JArgs&) -> JValue {
        return FakeJvm::Instance().GetField(self, "text");
    });
    // Makes a setter that stores its first argument under the given field and answers the
    // receiver, which lets builder calls be chained.
    auto keep = [](const char* field) {
        return [field](const JRef& self, const JArgs& args) -> JValue {
            FakeJvm::Instance().SetField(self, field, args.at(0));
            return self;
        };
    };
    // Stores a button as two fields on the builder: for the positive slot, "positive.label" and
    // "positive.listener". The show method looks for the label to learn whether the button exists,
    // so the names must agree.
    auto button = [](const char* slot) {
        return [slot](const JRef& self, const JArgs& args) -> JValue {
            FakeJvm::Instance().SetField(self, std::string(slot) + ".label", args.at(0));
            FakeJvm::Instance().SetField(self, std::string(slot) + ".listener", args.at(1));
            return self;
        };
    };
    jvm.DefineClass("android.app.AlertDialog$Builder")
        .Ctor(1, [](const JRef&, const JArgs&) {})
        .Method("setTitle", 1, keep("title"))
        .Method("setMessage", 1, keep("message"))
        .Method("setView", 1, keep("view"))
        .Method("setPositiveButton", 2, button("positive"))
        .Method("setNegativeButton", 2, button("negative"))
        .Method("setNeutralButton", 2, button("neutral"))
        .Method("create", 0, [](const JRef& self, const JArgs&) -> JValue {
            // The dialog only refers to its builder; title, message, buttons and view are read
            // when it is shown.
            return FakeJvm::MakeObject("android.app.AlertDialog", {{"builder", self}});
        });
    jvm.DefineClass("android.app.AlertDialog")
        .Method("setCanceledOnTouchOutside", 1, keep("canceledOnTouchOutside"))
        .Method("setCancelable", 1, keep("cancelable"))
        .Method("getButton", 1,
                [](const JRef& self, const JArgs& args) -> JValue {
                    FakeJvm& world = FakeJvm::Instance();
                    const std::string key = "button" + std::to_string(std::get<std::int32_t>(args.at(0)));
                    // The same button object is answered each time, so a setEnabled made through
                    // one lookup is visible through the next. For button -1 the key is "button-1".
                    if (auto existing = world.FindField(self, key)) return *existing;
                    JRef made = FakeJvm::MakeObject("android.widget.Button", {{"enabled", true}});
                    world.SetField(self, key, made);
                    return made;
                })
        .Method("show", 0, [knobs](const JRef& self, const JArgs&) -> JValue {
            FakeJvm& world = FakeJvm::Instance();
            const JRef builder = std::get<JRef>(world.GetField(self, "builder"));
            // Title and message may be plain text or an object such as the Spanned from fromHtml,
            // whose text field is used. A field that was never set becomes an empty string.
            auto text = [&](const char* field) -> std::string {
                const auto value = world.FindField(builder, field);
                if (!value) return {};
                if (const auto* plain = std::get_if<std::string>(&*value)) return *plain;
                if (const auto* object = std::get_if<JRef>(&*value)) {
                    return std::get<std::string>(world.GetField(*object, "text"));
                }
                return {};
            };
            DialogKnobs::Dialog dialog{text("title"), text("message"), {}, nullptr, self};
            for (const char* slot : {"positive", "negative", "neutral"}) {
                const auto label = world.FindField(builder, std::string(slot) + ".label");
                // Slots without a label are left out of the record. A slot with one must also have
                // an object as its listener, or the lookup below throws.
                if (!label) continue;
                dialog.buttons[slot] = {std::get<std::string>(*label),
                                        std::get<JRef>(world.GetField(builder, std::string(slot) + ".listener"))};
            }
            if (const auto view = world.FindField(builder, "view")) dialog.view = std::get<JRef>(*view);
            // Showing only adds a record, so showing the same dialog twice gives two entries, each
            // with its own number for Click and Type.
            knobs->shown.push_back(std::move(dialog));
            return {};
        });
    jvm.DefineClass("android.widget.Button").Method("setEnabled", 1, keep("enabled"));
    // The text field starts as an empty string so that getText works before setText has been
    // called. There is a single watcher field, so adding a second listener replaces the first.
    jvm.DefineClass("android.widget.EditText")
        .Ctor(1, [](const JRef&, const JArgs&) {})
        .Field("text", std::string())
        .Method("setInputType", 1, keep("inputType"))
        .Method("addTextChangedListener", 1, keep("watcher"))
        .Method("setText", 1,
                [](const JRef& self, const JArgs& args) -> JValue {
                    FakeJvm& world = FakeJvm::Instance();
                    // The text is stored before the watcher runs, so a getText from inside the
                    // callback already sees the new value.
                    world.SetField(self, "text", args.at(0));
                    if (const auto watcher = world.FindField(self, "watcher")) {
                        const JRef editable = FakeJvm::MakeObject("android.text.Editable", {{"text", args.at(0)}});
                        // Runs within setText, on the thread that called it, and afterTextChanged
                        // is the one watcher method called. With no watcher the text just changes.
                        FakeJvm::InvokeProxy(std::get<JRef>(*watcher), "afterTextChanged", {editable});
                    }
                    return {};
                })
        .Method("getText", 0, [](const JRef& self, const JArgs&) -> JValue {
            // The Editable is a snapshot: its toString keeps giving the text of this moment after
            // later edits.
            return FakeJvm::MakeObject("android.text.Editable", {{"text", FakeJvm::Instance().GetField(self, "text")}});
        });
    jvm.DefineClass("android.text.Editable").Method("toString", 0, [](const JRef& self, const JArgs&) -> JValue {
        return FakeJvm::Instance().GetField(self, "text");
    });
    return knobs;
}

}  // namespace Kovrin::Tamber::Java::Presets
