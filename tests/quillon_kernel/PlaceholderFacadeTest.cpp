/*
 * Checks the facades in a program where no usable wrapper is registered: reads give fixed
 * defaults, log calls leave no text in the engine log, and a hold callback runs at once. The one
 * type registered here is a bottom-area class without the wrapper interface, so calls through that
 * facade throw while the others keep their placeholders. Tests that depend on the build kind
 * switch a process-wide flag through a scope guard, which puts the old value back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Quillon/Tamber/Analytics.h"
#include "Quillon/Tamber/BottomArea.h"
#include "Quillon/Tamber/Initializer.h"
#include "Quillon/Tamber/Log.h"
#include "Quillon/Tamber/NativeData.h"
#include "Quillon/Tamber/SuperUser.h"

namespace Kovrin::Quillon::Tamber {
// Registered under the bottom-area wrapper's name but not implementing its interface.
class BottomAreaWrapper {
public:
    float RelativeSafeHeight() { return 1.0f; }
};
}  // namespace Kovrin::Quillon::Tamber

namespace {
using namespace Kovrin::Quillon::Tamber;

// Constructed with the other globals, so the wrong registration holds for the tests here and none
// of them can see BottomArea's placeholder through the facade.
const Engine::TypeRegistrar<BottomAreaWrapper> regWrong{"Kovrin.Quillon.Tamber.BottomAreaWrapper", "Quillon.Tamber"};

// The old flag is saved in the initializer list, before the body overwrites it. The destructor
// restores it even when an exception leaves the scope.
struct DevBuild {
    explicit DevBuild(bool on) : saved(Engine::BuildInfo::Current().isDevelopmentBuild) {
        Engine::BuildInfo::Current().isDevelopmentBuild = on;
    }
    ~DevBuild() { Engine::BuildInfo::Current().isDevelopmentBuild = saved; }
    bool saved;
};

struct Hold {
    int calls = 0;
    void Done() { ++calls; }
    void Fail() { throw std::runtime_error("hold listener failed"); }
};

TEST(PlaceholderFacades, GiveTheirFixedDefaults) {
    EXPECT_FALSE(SuperUser::IsActive());
    int adminCalls = 0;
    // Adding this listener must not run it, unlike the hold callback further down.
    SuperUser::AddAdminActivatedListener(Engine::Callback<void()>::Lambda([&] { ++adminCalls; }));
    EXPECT_EQ(adminCalls, 0);
    EXPECT_EQ(NativeData::VersionCode(), "0.0.1");
    EXPECT_EQ(NativeData::StoreURL(), "");
    EXPECT_EQ(NativeData::SafeArea(), Engine::Rect{});
    EXPECT_EQ(NativeData::ScreenSize(), Engine::Vector2Int{});
    EXPECT_FALSE(NativeData::IsTablet());
    EXPECT_FALSE(NativeData::IsDarkModeOn());
    EXPECT_EQ(NativeData::FontSize(), 0);
    EXPECT_EQ(NativeData::PrefsCount(), 0);
    EXPECT_EQ(NativeData::CacheSize(), 0.0f);
    // This program's bottom-area wrapper is of the wrong kind (below), so its placeholder is read directly.
    EXPECT_EQ(BottomAreaPlaceholder().RelativeSafeHeight(), 0.0f);
    EXPECT_NO_THROW(::Quillon::Runtime::WrappedTamber::GameData::Analytics::LogException(
        std::make_exception_ptr(std::runtime_error("dropped"))));
}

TEST(PlaceholderFacades, LogPlaceholderWritesNothing) {
    Engine::LogCapture capture;
    Log::Error("CTX", "broken line");
    Log::Warning("ADS", 42);
    Log::Info("X", true);
    Log::Exception("CTX", std::make_exception_ptr(std::runtime_error("dropped")));
    EXPECT_TRUE(capture.Texts(Engine::LogType::Error).empty());
    EXPECT_TRUE(capture.Texts(Engine::LogType::Warning).empty());
    EXPECT_TRUE(capture.Texts(Engine::LogType::Info).empty());
    EXPECT_TRUE(capture.Texts(Engine::LogType::Exception).empty());
}

TEST(PlaceholderFacades, HoldCallbackRunsDuringTheCallThatAddsIt) {
    Hold hold;
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&hold, Hold, Done));
    // Nothing runs between the call and this check, so a count of 1 shows a synchronous call; a
    // deferred one would still read 0.
    EXPECT_EQ(hold.calls, 1);
    // An empty callback is accepted and simply has nothing to run.
    EXPECT_NO_THROW(Initializer::AddLoaderHoldCompletedListener({}));
}

TEST(PlaceholderFacades, ThrowingHoldCallbackIsSwallowedInReleaseAndThrownOnInDevelopment) {
    Hold hold;
    {
        DevBuild release(false);
        Engine::LogCapture capture;
        EXPECT_NO_THROW(Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&hold, Hold, Fail)));
        // The report goes to the log facade, which writes nothing without the SDK.
        EXPECT_TRUE(capture.Texts(Engine::LogType::Error).empty());
    }
    {
        DevBuild dev(true);
        Engine::LogCapture capture;
        EXPECT_THROW(Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&hold, Hold, Fail)),
                     std::runtime_error);
    }
}

TEST(PlaceholderFacades, WrapperOfTheWrongKindMakesEveryUseFail) {
    // Two uses in a row both throw, so a failed lookup is not followed by a quiet fall back to the
    // placeholder.
    EXPECT_THROW(BottomArea::RelativeSafeHeight(), Engine::InvalidCastException);
    EXPECT_THROW(BottomArea::TriggerVisibilityChanged(), Engine::InvalidCastException);
    // The other facades are independent of it.
    EXPECT_FALSE(SuperUser::IsActive());
}

}  // namespace
