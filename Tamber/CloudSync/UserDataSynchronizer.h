#pragma once
// The static front of cloud sync: the start-up phase starts it, the start-up hold asks whether it is still
// requesting, re-engagement listens for applied cloud data, the support mail reads the last save date. It owns the
// one engine (made through the platform service locator: the platform implementation, else the placeholder) and the
// four listener lists the engine notifies: change listeners told (changed entries or none, status) — scene-scoped
// ones, emptied at every scene unload, then persistent ones — and new-data-version listeners (both kept for the
// run). A list holds a callback as often as it was added; removal takes one occurrence out.
//
// Where no platform provides cloud save (the Linux product) UserDataSynchronizerPlaceholder answers: the start-up
// request ends at once, nothing is fetched or uploaded. UserDataSynchronizerFileStore is a platform implementation
// over files (tests, a desktop build that wants sync).
//
//   UserDataSynchronizer::AddPersistentChangeListener(ENGINE_STATIC_CALLBACK(Feature::OnCloudData));

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Tamber/CloudSync/BaseUserDataSynchronizer.h"
#include "Tamber/Core/Listener.h"

namespace Engine {
struct Scene;
}

namespace Kovrin::Tamber::Core {

class UserDataSynchronizer {
public:
    // The entries a notification carries, by entry key; none (a null pointer) after a failure.
    using Entries = Tools::JsonMap;
    using ChangeListener = Tools::Listener<const Entries*, CloudFetchStatus>;
    using VersionListener = Tools::Listener<>;

    UserDataSynchronizer() = delete;

    // Early start-up step: LockUserData as a start-up-hold listener, then the engine's start.
    static void Init();
    static bool IsActive();
    static bool IsRequesting();
    static bool IsSending();
    static void FetchUserData(const std::function<void(CloudFetchStatus)>& callback);
    static void SyncUserData(bool forced);
    static void DeleteUserData(const std::function<void(bool)>& callback);
    static void LockUserData();
    static void FetchSpecificCloudData(const std::string& key, BaseUserDataSynchronizer::TextHandler onSuccess,
                                       BaseUserDataSynchronizer::Handler onEmpty,
                                       BaseUserDataSynchronizer::Handler onFail);
    static void DeleteSpecificCloudData(const std::string& key, BaseUserDataSynchronizer::Handler onSuccess,
                                        BaseUserDataSynchronizer::Handler onFail);
    static Engine::DateTime GetLastSaveDate();
    // The same, or the minimum date when no engine exists.
    static Engine::DateTime LastSaveDate();

    static void AddChangeListener(const ChangeListener::Function& callback);
    static void RemoveChangeListener(const ChangeListener::Function& callback);
    static void AddPersistentChangeListener(const ChangeListener::Function& callback);
    static void RemovePersistentChangeListener(const ChangeListener::Function& callback);
    // Adding also calls the callback at once (guarded) when a newer cloud data version is already known.
    static void AddNewDataVersionDetectedListener(const VersionListener::Function& callback);
    static void RemoveNewDataVersionDetectedListener(const VersionListener::Function& callback);
    static void AddPersistentNewDataVersionDetectedListener(const VersionListener::Function& callback);
    static void RemovePersistentNewDataVersionDetectedListener(const VersionListener::Function& callback);

    static BaseUserDataSynchronizer& Instance();
    static bool HasInstance();
    // The engine's notifications: scene-scoped then persistent listeners, each guarded.
    static void NotifyUserDataSet(const Entries* map, CloudFetchStatus status);
    static void NotifyNewDataVersionDetected();

    static void SetInstanceForTesting(std::shared_ptr<BaseUserDataSynchronizer> instance);
    static void ResetForTesting();

private:
    static void OnSceneUnloaded(const Engine::Scene& scene);
    static void OnHoldCompleted();
};

class UserDataSynchronizerPlaceholder : public BaseUserDataSynchronizer {
protected:
    void GetLastCloudUpdateTimestamp(TextHandler, Handler) override { SetRequesting(false); }
    void SetLastCloudUpdateTimestamp(const std::string&, Handler, Handler) override {}
    void GetCloudData(TextHandler, Handler, Handler) override { SetRequesting(false); }
    void SetCloudData(const std::string&, Handler, Handler) override {}
    void GetSpecificCloudData(const std::string&, TextHandler, Handler, Handler) override {}
    void SetSpecificCloudData(const std::string&, const std::string&, Handler, Handler) override {}
};

// The six platform operations over files in one folder (by default "cloud" in the app's persistent-data
// directory), one file per key, each written whole to a staging file, flushed and renamed over the old one. Two
// stores on one folder act as two devices sharing a cloud account. Keys that are not plain file names (letters,
// digits, '.', '-', '_') fail. Every outcome reaches its handler through the main-thread queue, in a later frame,
// and is passed to LogNativeResult.
class UserDataSynchronizerFileStore : public BaseUserDataSynchronizer {
public:
    UserDataSynchronizerFileStore();
    explicit UserDataSynchronizerFileStore(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return _folder; }

protected:
    void GetLastCloudUpdateTimestamp(TextHandler onSuccess, Handler onFail) override;
    void SetLastCloudUpdateTimestamp(const std::string& text, Handler onSuccess, Handler onFail) override;
    void GetCloudData(TextHandler onSuccess, Handler onEmpty, Handler onFail) override;
    void SetCloudData(const std::string& data, Handler onSuccess, Handler onFail) override;
    void GetSpecificCloudData(const std::string& key, TextHandler onSuccess, Handler onEmpty, Handler onFail) override;
    void SetSpecificCloudData(const std::string& key, const std::string& data, Handler onSuccess,
                              Handler onFail) override;

private:
    void Read(const std::string& op, const std::string& key, TextHandler onSuccess, Handler onEmpty, Handler onFail);
    void Write(const std::string& op, const std::string& key, const std::string& data, Handler onSuccess,
               Handler onFail);
    std::filesystem::path _folder;
};

}  // namespace Kovrin::Tamber::Core
