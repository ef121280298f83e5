#pragma once
// The check of a service address that comes from outside the build (remote configuration): user data is sent, and
// content downloaded, only over "https://" to a host named in the settings record's AllowedServiceHosts (compared
// without regard to letter case; no user name, no other port than the scheme's unless the host entry names one as
// "host:port"). Plain "http://" is accepted only for the loopback address 127.0.0.1, and only while
// AllowLoopbackHttp is set (tests with a server of their own).
//
//   if (!ServiceUrl::IsAllowed(url)) { /* refuse, report */ }

#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Core {

class ServiceUrl {
public:
    ServiceUrl() = delete;

    // Against the hosts of the "TamberData" record.
    static bool IsAllowed(std::string_view url);
    static bool IsAllowed(std::string_view url, const std::vector<std::string>& allowedHosts);

    static inline bool AllowLoopbackHttp = false;
};

}  // namespace Kovrin::Tamber::Core
