/*
 * Fills a FakeJvm with fake Java classes, so that code written against the Java bridge can run
 * without Android. Each Install function defines its classes and returns a shared knobs object
 * that the handlers also capture, so a change to a knob steers later calls. Answers to listeners
 * are posted to the fake's Java thread, and runnables to its UI thread, instead of running inside
 * the call that asked for them.
 */
#include "Tamber/AndroidJava/AndroidPresets.h"

#include <utility>

namespace Kovrin::Tamber::Java::Presets {

namespace {

// Throws when the argument is missing or is not a string, so a call with the wrong arguments fails
// at once.
const std::string& Text(const JArgs& args, std::size_t i) { return std::get<std::string>(args.at(i)); }

// A builder method that keeps its argument in the field of its own name and answers the object.
FakeJvm::Method Keeps(const std::string& field) {
    return [field](const JRef& self, const JArgs& args) -> JValue {
        FakeJvm::Instance().SetField(self, field, args.at(0));
        return self;
    };
}

}  // namespace

std::shared_ptr<CoreKnobs> InstallCore(FakeJvm& jvm) {
    auto knobs = std::make_shared<CoreKnobs>();
    // Both objects are made once and captured by the handlers, so each getApplicationContext call
    // answers the same context, as the static field does with the activity.
    JRef context = FakeJvm::MakeObject(ContextClass);
    JRef activity = FakeJvm::MakeObject(ActivityClass);
    jvm.DefineClass(ContextClass);
    jvm.DefineClass(PlayerClass).StaticField(CurrentActivityField, activity);
    jvm.DefineClass(ActivityClass)
        .Method("getApplicationContext", 0, [context](const JRef&, const JArgs&) -> JValue { return context; })
        .Method("getPackageName", 0, [knobs](const JRef&, const JArgs&) -> JValue { return knobs->packageName; })
        .Method("startActivity", 1,
                [knobs](const JRef&, const JArgs& args) -> JValue {
                    // A throw leaves before the intent is recorded, so startedIntents holds only
                    // the launches that succeeded.
                    if (knobs->startActivityThrows) throw *knobs->startActivityThrows;
                    const JRef intent = std::get<JRef>(args.at(0));
                    // Fails only intents that had setPackage called on them. A caller that tries a
                    // named package first and then the same action without one sees the first
                    // attempt throw and the second recorded.
                    if (knobs->packageIntentThrows && FakeJvm::Instance().FindField(intent, "package")) {
                        throw *knobs->packageIntentThrows;
                    }
                    knobs->startedIntents.push_back(std::get<JRef>(args.at(0)));
                    return {};
                })
        .Method("runOnUiThread", 1, [](const JRef&, const JArgs& args) -> JValue {
            JRef runnable = std::get<JRef>(args.at(0));
            // The runnable is captured by value because it runs later, after runOnUiThread has
            // returned.
            FakeJvm::Instance().PostToUiThread([runnable] { FakeJvm::InvokeProxy(runnable, "run", {}); });
            return {};
        });
    jvm.DefineClass(UriClass)
        .Static("fromParts", 3,
                [](const JArgs& args) -> JValue {
                    return FakeJvm::MakeObject(UriClass, {{"scheme", args.at(0)}, {"ssp", args.at(1)},
                                                          {"fragment", args.at(2)}});
                })
        .Static("parse", 1, [](const JArgs& args) -> JValue {
            return FakeJvm::MakeObject(UriClass, {{"text", args.at(0)}});
        });
    // One initializer serves all three constructors: no argument sets nothing, one sets the
    // action, and two set the action and the data.
    auto intent = [](const JRef& self, const JArgs& args) {
        FakeJvm& world = FakeJvm::Instance();
        if (!args.empty()) world.SetField(self, "action", args.at(0));
        if (args.size() > 1) world.SetField(self, "data", args.at(1));
    };
    jvm.DefineClass(IntentClass)
        .Ctor(0, intent)
        .Ctor(1, intent)
        .Ctor(2, intent)
        .Field("flags", std::int32_t{0})
        .Method("addCategory", 1, Keeps("category"))
        .Method("setFlags", 1, Keeps("flags"))
        .Method("setAction", 1, Keeps("action"))
        .Method("setData", 1, Keeps("data"))
        .Method("setPackage", 1, Keeps("package"))
        .Method("putExtra", 2, [](const JRef& self, const JArgs& args) -> JValue {
            // The prefix keeps extras apart from the intent's own fields: an extra named "action"
            // is stored as "extra.action" and leaves "action" alone.
            FakeJvm::Instance().SetField(self, "extra." + Text(args, 0), args.at(1));
            return self;
        });
    return knobs;
}

void GamesKnobs::Release(FakeJvm& jvm) {
    // The list is taken out before anything is posted, so an answer held from now on goes into a
    // fresh list. The answers are posted in the order they were held, and the answer knob itself
    // does not change.
    std::vector<std::function<void()>> answers = std::move(held);
    held.clear();
    for (auto& answer : answers) jvm.PostToJavaThread(std::move(answer));
}

std::shared_ptr<GamesKnobs> InstallGamesManager(FakeJvm& jvm) {
    auto knobs = std::make_shared<GamesKnobs>();
    // Hands an answer to the Java thread now, keeps it for Release, or drops it, as the knob says.
    auto answer = [knobs](std::function<void()> task) {
        // This knob is read when the Java method is called, but the task reads the others when it
        // runs. A held answer therefore reports the statuses and cloud contents in force after
        // Release, and a dropped save never reaches the cloud map.
        switch (knobs->answer) {
            case Answer::Now:
                FakeJvm::Instance().PostToJavaThread(std::move(task));
                break;
            case Answer::Held:
                knobs->held.push_back(std::move(task));
                break;
            case Answer::Never:
                break;
        }
    };
    // Builds the task for both sign-in methods. Example: with signedIn false and
    // authenticateStatus 0, isAuthenticated answers notSignedInStatus; authenticate then answers 0
    // and sets signedIn, and the next isAuthenticated answers 0. A failed authenticate leaves
    // signedIn as it was.
    auto status = [knobs](JRef callback, bool authenticate) {
        return [knobs, callback, authenticate] {
            int code = knobs->signedIn ? 0 : knobs->notSignedInStatus;
            if (authenticate) {
                code = knobs->authenticateStatus;
                if (code == 0) knobs->signedIn = true;
            }
            FakeJvm::InvokeProxy(callback, "onAuthenticationComplete", {std::int32_t{code}});
        };
    };
    jvm.DefineClass(GamesManagerClass)
        .Ctor(1, [](const JRef&, const JArgs&) {})
        .Method("authenticate", 1,
                [answer, status](const JRef&, const JArgs& args) -> JValue {
                    answer(status(std::get<JRef>(args.at(0)), true));
                    return {};
                })
        .Method("isAuthenticated", 1,
                [answer, status](const JRef&, const JArgs& args) -> JValue {
                    answer(status(std::get<JRef>(args.at(0)), false));
                    return {};
                })
        .Method("saveStringToCloud", 3,
                [knobs, answer](const JRef&, const JArgs& args) -> JValue {
                    // Key, value and callback are copied out of args because the task may run long
                    // after this call has returned.
                    std::string key = Text(args, 0), value = Text(args, 1);
                    JRef callback = std::get<JRef>(args.at(2));
                    answer([knobs, key, value, callback] {
                        const int code = knobs->saveStatus.value_or(1);
                        // With saveStatus unset the code is 1 and the text is stored; a forced
                        // failure leaves the cloud map unchanged.
                        if (code == 1) knobs->cloud[key] = value;
                        FakeJvm::InvokeProxy(callback, "onCloudSaveComplete", {std::int32_t{code}, knobs->errorInfo});
                    });
                    return {};
                })
        .Method("loadStringFromCloud", 2, [knobs, answer](const JRef&, const JArgs& args) -> JValue {
            std::string key = Text(args, 0);
            JRef callback = std::get<JRef>(args.at(1));
            answer([knobs, key, callback] {
                auto it = knobs->cloud.find(key);
                // With loadStatus unset, a stored key gives 1 and a missing one gives -4. A forced
                // status wins over both.
                const int code = knobs->loadStatus.value_or(it == knobs->cloud.end() ? -4 : 1);
                JValue data = std::monostate{};
                // Any code other than 1 hands Java null as the data, even when the key is stored.
                // A forced 1 with a missing key gives an empty string, which lets a test tell an
                // empty value from an absent one.
                if (code == 1) data = it == knobs->cloud.end() ? std::string() : it->second;
                FakeJvm::InvokeProxy(callback, "onCloudLoadComplete", {data, std::int32_t{code}, knobs->errorInfo});
            });
            return {};
        });
    return knobs;
}

// Models the chain getClient, getAppSetIdInfo, addOnSuccessListener, then getId on the info
// object. The mode knob picks where it stops: Throw fails in getClient, Success delivers the info,
// and any other mode accepts the listener but never calls it.
std::shared_ptr<AppSetKnobs> InstallAppSet(FakeJvm& jvm) {
    auto knobs = std::make_shared<AppSetKnobs>();
    const std::string clientClass = "com.google.android.gms.appset.AppSetIdClient";
    const std::string taskClass = "com.google.android.gms.tasks.Task";
    const std::string infoClass = "com.google.android.gms.appset.AppSetIdInfo";
    jvm.DefineClass(AppSetClass).Static("getClient", 1, [knobs, clientClass](const JArgs&) -> JValue {
        if (knobs->mode == AppSetKnobs::Mode::Throw) {
            throw JavaException("java.lang.IllegalStateException", "app set service unavailable");
        }
        return FakeJvm::MakeObject(clientClass);
    });
    jvm.DefineClass(clientClass).Method("getAppSetIdInfo", 0, [taskClass](const JRef&, const JArgs&) -> JValue {
        return FakeJvm::MakeObject(taskClass);
    });
    jvm.DefineClass(infoClass)
        .Method("getId", 0,
                [](const JRef& self, const JArgs&) -> JValue {
                    return FakeJvm::Instance().GetField(self, "id");
                })
        .Method("getScope", 0, [](const JRef& self, const JArgs&) -> JValue {
            return FakeJvm::Instance().GetField(self, "scope");
        });
    jvm.DefineClass(taskClass).Method(
        "addOnSuccessListener", 1, [knobs, infoClass](const JRef& self, const JArgs& args) -> JValue {
            if (knobs->mode == AppSetKnobs::Mode::Success) {
                JRef listener = std::get<JRef>(args.at(0));
                // Id and scope are read from the knobs when the listener is added, so changing
                // them afterwards does not affect an answer already posted.
                JRef info = FakeJvm::MakeObject(infoClass, {{"id", knobs->id}, {"scope", knobs->scope}});
                FakeJvm::Instance().PostToJavaThread(
                    [listener, info] { FakeJvm::InvokeProxy(listener, "onSuccess", {info}); });
            }
            return self;
        });
    return knobs;
}

}  // namespace Kovrin::Tamber::Java::Presets
