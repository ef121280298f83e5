#include "Tamber/UserIdentification/UserIdentification.h"

#include <array>
#include <cstdint>
#include <random>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Settings/ResourceData.h"

using Kovrin::Tamber::Core::Log;
using Kovrin::Tamber::Core::Internal::Tag;
using Kovrin::Tamber::Tools::AuthStatus;
using Kovrin::Tamber::Tools::Internal::ListenerControlExtensions;

namespace Kovrin::Tamber::Tools {

const char* ToString(AuthStatus status) {
    switch (status) {
        case AuthStatus::Unknown: return "Unknown";
        case AuthStatus::Authenticated: return "Authenticated";
        case AuthStatus::NotAuthenticated: return "NotAuthenticated";
    }
    return "Unknown";
}

}  // namespace Kovrin::Tamber::Tools

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

struct FrontState {
    std::shared_ptr<BaseUserIdentification> instance;
    UserIdentification::UserIdListener onUserIdSet;
};

FrontState& State() {
    static FrontState state;
    return state;
}

const Kovrin::Tamber::Core::StaticStateReset resetForTesting{&UserIdentification::ResetForTesting};

const Engine::TypeRegistrar<UserIdentificationPlaceholder, BaseUserIdentification> placeholderType{
    "UserIdentificationPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry baseUserIdentificationService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::BaseUserIdentification,
    Engine::TypeOf<BaseUserIdentification>(), Engine::TypeOf<UserIdentificationPlaceholder>()};

}  // namespace

bool IsValidIdFormat(std::string_view id) {
    // 8-4-4-4-12: 36 characters, dashes at 8, 13, 18 and 23.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !IsHexDigit(id[i])) return false;
    }
    return true;
}

std::string NewUserIdGuid() {
    static thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::array<std::uint8_t, 16> bytes{};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(high >> (8 * i));
        bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(low >> (8 * i));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::string RedactedId(std::string_view id) {
    if (id.size() <= 4) return std::string(id);
    return std::string(id.substr(0, 4)) + "...";
}

// ---- the resolution ----

void BaseUserIdentification::InvokeListeners() { UserIdentification::InvokeUserIdSet(_id, _isVerified); }

void BaseUserIdentification::CheckID() {
    if (Kovrin::Tamber::Core::ResourceData::GetStore() == Kovrin::Tamber::Core::Store::Arcade) return;
    _isRequesting = true;
    _id = GetLocalId();

    if (!_id.empty() && IsLocalVerified()) {
        _isVerified = true;
        Log::Info(Tag::CLOUD, "Invoking UserIDSet with local id");
        InvokeListeners();
        return;
    }

    const std::string shared = GetSharedId();
    if (shared.empty()) {
        if (_id.empty()) {
            GetNativeId(ENGINE_CALLBACK(this, BaseUserIdentification, OnNativeIdRetrieved));
        } else {
            SetSharedId(_id);
            QueueCloudCheck();
        }
        return;
    }
    if (shared != _id) {
        _id = shared;
        SetLocalId(shared);
    }
    if (!IsSharedVerified()) {
        CheckCloudId();
        return;
    }
    Kovrin::Tamber::GameData::Analytics::LogUserIdSetEvent(_id, "shared");
    _isVerified = true;
    SetLocalVerified();
    Log::Info(Tag::CLOUD, "Invoking UserIDSet with shared id");
    InvokeListeners();
}

void BaseUserIdentification::QueueCloudCheck() {
    Kovrin::Tamber::Core::MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.expired()) CheckCloudId();
    });
}

void BaseUserIdentification::OnNativeIdRetrieved(const std::string& id) {
    _id = IsValidIdFormat(id) ? id : NewUserIdGuid();
    Log::Info("Native Id", RedactedId(_id));
    Kovrin::Tamber::GameData::Analytics::LogUserIdSetEvent(_id, "new");
    SetLocalId(_id);
    SetSharedId(_id);
    QueueCloudCheck();
}

void BaseUserIdentification::OnCloudRetrieveSucceeded(const std::string& value) {
    if (!IsValidIdFormat(value)) {
        // No id saved in the cloud yet: this install's id goes there; the save result follows.
        SetCloudId(_id);
        return;
    }
    if (value != _id) {
        _id = value;
        SetLocalId(_id);
        SetSharedId(_id);
        Kovrin::Tamber::GameData::Analytics::LogUserIdSetEvent(_id, "cloud");
    }
    _isVerified = true;
    SetLocalVerified();
    SetSharedVerified();
    Log::Info(Tag::CLOUD, "Invoking UserIDSet with cloud id");
    InvokeListeners();
}

void BaseUserIdentification::OnCloudRetrieveFailed() {
    Log::Info(Tag::CLOUD, "Cloud id retrieve failed");
    InvokeListeners();
}

void BaseUserIdentification::OnCloudSaveSucceeded() {
    _isVerified = true;
    SetLocalVerified();
    SetSharedVerified();
    Log::Info(Tag::CLOUD, "Cloud id save succeeded");
    InvokeListeners();
}

void BaseUserIdentification::OnCloudSaveFailed() {
    Log::Info(Tag::CLOUD, "Cloud id save failed");
    InvokeListeners();
}

void BaseUserIdentification::SetAuth(AuthStatus status) {
    Log::Info("Auth Status", Kovrin::Tamber::Tools::ToString(status));
    _userAuthStatus = status;
}

void BaseUserIdentification::SetAuthenticationCallback(const BoolCallback& callback) {
    // Only this operation's own earlier listener goes: the others (analytics, cloud sync) keep hearing the id.
    if (_authenticationListener) UserIdentification::RemoveUserIDListener(_authenticationListener);
    _authenticationCallback = callback;
    _authenticationListener = Engine::Callback<void(const std::string&, bool)>::Lambda(
        [this](const std::string&, bool verified) {
            const BoolCallback target = _authenticationCallback;
            Kovrin::Tamber::Core::MainThreadDispatcher::Enqueue([target, verified] {
                if (target) target(verified);
            });
        },
        "AuthenticationCallback", this);
    UserIdentification::AddUserIDListener(_authenticationListener);
}

void BaseUserIdentification::OnPauseStateChanged(bool paused) {
    if (paused && Kovrin::Tamber::Core::AppPauseTracker::GetPauseReason() == Kovrin::Tamber::Core::PauseReason::User) {
        SetAuthStatus();
    }
}

void BaseUserIdentification::SetAuthTracker() {
    SetAuthStatus();
    if (_authTrackerSet) return;
    _authTrackerSet = true;
    Kovrin::Tamber::Core::AppPauseTracker::AddPersistentPauseStateChangedListener(
        ENGINE_CALLBACK(this, BaseUserIdentification, OnPauseStateChanged));
}

// ---- placeholder ----

void UserIdentificationPlaceholder::GetNativeId(const IdCallback& callback) {
    if (callback) callback(NewUserIdGuid());
}

void UserIdentificationPlaceholder::Authenticate(const BoolCallback& callback) {
    if (callback) callback(false);
}

// ---- front ----

BaseUserIdentification& UserIdentification::Instance() {
    FrontState& s = State();
    if (!s.instance) {
        s.instance =
            Kovrin::Tamber::Core::Internal::ReflectionHelper::GetServiceInstance<BaseUserIdentification>();
    }
    return *s.instance;
}

void UserIdentification::OnUserIdSetClearRequesting(const std::string&, bool) { Instance().SetIsRequesting(false); }

void UserIdentification::Init() {
    AddUserIDListener(ENGINE_STATIC_CALLBACK(UserIdentification::OnUserIdSetClearRequesting));
    Instance().CheckID();
    Instance().SetAuthTracker();
}

const std::string& UserIdentification::GetID() { return Instance().ID(); }
bool UserIdentification::IsVerified() { return Instance().IsVerified(); }
bool UserIdentification::IsRequesting() { return Instance().IsRequesting(); }
AuthStatus UserIdentification::GetAuthStatus() { return Instance().UserAuthStatus(); }

void UserIdentification::AddUserIDListener(const UserIdListener::Function& callback) { State().onUserIdSet += callback; }
void UserIdentification::RemoveUserIDListener(const UserIdListener::Function& callback) {
    State().onUserIdSet -= callback;
}
void UserIdentification::ResetUserIDListeners() { State().onUserIdSet = {}; }

void UserIdentification::Authenticate(const BaseUserIdentification::BoolCallback& callback) {
    Instance().Authenticate(callback);
}

void UserIdentification::InvokeUserIdSet(const std::string& id, bool verified) {
    ListenerControlExtensions::SafeInvoke(State().onUserIdSet, id, verified);
}

void UserIdentification::SetInstanceForTesting(std::shared_ptr<BaseUserIdentification> instance) {
    State().instance = std::move(instance);
}

void UserIdentification::ResetForTesting() {
    FrontState& s = State();
    if (s.instance) {
        Kovrin::Tamber::Core::AppPauseTracker::RemovePersistentPauseStateChangedListener(
            ENGINE_CALLBACK(s.instance.get(), BaseUserIdentification, OnPauseStateChanged));
    }
    s = FrontState{};
}
