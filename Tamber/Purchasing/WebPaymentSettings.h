#pragma once
// The web-payment shop's settings: the service's base address, the shop id and its secret key, and the address the
// payment page sends the player back to. They are read from the settings record "WebPaymentSettings", a file that is
// never committed (resources/local/WebPaymentSettings.json, listed in .gitignore) and kept for the run:
//
//   {"BaseAddress": "https://...", "ShopId": "...", "SecretKey": "...", "ReturnUrl": "lexaline://payment_return"}
//
// Without the file, with an empty shop id or key, or with an address that is not https, web payments are never
// chosen. None of these values is ever written to a log. Tests register a record of their own with a dummy key
// (SetInstance).

#include <string>

#include "Tamber/Settings/SettingsValues.h"

namespace Kovrin::Tamber::IAP {

class WebPaymentSettings : public Core::SettingsRecord<WebPaymentSettings> {
public:
    static constexpr const char* ResourceName = "WebPaymentSettings";
    static constexpr const char* DefaultReturnUrl = "lexaline://payment_return";

    std::string BaseAddress;
    std::string ShopId;
    std::string SecretKey;
    std::string ReturnUrl = DefaultReturnUrl;

    template <class V>
    void VisitFields(V& v) {
        v("BaseAddress", BaseAddress);
        v("ShopId", ShopId);
        v("SecretKey", SecretKey);
        v("ReturnUrl", ReturnUrl);
    }

    // A record is there and names an allowed address, a shop id and a key.
    static bool IsComplete();
    // The key travels in every request, so the address must be "https://" (or the loopback "http://127.0.0.1:" while
    // ServiceUrl::AllowLoopbackHttp is set, for tests with a server of their own).
    static bool IsAllowedBase(const std::string& url);
};

}  // namespace Kovrin::Tamber::IAP
