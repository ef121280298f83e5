#pragma once
// Android bridge tests on the cloud tests' engine (booted, manual clock, log capture, analytics events recorded),
// with the platform word "Android" and a fresh simulated Java world holding the core, games-manager and app-set
// classes. Answer() lets Java answer everything it was asked and then runs two frames: the first drain runs the
// answers' handlers, the second what those handlers posted in turn.

#include "Engine/Core/Build.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/AndroidJava/AndroidPresets.h"
#include "Tamber/AndroidJava/FakeJvm.h"
#include "tests/tamber_cloudsync/CloudFixture.h"

namespace AndroidTesting {

namespace Java = Kovrin::Tamber::Java;
namespace Presets = Kovrin::Tamber::Java::Presets;
using Kovrin::Tamber::Core::Internal::NativeBridgeAndroid;

class AndroidTest : public CloudTesting::CloudTest {
protected:
    AndroidTest() {
        Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::Android;
        NativeBridgeAndroid::ResetForTesting();
        jvm.Reset();
        core = Presets::InstallCore(jvm);
        games = Presets::InstallGamesManager(jvm);
        appSet = Presets::InstallAppSet(jvm);
    }
    ~AndroidTest() override {
        jvm.WaitIdle();
        NativeBridgeAndroid::ResetForTesting();
        jvm.Reset();
        Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::LinuxPlayer;
    }

    // Java answers what it was asked, then the main thread drains its queue.
    void Answer() {
        jvm.WaitIdle();
        Frames(2);
    }

    Java::FakeJvm& jvm = Java::FakeJvm::Instance();
    std::shared_ptr<Presets::CoreKnobs> core;
    std::shared_ptr<Presets::GamesKnobs> games;
    std::shared_ptr<Presets::AppSetKnobs> appSet;
};

}  // namespace AndroidTesting
