/*
 * Connects the shared user-id logic to Android's app-set id, cloud save and sign-in check. The
 * cloud and sign-in callbacks look up Instance() when they run instead of holding the object, so
 * an answer that comes after the object has gone is dropped. Completed reads and saves pass
 * through one method each, which turns the status into the base's succeeded or failed step. Two
 * status scales meet here: 0 means signed in for the sign-in check, while 1 means success for the
 * cloud.
 */
#include "Tamber/Android/UserIdentificationAndroid.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Android/NativeServicesAndroid.h"
#include "Tamber/CloudSync/CloudTransport.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Settings/DeveloperData.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

const Engine::TypeRegistrar<UserIdentificationAndroid, ::BaseUserIdentification> androidUserIdType{
    "Kovrin.Tamber.Core.Internal.UserIdentificationAndroid", "Tamber.Android"};

using Tools::AuthStatus;
using Analytics = Kovrin::Tamber::GameData::Analytics;

// The retrieve's answer, posted once more, for the object in place then.
void OnRetrieved(const std::string& data, int status, const std::string&) {
    MainThreadDispatcher::Enqueue([data, status] {
        if (UserIdentificationAndroid* self = UserIdentificationAndroid::Instance()) {
            self->OnCloudRetrieveCompleted(data, status);
        }
    });
}

// Without a DeveloperData instance this is false, so CheckCloudId takes the automatic path.
bool ManualIdentification() {
    const auto developer = DeveloperData::Instance();
    return developer && developer->UserIdentificationManual.Android;
}

}  // namespace

UserIdentificationAndroid::UserIdentificationAndroid() { _instance = this; }

UserIdentificationAndroid::~UserIdentificationAndroid() {
    // The check matters when objects overlap: if A is made, then B, and A is destroyed afterwards,
    // _instance still points to B.
    if (_instance == this) _instance = nullptr;
}

void UserIdentificationAndroid::GetNativeId(const IdCallback& callback) {
    NativeServicesAndroid::GetAppSetId([callback](const std::string& id) {
        // The callback is copied into both lambdas and the object is not used, so the id is
        // delivered even if this object has gone by then.
        MainThreadDispatcher::Enqueue([callback, id] {
            if (callback) callback(id);
        });
    });
}

void UserIdentificationAndroid::CheckCloudId() {
    if (ManualIdentification()) {
        // In manual mode the sign-in state is only asked for here; the cloud is read from
        // ManualAction, and only when the player is signed in already.
        NativeServicesAndroid::AlreadyAuthenticated([](int status) {
            if (UserIdentificationAndroid* self = Instance()) self->ManualAction(status);
        });
        return;
    }
    NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(CloudIdKey, &OnRetrieved, false);
}

void UserIdentificationAndroid::SetCloudId(const std::string& id) {
    NativeServicesAndroid::SaveStringToCloud(CloudIdKey, id, [](int status, const std::string&) {
        MainThreadDispatcher::Enqueue([status] {
            if (UserIdentificationAndroid* self = Instance()) self->OnCloudSaveCompleted(status);
        });
    });
}

void UserIdentificationAndroid::Authenticate(const BoolCallback& callback) {
    // Stored before the request goes out, so the callback is in place whenever the answer comes.
    SetAuthenticationCallback(callback);
    NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(CloudIdKey, &OnRetrieved, true);
}

void UserIdentificationAndroid::SetAuthStatus() {
    NativeServicesAndroid::AlreadyAuthenticated([](int status) {
        if (UserIdentificationAndroid* self = Instance()) {
            self->SetAuth(status == 0 ? AuthStatus::Authenticated : AuthStatus::NotAuthenticated);
        }
    });
}

void UserIdentificationAndroid::ManualAction(int status) {
    if (status == 0) {
        Log::Info(Tag::CLOUD, "User already authenticated");
        NativeServicesAndroid::RetrieveStringFromCloud(CloudIdKey, &OnRetrieved);
        return;
    }
    Log::Info(Tag::CLOUD, "User identification is disabled for Android");
    // Not being signed in ends the check through the same step as a failed read, though no read
    // was made and no analytics event is logged.
    OnCloudRetrieveFailed();
}

void UserIdentificationAndroid::OnCloudRetrieveCompleted(const std::string& value, int status) {
    // The raw status is logged first, so an unknown item shows up as such in analytics although it
    // is handled as a success below.
    Analytics::LogUserIdAttemptEvent(status, "retrieve");
    if (status == 1) {
        OnCloudRetrieveSucceeded(value);
    } else if (status == static_cast<int>(CloudSaveResult::UnknownItem)) {
        // The cloud holds no id yet: the base then writes this install's id, as for an empty one.
        OnCloudRetrieveSucceeded("");
    } else {
        OnCloudRetrieveFailed();
    }
}

void UserIdentificationAndroid::OnCloudSaveCompleted(int status) {
    Analytics::LogUserIdAttemptEvent(status, "save");
    if (status == 1) {
        OnCloudSaveSucceeded();
    } else {
        OnCloudSaveFailed();
    }
}

}  // namespace Kovrin::Tamber::Core::Internal
