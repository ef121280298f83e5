#pragma once
// The social app-events back-end over the social client (ISocialClient): app events (no sampling, no queue), the
// ad-revenue impression "AdImpression" with its value in US dollars, and the optional login with the stored social id
// ("DUZ.FBID"), logout, profile and friend list.
//
// Each callback a caller hands in (login, logout, profile, friend list) is called under its own guard, so one that
// throws neither stops the rest of the operation nor reaches the social client. The friend list is handed over once:
// complete, when the answer arrives, or empty with the error. Main thread only.

#include <memory>
#include <string>

#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Attribution/AttributionClient.h"

namespace Kovrin::Tamber::Data {

class FacebookSDKManager : public GameData::Internal::BaseFacebookManager {
public:
    explicit FacebookSDKManager(std::shared_ptr<ISocialClient> client);

    void Init() override;
    void LogEvent(const std::string& name) override;
    void LogIAPEvent(const std::string& name, float revenue, const std::string& currency) override;
    void LogAdImpression(float revenue) override;
    void Login(GameData::FacebookLoginFlags flags, LoginCallback callback) override;
    void Login(LoginCallback callback) override { Login(GameData::FacebookLoginFlags::None, std::move(callback)); }
    void Logout(LogoutCallback callback) override;
    void GetUserNameAndPicture(ProfileCallback callback) override;
    void GetFriendList(FriendListCallback callback) override;
    bool IsLoggedIn() override { return _client->IsLoggedIn(); }
    bool IsInitialized() override { return _client->IsInitialized(); }

private:
    void OnInitComplete();
    void OnLoginResult(const ISocialClient::LoginResult& result);

    std::shared_ptr<ISocialClient> _client;
};

}  // namespace Kovrin::Tamber::Data
