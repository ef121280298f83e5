/*
 * Checks the fake Android device that the other tests rely on, by walking it through the same Java
 * method names that the services call. A test sets a knob, then follows a chain from the current
 * activity and compares the answer with the knob. Callbacks and dialogs run on the fake's Java and
 * UI threads, so those tests hand over proxies, wait with WaitIdle and only then read what the
 * proxies recorded. The recorded dialogs can be typed into and clicked from the test.
 */
#include <map>
#include <string>

#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Java::JArgs;
using Java::JObject;

class DevicePresetsTest : public AndroidTest {
protected:
    // Members initialise in the order they are declared, so the device is installed before the
    // activity below is asked for.
    std::shared_ptr<Presets::DeviceKnobs> device = Presets::InstallDevice(jvm);
    // A reference to the bridge's own activity object; the fixture does not own it.
    const JObject& activity = NativeBridgeAndroid::CurrentActivity();
};

TEST_F(DevicePresetsTest, ChainsAnswerFromTheKnobsTheWayTheServicesWalkThem) {
    // A display fills the metrics object it is given.
    JObject metrics = JObject::New("android.util.DisplayMetrics");
    activity.Call<JObject>("getWindowManager").Call<JObject>("getDefaultDisplay").Call("getMetrics", {metrics.Value()});
    // Compared with the knob instead of a number, so the test holds when the preset's default
    // density changes.
    EXPECT_EQ(metrics.Get<float>("xdpi"), device->xdpi);

    // The cutout is null until the knob gives one.
    auto cutout = [&] {
        // The whole chain is walked again on each call, so a knob changed between two calls shows
        // in the second answer.
        return activity.Call<JObject>("getWindow")
            .Call<JObject>("getDecorView")
            .Call<JObject>("getRootWindowInsets")
            .Call<JObject>("getDisplayCutout");
    };
    EXPECT_TRUE(cutout().IsNull());
    device->cutout = Presets::Insets{90, 30, 0, 0};
    // The first inset is the top one.
    EXPECT_EQ(cutout().Call<std::int32_t>("getSafeInsetTop"), 90);

    // The newer install-source call can fail while the older one answers.
    device->initiatingPackage.reset();
    device->installerPackage = "com.amazon.venezia";
    const JObject packages = activity.Call<JObject>("getPackageManager");
    // Clearing the initiating package makes the newer call throw instead of answering null, so
    // code that uses it has to catch before it turns to the older call.
    EXPECT_THROW(packages.Call("getInstallSourceInfo", {std::string("app")}), Java::JavaException);
    EXPECT_EQ(packages.Call<std::string>("getInstallerPackageName", {std::string("app")}), "com.amazon.venezia");

    // The launch extras walk in order; null when there are none.
    EXPECT_TRUE(JObject(Java::JClass("com.kovrin.corelib.CoreLib")
                            .CallStatic<Java::JRef>("GetAllIntentExtras", {activity.Value()}))
                    .IsNull());
    // The extras are a list of pairs, not a map: "a" is there twice, and the walk below must give
    // both entries in this order.
    device->intentExtras = {{{"a", "1"}, {"b", "2"}, {"a", "3"}}};
    const JObject extras(
        Java::JClass("com.kovrin.corelib.CoreLib").CallStatic<Java::JRef>("GetAllIntentExtras", {activity.Value()}));
    const JObject it = extras.Call<JObject>("entrySet").Call<JObject>("iterator");
    std::string walked;
    while (it.Call<bool>("hasNext")) {
        const JObject entry = it.Call<JObject>("next");
        walked += entry.Call<std::string>("getKey") + "=" + entry.Call<std::string>("getValue") + ";";
    }
    EXPECT_EQ(walked, "a=1;b=2;a=3;");
}

TEST_F(DevicePresetsTest, TheUpdateCheckAnswersOnTheJavaThread) {
    device->updateAvailability = 2;
    // The listener writes both locals by reference from another thread, so they have to outlive
    // the callback; WaitIdle below sees to that before they are read.
    std::string heard;
    bool onJava = false;
    Java::JProxy listener("com.google.android.gms.tasks.OnCompleteListener",
                          [&](const std::string& method, const JArgs& args) {
                              onJava = jvm.OnJavaThread();
                              const JObject task(std::get<Java::JRef>(args.at(0)));
                              heard = method + ":" + std::to_string(task.Call<bool>("isSuccessful")) + ":" +
                                      std::to_string(task.Call<JObject>("getResult").Call<std::int32_t>(
                                          "updateAvailability"));
                              // The Java method returns nothing, which a proxy expresses as an
                              // empty value.
                              return Java::JValue{};
                          });
    Java::JClass("com.google.android.play.core.appupdate.AppUpdateManagerFactory")
        .CallStatic<JObject>("create", {activity.Value()})
        .Call<JObject>("getAppUpdateInfo")
        .Call("addOnCompleteListener", {listener.Value()});
    jvm.WaitIdle();
    EXPECT_TRUE(onJava);
    // The parts are the method name, the success flag printed as 1 for true, and the availability
    // set by the knob.
    EXPECT_EQ(heard, "onComplete:1:2");
}

}  // namespace
}  // namespace AndroidTesting

namespace AndroidTesting {
namespace {

// Builds a dialog the way a service does, inside a Runnable on the UI thread, then types and
// clicks from the test thread and checks where the callbacks ran.
TEST_F(DevicePresetsTest, DialogsBuiltOnTheUiThreadAreShownAndActedOnThere) {
    auto dialogs = Presets::InstallDialogs(jvm);
    std::vector<std::string> events;  // touched on the UI thread only, read after WaitIdle
    // The second argument of the click callback is the button's number, and the thread is noted at
    // the moment of the call.
    Java::JProxy onClick("android.content.DialogInterface$OnClickListener",
                         [&](const std::string&, const JArgs& args) {
                             events.push_back("click " + std::to_string(std::get<std::int32_t>(args.at(1))) +
                                              (jvm.OnUiThread() ? " on ui" : " elsewhere"));
                             return Java::JValue{};
                         });
    // Records whichever watcher method is called; the expected list below shows that typing raises
    // afterTextChanged alone.
    Java::JProxy watcher("android.text.TextWatcher", [&](const std::string& method, const JArgs& args) {
        events.push_back(method + " " + JObject(std::get<Java::JRef>(args.at(0))).Call<std::string>("toString"));
        return Java::JValue{};
    });
    // The body captures the two proxies above by reference, so they must live until the Runnable
    // has run.
    Java::JProxy build("java.lang.Runnable", [&](const std::string&, const JArgs&) {
        const JObject field = JObject::New("android.widget.EditText", {activity.Value()});
        field.Call("addTextChangedListener", {watcher.Value()});
        JObject builder = JObject::New("android.app.AlertDialog$Builder", {activity.Value()});
        builder.Call("setTitle", {std::string("Mail")});
        builder.Call("setMessage",
                     {Java::JClass("android.text.Html").CallStatic<Java::JRef>("fromHtml", {std::string("<b>x</b>"),
                                                                                         std::int32_t{0}})});
        builder.Call("setView", {field.Value()});
        builder.Call("setPositiveButton", {std::string("OK"), onClick.Value()});
        const JObject dialog = builder.Call<JObject>("create");
        dialog.Call("show");
        // The button is fetched after show, because an Android dialog has no button views before
        // that. Number -1 is the positive button.
        dialog.Call<JObject>("getButton", {std::int32_t{-1}}).Call("setEnabled", {false});
        return Java::JValue{};
    });
    activity.Call("runOnUiThread", {build.Value()});
    jvm.WaitIdle();
    // Stops the test here if no dialog was recorded, since the lines below index the first one.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Mail");
    // The fake keeps the text given to fromHtml with its tags, so tests can compare the markup
    // itself.
    EXPECT_EQ(dialogs->shown[0].message, "<b>x</b>");
    EXPECT_EQ(dialogs->shown[0].buttons.at("positive").first, "OK");

    dialogs->Type(jvm, 0, "a@b.c");
    // The click goes through although the button was disabled above: the fake does not look at the
    // flag, so a test that cares must read "enabled" itself, as the last check does.
    dialogs->Click(jvm, 0, -1);
    // Typing and clicking are carried out on the UI thread; reading the events before it is idle
    // would be a race.
    jvm.WaitIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"afterTextChanged a@b.c", "click -1 on ui"}));
    // The button object is a field of the dialog, named "button" followed by its number, here -1.
    const JObject okButton(std::get<Java::JRef>(*jvm.FindField(dialogs->shown[0].object, "button-1")));
    EXPECT_FALSE(okButton.Get<bool>("enabled"));
}

}  // namespace
}  // namespace AndroidTesting
