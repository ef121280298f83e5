#include "Tamber/Android/NativeServicesAndroid.h"

#include <memory>
#include <utility>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

using Java::JArgs;
using Java::JValue;

struct SignInCaller {
    NativeServicesAndroid::Action callback;
    NativeServicesAndroid::Action onNotSignedIn;
    bool force = false;
};

struct State {
    bool isAuthenticating = false;
    bool triedToAuthenticate = false;
    bool signedIn = false;        // this run's completed sign-in succeeded
    bool signInForced = false;    // the sign-in under way was started by a forced call
    int tryCountAtStart = 0;      // the stored count when it started
    std::vector<SignInCaller> callers;
    Java::JObject gamesManager;
};

State& S() {
    static State state;
    return state;
}

const StaticStateReset servicesReset{&NativeServicesAndroid::ResetForTesting};

std::string TextOrEmpty(const JValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

int IntOr(const JValue& value, int fallback) {
    const std::int32_t* number = std::get_if<std::int32_t>(&value);
    return number ? *number : fallback;
}

// One wait for a Java answer: the proxy's first answer on the main thread, or `onNoAnswer` after the time-out or
// when the request could not be made; whichever comes first, once.
class JavaWait {
public:
    using OnAnswer = std::function<void(const JArgs&)>;
    using OnNoAnswer = std::function<void(const std::string& reason)>;

    JavaWait(const char* interfaceName, const char* name, float seconds, OnAnswer onAnswer, OnNoAnswer onNoAnswer)
        : _state(std::make_shared<Shared>()),
          _proxy(MainThreadProxy(
              interfaceName,
              [state = _state, onAnswer = std::move(onAnswer)](const std::string&, const JArgs& args) {
                  if (state->done) return;
                  state->done = true;
                  RoutineManager::Stop(state->timeout);
                  onAnswer(args);
              },
              name)) {
        _state->name = name;
        _state->onNoAnswer = std::move(onNoAnswer);
        _state->timeout = RoutineManager::InvokeAfterSecondsRealtime(
            [state = _state] {
                Log::Warning(Tag::NATIVE, std::string(state->name) + ": no answer from Java in time");
                state->Finish("No answer");
            },
            seconds);
    }

    const Java::JProxy& Proxy() const { return _proxy; }
    // The request could not be made: no answer will come.
    void Abandon(const std::string& reason) {
        RoutineManager::Stop(_state->timeout);
        _state->Finish(reason);
    }

private:
    struct Shared {
        bool done = false;
        const char* name = "";
        Engine::RoutineHandle timeout;
        OnNoAnswer onNoAnswer;
        void Finish(const std::string& reason) {
            if (done) return;
            done = true;
            GuardedCall<std::string>(name, onNoAnswer, reason);
        }
    };
    std::shared_ptr<Shared> _state;
    Java::JProxy _proxy;
};

// Asks Java through `request`; a Java exception abandons the wait with its message.
template <class Request>
void Ask(JavaWait& wait, const Request& request) {
    try {
        request();
    } catch (const std::exception& e) {
        Log::Error(Tag::NATIVE, std::string("Java request failed: ") + e.what());
        wait.Abandon(e.what());
    }
}

void AuthenticationRequest(const char* method, const NativeServicesAndroid::StatusCallback& callback) {
    JavaWait wait(
        NativeServicesAndroid::AuthenticationCallbackInterface, "NativeServicesAndroid.OnAuthenticationComplete",
        NativeServicesAndroid::SignInTimeoutSeconds,
        [callback](const JArgs& args) {
            GuardedCall<int>("NativeServicesAndroid.OnAuthenticationComplete", callback,
                             IntOr(args.empty() ? JValue{} : args[0], NativeServicesAndroid::NoAnswer));
        },
        [callback](const std::string&) {
            GuardedCall<int>("NativeServicesAndroid.OnAuthenticationComplete", callback,
                             NativeServicesAndroid::NoAnswer);
        });
    Ask(wait, [&] { NativeServicesAndroid::GamesManager().Call(method, {wait.Proxy().Value()}); });
}

}  // namespace

bool NativeServicesAndroid::IsAuthenticating() { return S().isAuthenticating; }
bool NativeServicesAndroid::TriedToAuthenticate() { return S().triedToAuthenticate; }

const Java::JObject& NativeServicesAndroid::GamesManager() {
    State& s = S();
    if (s.gamesManager.IsNull()) {
        s.gamesManager = Java::JObject::New(GamesManagerClass, {NativeBridgeAndroid::CurrentActivity().Value()});
    }
    return s.gamesManager;
}

bool NativeServicesAndroid::EnsureSignedIn(const Action& callback, bool force, const Action& onNotSignedIn) {
    State& s = S();
    auto skip = [&] {
        if (s.triedToAuthenticate && s.signedIn) {
            GuardedCall("NativeServicesAndroid.EnsureSignedIn", callback);
        } else {
            GuardedCall("NativeServicesAndroid.EnsureSignedIn", onNotSignedIn);
        }
        return true;
    };
    if (s.triedToAuthenticate && !force) return skip();
    if (!s.triedToAuthenticate && !ConnectionListener::Reachable() && !force) return skip();
    const int tryCount = Engine::PlayerPrefs::GetInt(SignInTryCountKey, 0);
    if (tryCount >= maxSignInTries && !force) return skip();
    s.callers.push_back({callback, onNotSignedIn, force});
    if (s.isAuthenticating) return false;  // joins the sign-in under way
    s.isAuthenticating = true;
    s.signInForced = force;
    s.tryCountAtStart = tryCount;
    Authenticate(&NativeServicesAndroid::OnSignInCompleted);
    return false;
}

void NativeServicesAndroid::OnSignInCompleted(int status) {
    State& s = S();
    s.isAuthenticating = false;
    s.triedToAuthenticate = true;
    s.signedIn = status == 0;
    if (status != 0) {
        if (s.signInForced) {
            Log::Info(Tag::CLOUD, "Authentication failed, but force is true. Proceeding anyway.");
        } else {
            const int count = s.tryCountAtStart + 1;
            Engine::PlayerPrefs::SetInt(SignInTryCountKey, count);
            Engine::PlayerPrefs::Save();
            Log::Error(Tag::CLOUD, "Authentication failed. Reason: " + std::to_string(status) +
                                       ". Try count: " + std::to_string(count));
        }
    }
    const std::vector<SignInCaller> callers = std::move(s.callers);
    s.callers.clear();
    for (const SignInCaller& caller : callers) {
        if (status == 0 || caller.force) {
            GuardedCall("NativeServicesAndroid.EnsureSignedIn", caller.callback);
        } else {
            GuardedCall("NativeServicesAndroid.EnsureSignedIn", caller.onNotSignedIn);
        }
    }
}

void NativeServicesAndroid::Authenticate(const StatusCallback& callback) { AuthenticationRequest("authenticate", callback); }

void NativeServicesAndroid::AlreadyAuthenticated(const StatusCallback& callback) {
    AuthenticationRequest("isAuthenticated", callback);
}

void NativeServicesAndroid::SaveStringToCloud(const std::string& key, const std::string& value,
                                              const SaveCallback& callback) {
    // The value (a user id, the whole cloud user data) stays out of the log.
    Log::Info(Tag::CLOUD, "Saving " + key + " to cloud: " + std::to_string(value.size()) + " characters");
    const char* name = "NativeServicesAndroid.OnCloudSaveComplete";
    JavaWait wait(
        CloudSaveCallbackInterface, name, CloudTimeoutSeconds,
        [callback, name](const JArgs& args) {
            GuardedCall<int, std::string>(name, callback, IntOr(args.size() > 0 ? args[0] : JValue{}, NoAnswer),
                                          TextOrEmpty(args.size() > 1 ? args[1] : JValue{}));
        },
        [callback, name](const std::string& reason) { GuardedCall<int, std::string>(name, callback, NoAnswer, reason); });
    Ask(wait, [&] { GamesManager().Call("saveStringToCloud", {key, value, wait.Proxy().Value()}); });
}

void NativeServicesAndroid::RetrieveStringFromCloud(const std::string& key, const LoadCallback& callback) {
    Log::Info(Tag::CLOUD, "Retrieving " + key + " from cloud");
    const char* name = "NativeServicesAndroid.OnCloudLoadComplete";
    JavaWait wait(
        CloudLoadCallbackInterface, name, CloudTimeoutSeconds,
        [callback, name](const JArgs& args) {
            GuardedCall<std::string, int, std::string>(name, callback, TextOrEmpty(args.size() > 0 ? args[0] : JValue{}),
                                                       IntOr(args.size() > 1 ? args[1] : JValue{}, NoAnswer),
                                                       TextOrEmpty(args.size() > 2 ? args[2] : JValue{}));
        },
        [callback, name](const std::string& reason) {
            GuardedCall<std::string, int, std::string>(name, callback, std::string(), NoAnswer, reason);
        });
    Ask(wait, [&] { GamesManager().Call("loadStringFromCloud", {key, wait.Proxy().Value()}); });
}

void NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(const std::string& key, const LoadCallback& callback,
                                                             bool force) {
    EnsureSignedIn([key, callback] { RetrieveStringFromCloud(key, callback); }, force,
                   [callback] {
                       GuardedCall<std::string, int, std::string>("NativeServicesAndroid.OnCloudLoadComplete",
                                                                  callback, std::string(), UserNotSignedIn,
                                                                  "Not signed in");
                   });
}

void NativeServicesAndroid::GetAppSetId(const IdCallback& callback) {
    const char* name = "NativeServicesAndroid.OnAppSetId";
    JavaWait wait(
        SuccessListenerInterface, name, AppSetTimeoutSeconds,
        [callback, name](const JArgs& args) {
            std::string id;
            try {
                const Java::JObject info = Java::FromJValue<Java::JObject>(args.empty() ? JValue{} : args[0]);
                id = info.Call<std::string>("getId");
                const std::int32_t scope = info.Call<std::int32_t>("getScope");
                Log::Info(Tag::NATIVE, "AppSetId: " + RedactedId(id) + ", Scope: " + std::to_string(scope));
            } catch (const std::exception& e) {
                Log::Error(Tag::NATIVE, std::string("AppSetId could not be read: ") + e.what());
                id.clear();
            }
            GuardedCall<std::string>(name, callback, id);
        },
        [callback, name](const std::string&) { GuardedCall<std::string>(name, callback, std::string()); });
    Ask(wait, [&] {
        const Java::JObject client =
            NativeBridgeAndroid::CallStaticMethod<Java::JObject>(AppSetClass, "getClient", {NativeBridgeAndroid::Context().Value()});
        const Java::JObject task = client.Call<Java::JObject>("getAppSetIdInfo");
        task.Call("addOnSuccessListener", {wait.Proxy().Value()});
    });
}

void NativeServicesAndroid::ResetForTesting() {
    State& s = S();
    s.gamesManager.Release();
    s = State{};
}

}  // namespace Kovrin::Tamber::Core::Internal
