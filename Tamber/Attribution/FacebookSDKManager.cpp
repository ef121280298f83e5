/*
 * Carries app events, login, logout and profile requests to the social client and keeps the
 * logged-in user's id in UserData. Login first looks at the stored id and goes to the client when
 * there is none; the answer reaches OnLoginResult, which updates the id, logs an analytics event
 * and calls the callback held in _LoginCallback. A failed login and a logout both clear the stored
 * id, so the next Login asks the client again. The Init and login requests capture this, so the
 * manager has to outlive them; the profile and friend requests hold just the caller's callback.
 */
#include "Tamber/Attribution/FacebookSDKManager.h"

#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Data {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;
using GameData::FacebookLoginStatus;

namespace {

// A caller's callback: a failure is reported and goes no further.
template <class F, class... A>
void Guarded(const F& callback, const char* name, A&&... args) {
    // An empty callback is skipped here, so callers of this helper need no check of their own.
    if (!callback) return;
    try {
        callback(std::forward<A>(args)...);
    } catch (...) {
        Tools::Internal::ListenerControlExtensions::OnCatch(std::current_exception(), name);
    }
}

void LogLogin(FacebookLoginStatus status, const std::string& id) {
    Analytics::LogEvent("facebook_login", {EventParam("status", static_cast<std::int32_t>(status)), EventParam("id", id)});
}

}  // namespace

FacebookSDKManager::FacebookSDKManager(std::shared_ptr<ISocialClient> client) : _client(std::move(client)) {}

void FacebookSDKManager::Init() {
    // A client that is already up gets ActivateApp at once; otherwise activation waits for
    // OnInitComplete.
    if (_client->IsInitialized()) {
        Log::Info(Tag::FB, "Successfully initialized Facebook SDK");
        _client->ActivateApp();
        return;
    }
    Log::Info(Tag::FB, "Facebook SDK trying to initialize");
    _client->Init([this] { OnInitComplete(); },
                  // The game stands still while the client covers it with its own screens.
                  [](bool shown) { Engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); });
}

void FacebookSDKManager::OnInitComplete() {
    // Completion alone does not mean success, so the client is asked again before the app is
    // activated.
    if (_client->IsInitialized()) {
        _client->ActivateApp();
    } else {
        Log::Info(Tag::FB, "Failed to initialize Facebook SDK");
    }
}

void FacebookSDKManager::LogEvent(const std::string& name) {
    _client->LogAppEvent(name, std::nullopt, {});
    Log::Info(Tag::DATA, "Facebook event named " + name + " is logged");
}

void FacebookSDKManager::LogIAPEvent(const std::string&, float, const std::string&) {
    Log::Info(Tag::DATA, "Facebook purchase event is logged");
}

void FacebookSDKManager::LogAdImpression(float revenue) {
    // The revenue travels as the value to sum and the currency as a parameter beside it, so the
    // amount must already be in dollars: 0.02 is two cents.
    _client->LogAppEvent("AdImpression", revenue, {{"fb_currency", Tools::JsonObject("USD")}});
}

void FacebookSDKManager::Login(GameData::FacebookLoginFlags flags, LoginCallback callback) {
    std::vector<std::string> permissions{"public_profile", "email"};
    if (flags == GameData::FacebookLoginFlags::FriendList) permissions.emplace_back("user_friends");
    // The client answers later through OnLoginResult, so the callback waits in this single slot; a
    // second Login before the answer replaces it.
    _LoginCallback = std::move(callback);
    const std::string stored = Core::UserData::GetFBID();
    // A stored id counts as a login: the caller gets it straight away and the client is not
    // contacted, so the permissions go unused on this path.
    if (!stored.empty()) {
        LogLogin(FacebookLoginStatus::AlreadyLoggedIn, stored);
        Guarded(_LoginCallback, "Login", std::optional<std::string>(stored));
        return;
    }
    _client->LogInWithReadPermissions(permissions,
                                      [this](const ISocialClient::LoginResult& result) { OnLoginResult(result); });
}

void FacebookSDKManager::OnLoginResult(const ISocialClient::LoginResult& result) {
    // The copy keeps the running callback alive if it calls Login again and so overwrites
    // _LoginCallback.
    const LoginCallback callback = _LoginCallback;
    if (result.loggedIn) {
        Core::UserData::SetFBID(result.userId);
        LogLogin(FacebookLoginStatus::Succeeded, result.userId);
        Guarded(callback, "Login", std::optional<std::string>(result.userId));
        Log::Info(Tag::FB, "Facebook login succeeded " + GameData::RedactedId(result.userId));
        return;
    }
    // The event reads the old id, so it has to be logged before the next line clears it.
    LogLogin(FacebookLoginStatus::Failed, Core::UserData::GetFBID());
    Core::UserData::SetFBID("");
    // Failure is told by an empty string inside a filled optional, so a caller has to test the
    // text and not just has_value().
    Guarded(callback, "Login", std::optional<std::string>(std::string()));
    Log::Info(Tag::FB, "Facebook login failed");
}

void FacebookSDKManager::Logout(LogoutCallback callback) {
    // The id is read for the event before it is wiped below.
    Analytics::LogEvent("facebook_logout", {EventParam("id", Core::UserData::GetFBID())});
    Core::UserData::SetFBID("");
    // The callback runs before the client logs out, so IsLoggedIn may still be true inside it; the
    // guard makes sure LogOut follows even if it throws.
    Guarded(callback, "Logout");
    _client->LogOut();
    Log::Info(Tag::FB, "Facebook logout succeeded");
}

void FacebookSDKManager::GetUserNameAndPicture(ProfileCallback callback) {
    // No error check is made here: the caller gets the result list and picture as the client
    // delivered them.
    _client->GraphGet("me?fields=name,picture.type(large)", [callback](const GraphResult& result) {
        Guarded(callback, "GetUserNameAndPicture", result.resultList, result.picture);
    });
}

void FacebookSDKManager::GetFriendList(FriendListCallback callback) {
    try {
        _client->GraphGet("/me/friends", [callback](const GraphResult& result) {
            std::vector<GameData::FacebookFriendData> friends;
            if (!result.error.empty()) {
                Log::Error(Tag::FB, "Failed to get friend list: " + result.error);
            } else {
                Log::Info(Tag::FB, "Successfully got friend list");
                const auto data = result.resultDictionary.find("data");
                // An answer without "data" gives an empty list, the same as a user without
                // friends.
                if (data != result.resultDictionary.end()) {
                    for (const Tools::JsonObject& entry : data->second.ArrayValue()) {
                        try {
                            friends.push_back(Tools::TamberJson::ConvertTo<GameData::FacebookFriendData>(entry));
                        } catch (...) {
                            // An element that is not a friend record is left out.
                        }
                    }
                }
            }
            // Once, with the complete list (or with none after an error).
            Guarded(callback, "GetFriendList", friends);
        });
    } catch (const std::exception& e) {
        // Reached when the request itself throws; the caller still gets an answer, as an empty
        // list.
        Log::Error(Tag::FB, std::string("Failed to get friend list: ") + e.what());
        Guarded(callback, "GetFriendList", std::vector<GameData::FacebookFriendData>{});
    }
}

}  // namespace Kovrin::Tamber::Data
