#pragma once
// The installation's user id: a GUID text that follows the player across reinstalls and devices. The cloud user-data
// service keeps the player's data under it, analytics uses it as the user id.
//
// UserIdentification is the static front; the work is done by one BaseUserIdentification made through the platform
// service locator on first use. The id is looked for in this order: the local preference "DUZ.KovrinID", a shared
// store (one the platform may share between the maker's apps), the platform's cloud save, and finally the platform's
// own id or a new lower-case GUID. An id counts as verified once it has been found in, or written to, the cloud; the
// verification is remembered in "DUZ.KovrinIDVerified" (1). The user-id listeners learn (id, verified); cloud sync
// waits for a verified id, the start-up hold while IsRequesting() holds.
//
// Where no platform cloud exists (the Linux product) UserIdentificationPlaceholder answers: a new GUID is stored on
// the device, nothing is ever verified and the listeners are never called.
//
// Log lines show only the first four characters of an id (RedactedId). Main thread only: platform implementations
// hand their results back through the main-thread queue before they call the base's result operations.
//
//   UserIdentification::AddUserIDListener(ENGINE_STATIC_CALLBACK(Sync::OnUserIdSet));
//   UserIdentification::Init();                     // early start-up step

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Tools {

// The player's sign-in state with the platform's game services.
enum class AuthStatus : int { Unknown = 0, Authenticated = 1, NotAuthenticated = -1 };
const char* ToString(AuthStatus status);

}  // namespace Kovrin::Tamber::Tools

// The id format: longer than 20 characters and 8-4-4-4-12 hexadecimal digits, letter case ignored.
bool IsValidIdFormat(std::string_view id);
// A new random GUID in lower case, in the form above.
std::string NewUserIdGuid();
// The first four characters of an id followed by "..." (the whole text when it is that short): the form in log lines.
std::string RedactedId(std::string_view id);

class BaseUserIdentification {
public:
    using BoolCallback = Engine::Callback<void(bool)>;
    using IdCallback = Engine::Callback<void(const std::string&)>;

    static constexpr const char* USER_ID_KEY = "DUZ.KovrinID";
    static constexpr const char* VERIFICATION_STATUS_KEY = "DUZ.KovrinIDVerified";

    BaseUserIdentification() = default;
    virtual ~BaseUserIdentification() = default;
    BaseUserIdentification(const BaseUserIdentification&) = delete;
    BaseUserIdentification& operator=(const BaseUserIdentification&) = delete;

    const std::string& ID() const { return _id; }
    bool IsVerified() const { return _isVerified; }
    bool IsRequesting() const { return _isRequesting; }
    Kovrin::Tamber::Tools::AuthStatus UserAuthStatus() const { return _userAuthStatus; }

    // Local store (bodies here; a platform may replace them). Every virtual member is inline or abstract; this module
    // enters the type into the platform service locator's table beneath it (PlatformServiceEntry).
    virtual std::string GetLocalId() { return Engine::PlayerPrefs::GetString(USER_ID_KEY, ""); }
    virtual void SetLocalId(const std::string& id) {
        Engine::PlayerPrefs::SetString(USER_ID_KEY, id);
        Engine::PlayerPrefs::Save();
    }
    virtual bool IsLocalVerified() { return Engine::PlayerPrefs::GetInt(VERIFICATION_STATUS_KEY, 0) == 1; }
    virtual void SetLocalVerified() {
        SetAuth(Kovrin::Tamber::Tools::AuthStatus::Authenticated);
        Engine::PlayerPrefs::SetInt(VERIFICATION_STATUS_KEY, 1);
        Engine::PlayerPrefs::Save();
    }
    // Platform operations.
    // Passes the platform's own device or app id to the callback on the main thread.
    virtual void GetNativeId(const IdCallback& callback) = 0;
    virtual void SetSharedId(const std::string& id) = 0;
    // Empty when the shared store holds none.
    virtual std::string GetSharedId() = 0;
    virtual bool IsSharedVerified() = 0;
    virtual void SetSharedVerified() = 0;
    // Reads the id from the platform cloud; reports through OnCloudRetrieveSucceeded / OnCloudRetrieveFailed.
    virtual void CheckCloudId() = 0;
    // Writes the id to the platform cloud; reports through OnCloudSaveSucceeded / OnCloudSaveFailed.
    virtual void SetCloudId(const std::string& id) = 0;
    // Signs in with the game services and reports the verification result.
    virtual void Authenticate(const BoolCallback& callback) = 0;
    // Finds the current sign-in state and stores it with SetAuth.
    virtual void SetAuthStatus() = 0;

    // The resolution: local, then shared, then cloud, then the native id or a new GUID.
    void CheckID();
    void OnNativeIdRetrieved(const std::string& id);
    // Cloud results, on the main thread.
    void OnCloudRetrieveSucceeded(const std::string& value);
    void OnCloudRetrieveFailed();
    void OnCloudSaveSucceeded();
    void OnCloudSaveFailed();

    void SetIsRequesting(bool value) { _isRequesting = value; }
    void SetAuth(Kovrin::Tamber::Tools::AuthStatus status);
    // Adds a user-id listener that hands the verified flag to `callback` through the main-thread queue, in place of
    // the one an earlier call added (other listeners stay).
    void SetAuthenticationCallback(const BoolCallback& callback);
    // SetAuthStatus now and again at every pause the user makes.
    void SetAuthTracker();

    // The sign-in tracker's pause listener.
    void OnPauseStateChanged(bool paused);

private:
    void InvokeListeners();

    std::string _id;
    bool _isVerified = false;
    bool _isRequesting = false;
    Kovrin::Tamber::Tools::AuthStatus _userAuthStatus = Kovrin::Tamber::Tools::AuthStatus::Unknown;
    // The listener the last SetAuthenticationCallback added, and the callback it forwards to.
    Engine::Callback<void(const std::string&, bool)> _authenticationListener;
    BoolCallback _authenticationCallback;
    bool _authTrackerSet = false;
    // Expires with this object, so a step queued for the main thread is skipped once the object is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

protected:
    // Queues the cloud check of the id for the main thread; it does nothing if this object has gone by then.
    void QueueCloudCheck();
};

// The answers where no platform provides identification: a new GUID for the native id, the local store for the
// shared one, no cloud (the request simply ends).
class UserIdentificationPlaceholder : public BaseUserIdentification {
public:
    void GetNativeId(const IdCallback& callback) override;
    void SetSharedId(const std::string& id) override { SetLocalId(id); }
    std::string GetSharedId() override { return GetLocalId(); }
    bool IsSharedVerified() override { return false; }
    void SetSharedVerified() override { SetLocalVerified(); }
    void CheckCloudId() override { SetIsRequesting(false); }
    void SetCloudId(const std::string&) override { SetIsRequesting(false); }
    void Authenticate(const BoolCallback& callback) override;
    void SetAuthStatus() override { SetAuth(Kovrin::Tamber::Tools::AuthStatus::NotAuthenticated); }
};

class UserIdentification {
public:
    using UserIdListener = Kovrin::Tamber::Tools::Listener<const std::string&, bool>;

    UserIdentification() = delete;

    // Early start-up step: its own listener (clears IsRequesting whenever the listeners are called), then CheckID and
    // the sign-in tracker on the back-end.
    static void Init();
    static const std::string& GetID();
    static bool IsVerified();
    static bool IsRequesting();
    static Kovrin::Tamber::Tools::AuthStatus GetAuthStatus();
    static void AddUserIDListener(const UserIdListener::Function& callback);
    static void RemoveUserIDListener(const UserIdListener::Function& callback);
    static void ResetUserIDListeners();
    static void Authenticate(const BaseUserIdentification::BoolCallback& callback);

    // The back-end, made on first use.
    static BaseUserIdentification& Instance();
    // Calls every user-id listener, each guarded, with (id, verified).
    static void InvokeUserIdSet(const std::string& id, bool verified);

    // Tests: put a back-end in place (null: the next use makes one through the locator).
    static void SetInstanceForTesting(std::shared_ptr<BaseUserIdentification> instance);
    static void ResetForTesting();

private:
    static void OnUserIdSetClearRequesting(const std::string& id, bool verified);
};
