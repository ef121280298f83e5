#pragma once
// What the event bar's and the event popup's tests share: a recording event data service (missions, current and shown
// state, the cycle end, the three notices; every shown-state record with its time and the coin figure the home coin
// bar shows from then on), bound in the test's own child context of the booted home screen in place of the project's
// service, and the steps of a test on the manual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Quillon/ServiceLocator/FunctionInstaller.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace EventTesting {

using Lexaline::ProgressiveEvent::Contracts::CollectibleType;
using Lexaline::ProgressiveEvent::Contracts::IProgressiveEventData;
using Lexaline::ProgressiveEvent::Contracts::MissionList;
using Lexaline::ProgressiveEvent::Contracts::ProgressiveEventCoinDisplayCalculator;
using Lexaline::ProgressiveEvent::Contracts::ProgressiveEventMission;
using Lexaline::ProgressiveEvent::Contracts::ProgressiveReward;

inline ProgressiveEventMission Mission(int target, CollectibleType kind, int amount) {
    return ProgressiveEventMission{target, ProgressiveReward{static_cast<int>(kind), amount}};
}

class FakeEventData : public IProgressiveEventData {
public:
    struct Shown {
        double at;  // seconds since the test's start mark
        int mission;
        int progress;
        int coins;  // the home coin figure from then on
    };

    bool IsEnabled() const override { return true; }
    bool IsUnlocked() const override { return true; }
    bool IsActive() const override { return active; }
    bool IsAllComplete() const override { return allComplete; }
    int CurrentProgress() const override { return progress; }
    int CurrentMissionIndex() const override { return mission; }
    Engine::DateTime CycleEndTime() const override { return cycleEnd; }
    const MissionList& Missions() const override { return missions; }
    int LastDisplayedProgress() const override { return shownProgress; }
    int LastDisplayedMissionIndex() const override { return shownMission; }
    void UpdateLastDisplayedState(int missionIndex, int value) override {
        shownMission = missionIndex;
        shownProgress = value;
        shown.push_back({Engine::Time::ScaledTime() - start, missionIndex, value, Coins()});
        _displayed.Invoke();
    }
    Engine::Notification<>& OnProgressChanged() override { return _progress; }
    Engine::Notification<>& OnCycleReset() override { return _reset; }
    Engine::Notification<>& OnDisplayedStateChanged() override { return _displayed; }
    void EvaluateCycle() override { ++evaluations; }
    void AdminResetAll() override {}
    void AdminAddProgress(int) override {}
    void AdminSetMissionIndex(int) override {}
    void AdminCompleteCurrentMission() override {}
    void AdminCompleteAllMissions() override {}

    // The wallet holds every reward already; the coin bar shows it less what the bar has not shown yet.
    int Coins() const { return ProgressiveEventCoinDisplayCalculator::CalculateDisplayedCoinAmount(wallet, this); }
    void RaiseProgressChanged() { _progress.Invoke(); }
    void RaiseCycleReset() { _reset.Invoke(); }

    bool active = true;
    bool allComplete = false;
    int progress = 0;
    int mission = 0;
    int shownProgress = 0;
    int shownMission = 0;
    int wallet = 1000;
    int evaluations = 0;
    MissionList missions;
    Engine::DateTime cycleEnd = Engine::DateTime(2024, 3, 8, 11, 0, 0).WithKind(Engine::DateTimeKind::Utc);
    std::vector<Shown> shown;
    double start = 0;

private:
    Engine::Notification<> _progress, _reset, _displayed;
};

// A home-screen test with the event's own contexts instantiated by the test, over the fake event data.
class EventHomeTest : public HomeTesting::HomeTest {
protected:
    EventHomeTest() {
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2024, 3, 6, 12, 0, 0).WithKind(Engine::DateTimeKind::Utc));
        BootToHome(2);
        Lexaline::Core::MainMenuAnimationGate::ResetAll();
    }
    ~EventHomeTest() override {
        for (auto& object : _contexts) {
            if (Engine::GameObject* live = object.Get()) Engine::Object::DestroyImmediate(live);
        }
        driver.Step();
        Lexaline::Core::MainMenuAnimationGate::ResetAll();
    }

    // Instantiates `contextTemplate` under the scene with the fake data bound in it, and starts it; the data's start
    // mark is now.
    Engine::GameObject* StartContext(const Engine::TemplatePtr& contextTemplate) {
        Engine::GameObject* object = contextTemplate->Instantiate(Scene()->GetGameObject());
        auto* context = object->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
        context->AssetInstallers().push_back(std::make_shared<Kovrin::Quillon::ServiceLocator::FunctionAssetInstaller>(
            [this](Kovrin::Quillon::ServiceLocator::Context& c) {
                c.Register<FakeEventData>().To<IProgressiveEventData>().FromInstance(&data);
            }));
        context->Register(Scene());
        data.start = Engine::Time::ScaledTime();
        context->Initialize();
        _contexts.emplace_back(object);
        return object;
    }
    static void Drop(Engine::GameObject*& object) {
        if (object) Engine::Object::DestroyImmediate(object);
        object = nullptr;
    }
    double Now() const { return Engine::Time::ScaledTime() - data.start; }

    FakeEventData data;

private:
    std::vector<Engine::WeakHandle<Engine::GameObject>> _contexts;
};

}  // namespace EventTesting
