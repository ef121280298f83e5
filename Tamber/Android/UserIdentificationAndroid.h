#pragma once
// The user id's Android back-end: the device's native id is the app-set id (the base makes a new GUID when that is
// not one), the cloud copy of the id lives in the game-services cloud save under "DUZ.KovrinID", and the sign-in
// state comes from the games manager. There is no shared id store on Android (the shared-store slots are empty).
//
// A read that answers "unknown item" (the key was never saved) counts as no id stored, so the base writes this
// install's id; any other failure leaves the id unverified.
//
// Each Java answer is posted to the main thread once more before the base's result operations run, through the
// static Instance (the object made last; cleared when it goes).
//
// Main thread only.

#include <string>

#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Core::Internal {

class UserIdentificationAndroid : public ::BaseUserIdentification {
public:
    static constexpr const char* CloudIdKey = "DUZ.KovrinID";

    UserIdentificationAndroid();
    ~UserIdentificationAndroid() override;

    static UserIdentificationAndroid* Instance() { return _instance; }

    void GetNativeId(const IdCallback& callback) override;
    void SetSharedId(const std::string&) override {}
    std::string GetSharedId() override { return {}; }
    bool IsSharedVerified() override { return false; }
    void SetSharedVerified() override {}
    void CheckCloudId() override;
    void SetCloudId(const std::string& id) override;
    void Authenticate(const BoolCallback& callback) override;
    void SetAuthStatus() override;

    // The answer of the "already signed in" check when manual identification is on.
    void ManualAction(int status);
    void OnCloudRetrieveCompleted(const std::string& value, int status);
    void OnCloudSaveCompleted(int status);

private:
    static inline UserIdentificationAndroid* _instance = nullptr;
};

}  // namespace Kovrin::Tamber::Core::Internal
