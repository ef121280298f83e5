#pragma once
// Cloud-sync and user-identification tests on a fresh, booted engine (the start-up test's engine: manual clock,
// engine-log capture at the Info level, every static service reset before and after), with analytics events
// recorded. IdentityFake is a platform back-end of the user id whose shared store and cloud answers a test scripts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/UserIdentification/UserIdentification.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace CloudTesting {

namespace Sdk = Kovrin::Tamber::Core;
using Engine::PlayerPrefs;
using Kovrin::Tamber::Tools::JsonMap;
using Kovrin::Tamber::Tools::JsonObject;

class IdentityFake : public BaseUserIdentification {
public:
    // What the cloud answers: a stored value ("" = nothing stored), or a failure when none.
    std::optional<std::string> cloudValue = std::string();
    bool cloudSaveSucceeds = true;
    std::string nativeId;
    std::string shared;
    bool sharedVerified = false;
    int cloudReads = 0;
    std::vector<std::string> cloudWrites;

    void GetNativeId(const IdCallback& callback) override { callback(nativeId); }
    void SetSharedId(const std::string& id) override { shared = id; }
    std::string GetSharedId() override { return shared; }
    bool IsSharedVerified() override { return sharedVerified; }
    void SetSharedVerified() override { sharedVerified = true; }
    void CheckCloudId() override {
        ++cloudReads;
        if (cloudValue) {
            OnCloudRetrieveSucceeded(*cloudValue);
        } else {
            OnCloudRetrieveFailed();
        }
    }
    void SetCloudId(const std::string& id) override {
        cloudWrites.push_back(id);
        if (cloudSaveSucceeds) {
            cloudValue = id;
            OnCloudSaveSucceeded();
        } else {
            OnCloudSaveFailed();
        }
    }
    void Authenticate(const BoolCallback& callback) override { SetAuthenticationCallback(callback); }
    void SetAuthStatus() override { SetAuth(Kovrin::Tamber::Tools::AuthStatus::Authenticated); }
};

class CloudTest : public StartupTesting::StartupTest {
protected:
    CloudTest() {
        Sdk::MainThreadDispatcher::Init();
        Sdk::PersistentData::Init();
        Sdk::PersistentData::DeleteAll();
    }
    ~CloudTest() override {
        Sdk::PersistentData::DeleteAll();
        Sdk::PersistentData::WaitForSaves();
    }

    // Lets the main-thread queue run.
    void Frames(int n = 2) { driver.Step(n); }

    StartupTesting::EventRecorder recorded;
};

}  // namespace CloudTesting
