#pragma once
// A consent-services test on the start-up test's engine (scenes "A" (the launch scene, build index 0) and "B",
// manual clock, log capture, analytics recorder), online, with settings records in place, the SDK canvas template
// registered, and the device's TC string read from the preferences key "IABTCF_TCString" as the platform does.
// Also the scriptable consent-platform client and the TC-string generator the tests drive.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Crypto/Base64.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Privacy/ConsentPlatform.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/Privacy/PrivacyNoticeManager.h"
#include "Tamber/Privacy/TCFManager.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Tools/NativeData.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace PrivacyTesting {

using namespace Kovrin::Tamber::Privacy;

constexpr const char* TCStringKey = "IABTCF_TCString";

// A TC string whose core segment holds version 2, the given creation and last-update times (deciseconds since
// 1970) and CMP id, in `bytes` bytes, written as base64url without padding.
inline std::string MakeTCString(std::int64_t lastUpdatedDeciseconds, int cmpId, std::size_t bytes = 30) {
    std::vector<bool> bits(bytes * 8, false);
    auto put = [&bits](std::size_t start, int length, std::uint64_t value) {
        for (int i = 0; i < length; ++i) {
            const std::size_t at = start + static_cast<std::size_t>(i);
            if (at < bits.size()) bits[at] = ((value >> (length - 1 - i)) & 1u) != 0;
        }
    };
    put(0, 6, 2);
    put(6, 36, static_cast<std::uint64_t>(lastUpdatedDeciseconds));
    put(42, 36, static_cast<std::uint64_t>(lastUpdatedDeciseconds));
    put(78, 12, static_cast<std::uint64_t>(cmpId));
    std::vector<std::uint8_t> data(bytes, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i]) data[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
    }
    std::string text = Kovrin::Tamber::Tools::Base64::Encode(data);
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

// Deciseconds since 1970 of the trusted clock's UTC now minus `days` whole days (rounded down, so the difference is
// at least `days` days).
inline std::int64_t DaysAgo(int days) {
    const Engine::DateTime now = Kovrin::Tamber::Tools::DateTimeAPI::UtcNow();
    const std::int64_t ds = (now.Ticks() - Engine::DateTime::UnixEpochTicks) / (100 * Engine::TimeSpan::TicksPerMillisecond);
    return ds - static_cast<std::int64_t>(days) * 864000;
}

// The consent form of the fake platform: shown forms wait until the test closes them.
class FakeForm : public IConsentForm {
public:
    void Show(ErrorCallback dismissed) override {
        ++shown;
        pending = std::move(dismissed);
    }
    int shown = 0;
    ErrorCallback pending;
};

// A consent-platform client whose answers the test scripts. A "silent" client keeps the update's completion until
// Answer() is called.
class FakeClient : public IConsentPlatformClient {
public:
    void RequestConsentInfoUpdate(ErrorCallback done) override {
        ++updates;
        pendingUpdate = std::move(done);
        if (!silent) Answer();
    }
    void LoadConsentForm(FormCallback done) override {
        if (loadError) {
            done(nullptr, FormError{*loadError});
        } else {
            done(nullForm ? nullptr : form, std::nullopt);
        }
    }
    ConsentInformationStatus GetConsentStatus() override { return status; }
    void ShowPrivacyOptionsForm(ErrorCallback dismissed) override {
        ++optionsShown;
        form->pending = std::move(dismissed);
    }

    void Answer() {
        if (ErrorCallback done = std::move(pendingUpdate)) done(updateError);
    }
    // Closes the open form as the user would, storing `tcString` first when given.
    void Close(const std::optional<std::string>& tcString = std::nullopt,
               const std::optional<std::string>& error = std::nullopt) {
        if (tcString) Engine::PlayerPrefs::SetString(TCStringKey, *tcString);
        ErrorCallback dismissed = std::move(form->pending);
        ASSERT_TRUE(dismissed) << "no form is open";
        dismissed(error ? std::optional<FormError>(FormError{*error}) : std::nullopt);
    }

    ConsentInformationStatus status = ConsentInformationStatus::Required;
    bool silent = false;
    bool nullForm = false;
    std::optional<FormError> updateError;
    std::optional<std::string> loadError;
    std::shared_ptr<FakeForm> form = std::make_shared<FakeForm>();
    ErrorCallback pendingUpdate;
    int updates = 0;
    int optionsShown = 0;
};

// The device data of the platform: the TC string from the preferences.
class PrefsNativeData : public Kovrin::Tamber::Tools::Internal::NativeDataPlaceholder {
public:
    std::string GetTCString() override { return Engine::PlayerPrefs::GetString(TCStringKey, ""); }
};

class PrivacyTest : public StartupTesting::StartupTest {
protected:
    PrivacyTest() { SetUpServices(); }

    // The services as a new process finds them (the preferences stay), set up as above.
    void RestartServices() {
        StartupTesting::ResetStartupServices();
        ConsentPlatform::InstallClient(nullptr);
        SetUpServices();
    }

    void SetUpServices() {
        using namespace Kovrin::Tamber::Core;
        SetOnline(true);
        AppPauseTracker::Init();
        MainThreadDispatcher::Init();
        ResourceData::SetInstance(std::make_shared<ResourceData>());
        ResourceData::Require().Canvas = TemplateRef{UIElements::CanvasTemplateName};
        TamberData::SetInstance(std::make_shared<TamberData>());
        DeveloperData::SetInstance(std::make_shared<DeveloperData>());
        UIElements::RegisterBuiltInTemplates();
        Kovrin::Tamber::Tools::NativeData::SetInstanceForTesting(std::make_shared<PrefsNativeData>());
        PrivacyManager::UrlOpener = [this](const std::string& url) { openedUrls.push_back(url); };
        TCFManager::DeviceUniqueIdentifier = [] { return std::string("device-1"); };
    }
    ~PrivacyTest() override {
        ConsentPlatform::InstallClient(nullptr);
        Kovrin::Tamber::Tools::NativeData::ResetForTesting();
        Kovrin::Tamber::Core::ResourceData::SetInstance(nullptr);
        Kovrin::Tamber::Core::TamberData::SetInstance(nullptr);
        Kovrin::Tamber::Core::DeveloperData::SetInstance(nullptr);
    }

    void SetOnline(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
        Kovrin::Tamber::Core::ConnectionListener::Init();
    }

    // A fresh stored location (this run's answer, so lookups answer at once).
    void StoreLocation(const std::string& country, const std::string& region) {
        using Kovrin::Tamber::Tools::GeoLocation;
        Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_KEY, country);
        Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_REGION_KEY, region);
        Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_REFRESH_KEY,
                                       std::to_string(Engine::Time::LocalNow().ToBinary()));
    }

    // Installs the fake platform client (the platform-backed CMP is then chosen).
    FakeClient& InstallClient() {
        auto client = std::make_shared<FakeClient>();
        fake = client;
        ConsentPlatform::InstallClient([client] { return client; });
        return *client;
    }

    std::shared_ptr<FakeClient> fake;
    StartupTesting::EventRecorder events;
    std::vector<std::string> openedUrls;
};

}  // namespace PrivacyTesting
