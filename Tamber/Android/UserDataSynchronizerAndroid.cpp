/*
 * Runs the sync engine's cloud reads and writes as a small state machine with one slot for each
 * Kind. A public method fills a Callbacks record and calls Submit, which starts, joins or queues
 * the request. Send makes the native call, and the answer is posted to Complete, which empties the
 * slot, logs, calls the callers back and sends a waiting request if the slot is still free. An
 * answer carries its kind but not its key, so it is matched to its request by the slot alone; that
 * works because a slot has one request under way at a time.
 */
#include "Tamber/Android/UserDataSynchronizerAndroid.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Android/NativeServicesAndroid.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

const Engine::TypeRegistrar<UserDataSynchronizerAndroid, Core::BaseUserDataSynchronizer> androidSynchronizerType{
    "Kovrin.Tamber.Core.Internal.UserDataSynchronizerAndroid", "Tamber.Android"};
const StaticStateReset transportReset{&UserDataSynchronizerAndroid::ResetForTesting};

using Kind = UserDataSynchronizerAndroid::Kind;
using TextHandler = Core::BaseUserDataSynchronizer::TextHandler;
using Handler = Core::BaseUserDataSynchronizer::Handler;
using Analytics = Kovrin::Tamber::GameData::Analytics;

// The public methods fill this by position, and three of the four members share the type Handler,
// so a changed order would still compile and send outcomes to the wrong callback.
struct Callbacks {
    TextHandler onText;   // reads' success
    Handler onSuccess;    // writes' success
    Handler onEmpty;
    Handler onFail;
};

// Key and data together say what is asked. Reads leave data unset, so for them the comparison in
// Submit comes down to the key.
struct Request {
    std::string key;
    std::optional<std::string> data;  // writes
    std::vector<Callbacks> callers;
};

// Submit adds to waiting only while current is set, and Complete refills current from waiting, so
// a queued request always has an answer ahead of it that will move it on.
struct KindState {
    std::optional<Request> current;
    std::deque<Request> waiting;
};

// A local static is built on first use, so the slots exist whichever static object asks first. The
// array needs one slot for each Kind, because StateOf indexes it without a range check.
std::array<KindState, 6>& Kinds() {
    static std::array<KindState, 6> kinds;
    return kinds;
}

KindState& StateOf(Kind kind) { return Kinds()[static_cast<std::size_t>(kind)]; }

// Decides which native call Send makes, which verb is logged and which callbacks Complete may use.
// A new read kind left out here would be sent as a write, and Send would dereference its unset
// data.
bool IsRead(Kind kind) { return kind == Kind::TimestampRead || kind == Kind::DataRead || kind == Kind::EntryRead; }

const char* Op(Kind kind) {
    switch (kind) {
        case Kind::TimestampRead:
        case Kind::TimestampWrite:
            return "timestamp";
        case Kind::DataRead:
        case Kind::DataWrite:
            return "data";
        default:
            return "specific";
    }
}

// Declared ahead because Send and Complete refer to each other.
void Complete(Kind kind, const std::string& value, int status, const std::string& errorInfo);

void Send(Kind kind) {
    // The slot must be filled before this runs; both callers, Submit and Complete, set current
    // just before.
    const Request& request = *StateOf(kind).current;
    if (IsRead(kind)) {
        NativeServicesAndroid::RetrieveStringFromCloud(
            request.key, [kind](const std::string& data, int status, const std::string& errorInfo) {
                MainThreadDispatcher::Enqueue(
                    [kind, data, status, errorInfo] { Complete(kind, data, status, errorInfo); });
            });
    } else {
        NativeServicesAndroid::SaveStringToCloud(
            request.key, *request.data, [kind](int status, const std::string& errorInfo) {
                // A write has no text to give back, so Complete gets an empty value, which it does
                // not read for write kinds.
                MainThreadDispatcher::Enqueue([kind, status, errorInfo] { Complete(kind, "", status, errorInfo); });
            });
    }
}

// Starts the request, joins the one under way that asks the same, or queues it behind that one.
void Submit(Kind kind, std::string key, std::optional<std::string> data, Callbacks callbacks) {
    KindState& state = StateOf(kind);
    if (state.current) {
        // Example: a write of "a" under some key is under way. A write of "b" under that key
        // differs in data and is queued; a second write of "b" then matches the waiting one and
        // joins its callers. Three calls, two sends.
        if (state.current->key == key && state.current->data == data) {
            state.current->callers.push_back(std::move(callbacks));
            return;
        }
        for (Request& waiting : state.waiting) {
            if (waiting.key == key && waiting.data == data) {
                waiting.callers.push_back(std::move(callbacks));
                return;
            }
        }
        state.waiting.push_back(Request{std::move(key), std::move(data), {std::move(callbacks)}});
        return;
    }
    state.current = Request{std::move(key), std::move(data), {std::move(callbacks)}};
    Send(kind);
}

const char* ResultName(int status) { return ToString(static_cast<CloudSaveResult>(status)); }

void Complete(Kind kind, const std::string& value, int status, const std::string& errorInfo) {
    KindState& state = StateOf(kind);
    // The slot can be empty when ResetForTesting ran after the request was sent; such an answer is
    // dropped.
    if (!state.current) return;
    // The flag clears before any callback runs, so a callback may ask again at once.
    const std::vector<Callbacks> callers = std::move(state.current->callers);
    state.current.reset();
    // Only status 1 counts as success; any other number leads to onFail.
    const bool success = status == 1;
    const CloudSaveResult result = static_cast<CloudSaveResult>(status);
    // The two full-data kinds report to Analytics and the other four write a log line;
    // LogNativeResult below then runs for all six.
    switch (kind) {
        case Kind::TimestampRead:
            Log::Info(Tag::CLOUD, "Cloud Last Device Retrieve Completed\nvalue: " + value + ", result: " +
                                      ResultName(status));
            break;
        case Kind::TimestampWrite:
            Log::Info(Tag::CLOUD, std::string("Cloud Last Device Save Completed\nresult: ") + ResultName(status));
            break;
        case Kind::DataRead:
            Analytics::LogUserDataAttemptEvent(status, "retrieve");
            break;
        case Kind::DataWrite:
            Analytics::LogUserDataAttemptEvent(status, "save");
            break;
        case Kind::EntryRead:
            Log::Info(Tag::CLOUD, "Specific Cloud Data Retrieve Completed\nvalue: " + std::to_string(value.size()) +
                                      " characters, result: " + ResultName(status));
            break;
        case Kind::EntryWrite:
            Log::Info(Tag::CLOUD, std::string("Specific Cloud Data Save Completed\nresult: ") + ResultName(status));
            break;
    }
    Core::BaseUserDataSynchronizer::LogNativeResult(Op(kind), IsRead(kind) ? "get" : "set", result, errorInfo);
    if (!success && kind == Kind::TimestampRead) {
        Log::Error(Tag::CLOUD, std::string("Failed to retrieve last device timestamp. Result: ") + ResultName(status));
    }
    if (!success && kind == Kind::TimestampWrite) {
        Log::Error(Tag::CLOUD, std::string("Failed to save last device timestamp. Result: ") + ResultName(status));
    }
    const char* name = "UserDataSynchronizerAndroid.OnCloudAnswer";
    for (const Callbacks& caller : callers) {
        if (!success) {
            GuardedCall(name, caller.onFail);
        } else if (!IsRead(kind)) {
            GuardedCall(name, caller.onSuccess);
        } else if (kind == Kind::TimestampRead || !value.empty()) {
            // GetLastCloudUpdateTimestamp passes no onEmpty handler, so an empty timestamp text
            // has to go to onText for its caller to hear it.
            GuardedCall<std::string>(name, caller.onText, value);
        } else {
            GuardedCall(name, caller.onEmpty);
        }
    }
    // A callback above may have started a new request of this kind. Without the first check that
    // request would be overwritten here and its callers lost; with it, the queue waits for that
    // request's own answer.
    if (!state.current && !state.waiting.empty()) {
        state.current = std::move(state.waiting.front());
        state.waiting.pop_front();
        Send(kind);
    }
}

std::string CurrentKey(Kind kind) {
    const KindState& state = StateOf(kind);
    return state.current ? state.current->key : std::string();
}

}  // namespace

// These flags are read from the slots themselves, so they cannot disagree with the request state.
// They turn false before the callbacks of the finished request run.
bool UserDataSynchronizerAndroid::IsRetrievingTimestamp() { return StateOf(Kind::TimestampRead).current.has_value(); }
bool UserDataSynchronizerAndroid::IsSavingTimestamp() { return StateOf(Kind::TimestampWrite).current.has_value(); }
bool UserDataSynchronizerAndroid::IsRetrievingCloudData() { return StateOf(Kind::DataRead).current.has_value(); }
bool UserDataSynchronizerAndroid::IsSavingCloudData() { return StateOf(Kind::DataWrite).current.has_value(); }
bool UserDataSynchronizerAndroid::IsRetrievingSpecificCloudData() {
    return StateOf(Kind::EntryRead).current.has_value();
}
bool UserDataSynchronizerAndroid::IsSavingSpecificCloudData() { return StateOf(Kind::EntryWrite).current.has_value(); }
std::string UserDataSynchronizerAndroid::SpecificCloudDataKey() { return CurrentKey(Kind::EntryRead); }
std::string UserDataSynchronizerAndroid::SpecificCloudDataSaveKey() { return CurrentKey(Kind::EntryWrite); }

void UserDataSynchronizerAndroid::GetLastCloudUpdateTimestamp(TextHandler onSuccess, Handler onFail) {
    // The key is fixed and a read has no data, so a second read made while one is under way always
    // joins it and the queue of this kind stays empty.
    Submit(Kind::TimestampRead, DEVICE_TIMESTAMPS_KEY, std::nullopt, {std::move(onSuccess), {}, {}, std::move(onFail)});
}

void UserDataSynchronizerAndroid::SetLastCloudUpdateTimestamp(const std::string& text, Handler onSuccess,
                                                              Handler onFail) {
    // The key is fixed here too, so the text alone decides whether a write joins another.
    Submit(Kind::TimestampWrite, DEVICE_TIMESTAMPS_KEY, text, {{}, std::move(onSuccess), {}, std::move(onFail)});
}

void UserDataSynchronizerAndroid::GetCloudData(TextHandler onSuccess, Handler onEmpty, Handler onFail) {
    Submit(Kind::DataRead, cloudDataKey, std::nullopt,
           {std::move(onSuccess), {}, std::move(onEmpty), std::move(onFail)});
}

void UserDataSynchronizerAndroid::SetCloudData(const std::string& data, Handler onSuccess, Handler onFail) {
    Submit(Kind::DataWrite, cloudDataKey, data, {{}, std::move(onSuccess), {}, std::move(onFail)});
}

void UserDataSynchronizerAndroid::GetSpecificCloudData(const std::string& key, TextHandler onSuccess, Handler onEmpty,
                                                       Handler onFail) {
    Submit(Kind::EntryRead, key, std::nullopt, {std::move(onSuccess), {}, std::move(onEmpty), std::move(onFail)});
}

void UserDataSynchronizerAndroid::SetSpecificCloudData(const std::string& key, const std::string& data,
                                                       Handler onSuccess, Handler onFail) {
    Submit(Kind::EntryWrite, key, data, {{}, std::move(onSuccess), {}, std::move(onFail)});
}

void UserDataSynchronizerAndroid::ResetForTesting() {
    // Requests under way and waiting are discarded together with their callbacks, none of which is
    // called.
    for (KindState& state : Kinds()) state = KindState{};
}

}  // namespace Kovrin::Tamber::Core::Internal
