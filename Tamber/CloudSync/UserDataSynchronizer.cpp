/*
 * Provides the static front of user data sync and a store that keeps cloud values as files. The
 * front holds one lazily fetched synchronizer and the listener lists in a single state object,
 * passes calls on to that synchronizer and spreads its notifications to the lists. Init connects
 * the scene and loader events before it starts the synchronizer. The file store does its disk work
 * during the call and hands the outcome to MainThreadDispatcher, so callbacks run later, not
 * inside the call.
 */
#include "Tamber/CloudSync/UserDataSynchronizer.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Core {

using Tools::Internal::ListenerControlExtensions;

namespace {

// All mutable state of the front, kept together so that a reset is one assignment. Of the four
// lists, only onUserDataSet is emptied when a scene unloads.
struct FrontState {
    std::shared_ptr<BaseUserDataSynchronizer> instance;
    UserDataSynchronizer::ChangeListener onUserDataSet;
    UserDataSynchronizer::ChangeListener onUserDataSetPersistent;
    UserDataSynchronizer::VersionListener onNewDataVersionDetected;
    UserDataSynchronizer::VersionListener onNewDataVersionDetectedPersistent;
    bool initialised = false;
};

// Built on first use, so code running during static initialisation can already reach it.
FrontState& State() {
    static FrontState state;
    return state;
}

const StaticStateReset resetForTesting{&UserDataSynchronizer::ResetForTesting};

const Engine::TypeRegistrar<UserDataSynchronizerPlaceholder, BaseUserDataSynchronizer> placeholderType{
    "Kovrin.Tamber.Core.Internal.UserDataSynchronizerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry baseUserDataSynchronizerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::BaseUserDataSynchronizer,
    Engine::TypeOf<BaseUserDataSynchronizer>(), Engine::TypeOf<UserDataSynchronizerPlaceholder>()};

// Serves a listener that arrives after the new version was found. The callback is wrapped in a
// list of its own, so listeners added earlier are not told again. HasInstance is asked first
// because Instance would create the synchronizer just for this question.
void CallAtOnce(const UserDataSynchronizer::VersionListener::Function& callback) {
    if (UserDataSynchronizer::HasInstance() && UserDataSynchronizer::Instance().NewDataVersionDetected() == true) {
        ListenerControlExtensions::SafeInvoke(UserDataSynchronizer::VersionListener(callback));
    }
}

}  // namespace

// The first call fetches the service and later calls reuse it. Methods that must not create it ask
// HasInstance first.
BaseUserDataSynchronizer& UserDataSynchronizer::Instance() {
    FrontState& s = State();
    if (!s.instance) s.instance = Internal::ReflectionHelper::GetServiceInstance<BaseUserDataSynchronizer>();
    return *s.instance;
}

bool UserDataSynchronizer::HasInstance() { return static_cast<bool>(State().instance); }

// Drops listeners whose owners may have gone with the scene; those that should outlive it belong
// in the persistent list.
void UserDataSynchronizer::OnSceneUnloaded(const Engine::Scene&) { State().onUserDataSet = {}; }

void UserDataSynchronizer::OnHoldCompleted() { LockUserData(); }

void UserDataSynchronizer::Init() {
    FrontState& s = State();
    // The flag guards only the scene subscription; the steps after it run on every call.
    if (!s.initialised) {
        s.initialised = true;
        Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                             ENGINE_STATIC_CALLBACK(UserDataSynchronizer::OnSceneUnloaded));
    }
    // The hook is a replaceable function and may be unset, and calling an empty std::function
    // would throw.
    if (CloudSyncEnvironment::AddLoaderHoldCompletedListener) {
        CloudSyncEnvironment::AddLoaderHoldCompletedListener([] { UserDataSynchronizer::OnHoldCompleted(); });
    }
    // Comes last so that the scene and loader events are connected before the synchronizer starts.
    Instance().CheckRequirementsAndInit();
}

bool UserDataSynchronizer::IsActive() { return Instance().IsActive(); }
// This and IsSending answer false while no synchronizer exists and do not create one, unlike
// IsActive.
bool UserDataSynchronizer::IsRequesting() { return HasInstance() && Instance().IsRequesting(); }
bool UserDataSynchronizer::IsSending() { return HasInstance() && Instance().IsSending(); }
void UserDataSynchronizer::FetchUserData(const std::function<void(CloudFetchStatus)>& callback) {
    Instance().FetchUserData(callback);
}
void UserDataSynchronizer::SyncUserData(bool forced) { Instance().SyncUserData(forced); }
void UserDataSynchronizer::DeleteUserData(const std::function<void(bool)>& callback) {
    Instance().DeleteUserData(callback);
}
void UserDataSynchronizer::LockUserData() { Instance().LockUserData(); }
void UserDataSynchronizer::FetchSpecificCloudData(const std::string& key, BaseUserDataSynchronizer::TextHandler onSuccess,
                                                  BaseUserDataSynchronizer::Handler onEmpty,
                                                  BaseUserDataSynchronizer::Handler onFail) {
    Instance().FetchSpecificCloudData(key, std::move(onSuccess), std::move(onEmpty), std::move(onFail));
}
void UserDataSynchronizer::DeleteSpecificCloudData(const std::string& key, BaseUserDataSynchronizer::Handler onSuccess,
                                                   BaseUserDataSynchronizer::Handler onFail) {
    Instance().DeleteSpecificCloudData(key, std::move(onSuccess), std::move(onFail));
}
Engine::DateTime UserDataSynchronizer::GetLastSaveDate() { return Instance().GetLastSaveDate(); }
// Unlike GetLastSaveDate, this does not create the synchronizer; without one it answers the
// minimum date.
Engine::DateTime UserDataSynchronizer::LastSaveDate() {
    return HasInstance() ? Instance().GetLastSaveDate() : Engine::DateTime::MinValue();
}

void UserDataSynchronizer::AddChangeListener(const ChangeListener::Function& callback) {
    State().onUserDataSet += callback;
}
void UserDataSynchronizer::RemoveChangeListener(const ChangeListener::Function& callback) {
    State().onUserDataSet -= callback;
}
void UserDataSynchronizer::AddPersistentChangeListener(const ChangeListener::Function& callback) {
    State().onUserDataSetPersistent += callback;
}
void UserDataSynchronizer::RemovePersistentChangeListener(const ChangeListener::Function& callback) {
    State().onUserDataSetPersistent -= callback;
}
void UserDataSynchronizer::AddNewDataVersionDetectedListener(const VersionListener::Function& callback) {
    // The callback joins the list as well as being called at once, so a later notification reaches
    // it again.
    State().onNewDataVersionDetected += callback;
    CallAtOnce(callback);
}
void UserDataSynchronizer::RemoveNewDataVersionDetectedListener(const VersionListener::Function& callback) {
    State().onNewDataVersionDetected -= callback;
}
void UserDataSynchronizer::AddPersistentNewDataVersionDetectedListener(const VersionListener::Function& callback) {
    State().onNewDataVersionDetectedPersistent += callback;
    CallAtOnce(callback);
}
void UserDataSynchronizer::RemovePersistentNewDataVersionDetectedListener(const VersionListener::Function& callback) {
    State().onNewDataVersionDetectedPersistent -= callback;
}

void UserDataSynchronizer::NotifyUserDataSet(const Entries* map, CloudFetchStatus status) {
    // Each list gets its own copy of the map, so a listener that keeps or changes it touches no other.
    const auto invoke = [map, status](const ChangeListener& listeners) {
        // A null map is passed on as null, so listeners must check the pointer before reading
        // entries.
        if (!map) return ListenerControlExtensions::SafeInvoke(listeners, nullptr, status);
        // The copy lives only for this call: a listener that wants the entries later must copy
        // them, not keep the pointer.
        const Entries copy = *map;
        ListenerControlExtensions::SafeInvoke(listeners, &copy, status);
    };
    invoke(State().onUserDataSet);
    invoke(State().onUserDataSetPersistent);
}

void UserDataSynchronizer::NotifyNewDataVersionDetected() {
    ListenerControlExtensions::SafeInvoke(State().onNewDataVersionDetected);
    ListenerControlExtensions::SafeInvoke(State().onNewDataVersionDetectedPersistent);
}

void UserDataSynchronizer::SetInstanceForTesting(std::shared_ptr<BaseUserDataSynchronizer> instance) {
    State().instance = std::move(instance);
}

void UserDataSynchronizer::ResetForTesting() {
    // Unfollowing goes with clearing the initialised flag below: the next Init subscribes again,
    // and a subscription left in place would be doubled.
    Internal::Unfollow(&Engine::SceneManager::SceneUnloaded,
                       ENGINE_STATIC_CALLBACK(UserDataSynchronizer::OnSceneUnloaded));
    State() = FrontState{};
    BaseUserDataSynchronizer::AfterPutSucceededForTesting = nullptr;
}

// ---- the file store ----

namespace {

// Keys become file names inside the store's folder, so separators and the two dot names are
// refused: "save_1.json" passes, "a/b" and ".." do not. The explicit ASCII ranges keep the result
// independent of the locale.
bool IsPlainFileName(const std::string& key) {
    if (key.empty() || key == "." || key == "..") return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Writes the whole text to a staging file, flushes it and renames it over the target.
bool WriteAtomically(const std::filesystem::path& target, const std::string& data) {
    std::error_code error;
    // The error is not checked here: if the folder is still missing, open fails and reports it.
    std::filesystem::create_directories(target.parent_path(), error);
    // The staging file sits beside the target because a rename replaces a file in one step only
    // within the same file system.
    const std::filesystem::path staging = target.string() + ".tmp";
    const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < data.size()) {
        // write may take fewer bytes than asked: of 10 bytes it may take 4, and the next round
        // sends the other 6. A result of 0 counts as failure, or the loop could run forever.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data is flushed before the rename, so the target name should not come to point at
    // content that has not reached the disk.
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed) return false;
    std::filesystem::rename(staging, target, error);
    return !error;
}

}  // namespace

UserDataSynchronizerFileStore::UserDataSynchronizerFileStore()
    : UserDataSynchronizerFileStore(std::filesystem::path(Tools::NativeData::PersistentDataPath()) / "cloud") {}

UserDataSynchronizerFileStore::UserDataSynchronizerFileStore(std::filesystem::path folder)
    : _folder(std::move(folder)) {}

// Reads the file during the call and queues only the callbacks. A missing file counts as a
// successful read of an empty text; a refused key or a file that cannot be read is a failure.
void UserDataSynchronizerFileStore::Read(const std::string& op, const std::string& key, TextHandler onSuccess,
                                         Handler onEmpty, Handler onFail) {
    bool ok = IsPlainFileName(key);
    std::string text;
    if (ok) {
        std::error_code error;
        const std::filesystem::path path = _folder / key;
        if (std::filesystem::exists(path, error)) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            // A file that did not open leaves the stream failed without end-of-file, so ok becomes
            // false. An empty file marks only the output stream as failed, so it still counts as
            // read.
            ok = static_cast<bool>(in) || in.eof();
            text = content.str();
        }
    }
    // The lambda holds copies and no pointer to the store, so it can run after the store is gone.
    MainThreadDispatcher::Enqueue([op, ok, text, onSuccess, onEmpty, onFail] {
        LogNativeResult(op, "get", ok ? CloudSaveResult::Success : CloudSaveResult::InternalError, "");
        if (!ok) {
            if (onFail) onFail();
        } else if (text.empty() && onEmpty) {
            onEmpty();
        } else if (onSuccess) {
            onSuccess(text);
        }
    });
}

void UserDataSynchronizerFileStore::Write(const std::string& op, const std::string& key, const std::string& data,
                                          Handler onSuccess, Handler onFail) {
    // A refused key stops before the disk is touched. The write is finished when this returns,
    // though its result is reported later.
    const bool ok = IsPlainFileName(key) && WriteAtomically(_folder / key, data);
    MainThreadDispatcher::Enqueue([op, ok, onSuccess, onFail] {
        LogNativeResult(op, "set", ok ? CloudSaveResult::Success : CloudSaveResult::InternalError, "");
        if (ok && onSuccess) onSuccess();
        if (!ok && onFail) onFail();
    });
}

void UserDataSynchronizerFileStore::GetLastCloudUpdateTimestamp(TextHandler onSuccess, Handler onFail) {
    // An empty map is a success: the engine reads it as "no data for this app".
    Read("timestamp", DEVICE_TIMESTAMPS_KEY, onSuccess, [onSuccess] {
        if (onSuccess) onSuccess("");
    }, onFail);
}

void UserDataSynchronizerFileStore::SetLastCloudUpdateTimestamp(const std::string& text, Handler onSuccess,
                                                                Handler onFail) {
    Write("timestamp", DEVICE_TIMESTAMPS_KEY, text, std::move(onSuccess), std::move(onFail));
}

void UserDataSynchronizerFileStore::GetCloudData(TextHandler onSuccess, Handler onEmpty, Handler onFail) {
    Read("data", cloudDataKey, std::move(onSuccess), std::move(onEmpty), std::move(onFail));
}

void UserDataSynchronizerFileStore::SetCloudData(const std::string& data, Handler onSuccess, Handler onFail) {
    Write("data", cloudDataKey, data, std::move(onSuccess), std::move(onFail));
}

// The caller's key shares the folder with the two fixed keys above, so a key equal to one of them
// names the same file.
void UserDataSynchronizerFileStore::GetSpecificCloudData(const std::string& key, TextHandler onSuccess,
                                                         Handler onEmpty, Handler onFail) {
    Read("specific", key, std::move(onSuccess), std::move(onEmpty), std::move(onFail));
}

void UserDataSynchronizerFileStore::SetSpecificCloudData(const std::string& key, const std::string& data,
                                                         Handler onSuccess, Handler onFail) {
    Write("specific", key, data, std::move(onSuccess), std::move(onFail));
}

}  // namespace Kovrin::Tamber::Core
