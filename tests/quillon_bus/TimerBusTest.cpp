/*
 * Checks a bus that runs at most one timer per type and calls followers only from Refresh, by
 * comparing each timer's end with a clock. ManualProvider is that clock for most tests, so a test
 * advances it by hand, refreshes the bus and looks at what TimerListener recorded. A timer is set
 * up once, started, ticked until its end and then dropped, which frees its type for another one.
 * One-shot timers call their followers at the end, and updating timers also report the time left
 * at intervals on the way.
 */
#include "Quillon/Bus/TimerBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BusTestSupport.h"
#include "Engine/Core/Debug.h"
#include "Quillon/Kernel/BusExceptions.h"
#include "tests/support/TestDriver.h"

namespace BusTests {

using namespace Kovrin::Quillon::ServiceLocator;
using Engine::DateTime;
using Engine::TimeSpan;

struct AlarmTimer : Timer {};
struct OtherAlarm : Timer {};
struct Countdown : UpdatingTimer {};

const Engine::TypeRegistrar<AlarmTimer, Timer> regAlarm{"BusTests.AlarmTimer", "Tests"};
const Engine::TypeRegistrar<OtherAlarm, Timer> regOther{"BusTests.OtherAlarm", "Tests"};
const Engine::TypeRegistrar<Countdown, UpdatingTimer> regCountdown{"BusTests.Countdown", "Tests"};

// The clock of the tests: a timer provider that moves only when told.
struct ManualProvider : ITimerProvider {
    DateTime now{2030, 6, 1, 12, 0, 0};
    DateTime Now() const override { return now; }
    bool IsServerTime() const override { return false; }
    void Advance(double seconds) { now = now.AddSeconds(seconds); }
};

struct TimerListener {
    std::string name;
    CallLog* log = nullptr;
    std::vector<TimeSpan> reported;  // TimeLeftRounded of each call, for updating timers
    std::function<void()> during;
    bool fail = false;

    void OnAlarm() { Record(); }
    void OnCountdown(const Countdown& timer) {
        // Stored by value during the call, because the timer changes the field again for later
        // calls.
        reported.push_back(timer.TimeLeftRounded);
        Record();
    }
    void Record() {
        // Logged before the extra work and the throw, so a failing listener still leaves its
        // entry.
        log->push_back(name);
        if (during) during();
        if (fail) throw std::runtime_error("follower failed");
    }
};

class TimerBusTest : public QueueCheck {
protected:
    // Called again by tests that loop over cases, because a timer left running would block its
    // type on the old bus. The log and the listeners carry over.
    void SetUp() override {
        QueueCheck::SetUp();
        provider = std::make_shared<ManualProvider>();
        // The bus gets a function and not the clock itself. It reads the member when called, so it
        // returns the provider that the fixture holds at that time.
        bus = TimerBus::Create([this] { return std::static_pointer_cast<ITimerProvider>(provider); });
        bus->Register<AlarmTimer>();
        bus->Register<OtherAlarm>();
        bus->Register<Countdown>();
    }
    TimerListener& Make(const std::string& name) {
        listeners.push_back(std::make_unique<TimerListener>());
        listeners.back()->name = name;
        listeners.back()->log = &log;
        return *listeners.back();
    }
    std::shared_ptr<Countdown> StartCountdown(TimerListener& l, TimeSpan left, UpdateType type, bool skip = true) {
        bus->Follow<Countdown>(ENGINE_CALLBACK(&l, TimerListener, OnCountdown));
        auto timer = std::make_shared<Countdown>();
        // Gives the timer the same clock that the bus gets from its provider, so the time left and
        // the ticks agree.
        timer->SetNowFunc([this] { return provider->Now(); });
        // Setup takes an end date, not a duration: 10 s left at 12:00:00 becomes an end at
        // 12:00:10.
        timer->Setup(provider->now + left, type, skip);
        bus->Start<Countdown>(timer);
        return timer;
    }
    // A one-shot timer of type T, due now and started.
    template <class T>
    std::shared_ptr<T> StartDueNow() {
        auto timer = std::make_shared<T>();
        // An end equal to the present already counts as reached, so the next Refresh makes the
        // call without any advance.
        timer->Setup(provider->now);
        bus->Start<T>(timer);
        return timer;
    }
    // Ticks once per `step` seconds for `seconds`.
    void Run(double seconds, double step) {
        // The margin absorbs rounding. Adding 0.3 ten times gives slightly less than 3, and
        // without the margin Run(3, 0.3) would tick an eleventh time.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            // The clock moves first, so the first tick falls one step after the start and the last
            // one on the full time.
            provider->Advance(step);
            bus->Refresh();
        }
    }

    std::shared_ptr<ManualProvider> provider;
    std::shared_ptr<TimerBus> bus;
    CallLog log;
    std::vector<std::unique_ptr<TimerListener>> listeners;
};

TEST_F(TimerBusTest, AOneShotTimerCallsOnceAtTheFirstTickAfterItsEndThenIsGone) {
    auto& l = Make("alarm");
    bus->Follow<AlarmTimer>(ENGINE_CALLBACK(&l, TimerListener, OnAlarm));

    auto late = std::make_shared<AlarmTimer>();
    late->Setup(provider->now - TimeSpan::FromMinutes(1));  // already over when it starts
    bus->Start<AlarmTimer>(late);
    bus->Refresh();
    // A second pass with nothing changed shows that the completed timer is not called again.
    bus->Refresh();
    EXPECT_EQ(log, (CallLog{"alarm"}));
    EXPECT_TRUE(late->IsCompleted());

    auto next = std::make_shared<AlarmTimer>();
    next->Setup(provider->now + TimeSpan::FromSeconds(2));
    bus->Start<AlarmTimer>(next);  // the type is free again
    // Ticks at 0.5, 1 and 1.5 s fall short of the end at 2 s. The single tick after them lands
    // exactly on it and must already call.
    Run(1.5, 0.5);
    EXPECT_EQ(log.size(), 1u);
    Run(0.5, 0.5);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimerBusTest, SetupAndStartAreRefusedASecondTime) {
    auto timer = std::make_shared<AlarmTimer>();
    timer->Setup(provider->now + TimeSpan::FromSeconds(5));
    try {
        timer->Setup(provider->now);
        FAIL() << "second Setup accepted";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "This timer has already completed setting up.");
    }
    // The refused call asked for an end at the present; the time left shows that the first end, 5
    // s ahead, still stands.
    EXPECT_GT(timer->TimeLeftExact(), TimeSpan::FromSeconds(4));

    bus->Start<AlarmTimer>(timer);
    try {
        // This is a different object, so it is the type that is taken and not the timer.
        bus->Start<AlarmTimer>(std::make_shared<AlarmTimer>());
        FAIL() << "second Start accepted";
    } catch (const TimerAlreadyStartedException& e) {
        EXPECT_STREQ(e.what(), "Timer 'BusTests.AlarmTimer' is already started.");
    }
    auto& l = Make("a");
    bus->Follow<AlarmTimer>(ENGINE_CALLBACK(&l, TimerListener, OnAlarm));
    Run(5, 1);
    EXPECT_EQ(log, (CallLog{"a"}));  // the first timer ran on
}

TEST_F(TimerBusTest, ASecondlyTimerInSkipModeReportsTheTimeLeftAndEndsWithZero) {
    auto& l = Make("c");
    auto timer = StartCountdown(l, TimeSpan::FromSeconds(10), UpdateType::Secondly);
    // The first call comes with the first tick, not one interval later, and so reports the full 10
    // s.
    bus->Refresh();
    ASSERT_EQ(l.reported.size(), 1u);
    EXPECT_EQ(l.reported[0], TimeSpan::FromSeconds(10));

    Run(10.9, 0.3);  // ticks every 300 ms up to 10.9 s
    // One call per interval, never two within a second, each reporting a whole second or less.
    for (std::size_t i = 1; i + 1 < l.reported.size(); ++i) {
        // A due call is noticed at the next tick, up to 300 ms late, which gives the bound of 1.3
        // s. The loop leaves out the last report, since the end forces a zero there whatever the
        // distance from the one before.
        EXPECT_LE(l.reported[i - 1] - l.reported[i], TimeSpan::FromMilliseconds(1300));
        EXPECT_GE(l.reported[i - 1] - l.reported[i], TimeSpan::FromSeconds(1));
    }
    EXPECT_EQ(l.reported.back(), TimeSpan());
    EXPECT_TRUE(timer->IsCompleted());
    const std::size_t calls = l.reported.size();
    Run(3, 0.3);
    EXPECT_EQ(l.reported.size(), calls);  // gone from the bus
}

TEST_F(TimerBusTest, TheIntervalFollowsTheUpdateTypeAndTheTimeLeft) {
    struct Case {
        UpdateType type;
        TimeSpan left;
        double intervalSeconds;
    };
    // The two-part type calls hourly while days are left, each minute while hours are left and
    // each second below an hour. The day-capped type changes between hourly and secondly at one
    // day, hence 25 h and 23 h.
    const Case cases[] = {
        {UpdateType::TwoMostSignificant, TimeSpan::FromDays(2), 3600},
        {UpdateType::TwoMostSignificant, TimeSpan::FromHours(2), 60},
        {UpdateType::TwoMostSignificant, TimeSpan::FromMinutes(30), 1},
        {UpdateType::DayCappedSecondly, TimeSpan::FromHours(25), 3600},
        {UpdateType::DayCappedSecondly, TimeSpan::FromHours(23), 1},
        {UpdateType::Minutely, TimeSpan::FromHours(3), 60},
        {UpdateType::Secondly, TimeSpan::FromDays(3), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " with " + std::to_string(c.left.TotalHours()) + " h");
        SetUp();
        auto& l = Make("c");
        StartCountdown(l, c.left, c.type);
        bus->Refresh();
        ASSERT_EQ(l.reported.size(), 1u);
        // One millisecond short must bring nothing and the missing millisecond must bring the
        // call, which pins the interval from both sides.
        provider->Advance(c.intervalSeconds - 0.001);
        bus->Refresh();
        EXPECT_EQ(l.reported.size(), 1u);
        provider->Advance(0.001);
        bus->Refresh();
        EXPECT_EQ(l.reported.size(), 2u);
    }
}

TEST_F(TimerBusTest, ACatchUpTimerStartsWithOneCallAndThenReplaysEveryMissedCall) {
    auto& l = Make("c");
    auto timer = StartCountdown(l, TimeSpan::FromSeconds(10), UpdateType::Secondly, false);
    bus->Refresh();  // nothing scheduled yet: one call, nothing replayed from before the start
    EXPECT_EQ(l.reported, (std::vector<TimeSpan>{TimeSpan::FromSeconds(10)}));

    // The calls due at 1, 2 and 3 s are made up in one Refresh. Each reports the time left at its
    // own due moment, 9, 8 and 7 s, and not the 6.5 s left at present.
    provider->Advance(3.5);
    bus->Refresh();
    EXPECT_EQ(l.reported, (std::vector<TimeSpan>{TimeSpan::FromSeconds(10), TimeSpan::FromSeconds(9),
                                                 TimeSpan::FromSeconds(8), TimeSpan::FromSeconds(7)}));

    provider->Advance(60);  // past the end: the calls up to the end are made, then the timer completes
    bus->Refresh();
    // Four calls were made before; the rest report 6, 5, 4, 3, 2, 1 and 0 s, which makes 11. The
    // clock stands far beyond the end, but no call is made for the time after it.
    EXPECT_EQ(l.reported.size(), 11u);
    EXPECT_EQ(l.reported.back(), TimeSpan());
    EXPECT_TRUE(timer->IsCompleted());
}

TEST_F(TimerBusTest, AnIntervalBelowOneMillisecondIsRefusedAtSetUp) {
    auto end = provider->now + TimeSpan::FromSeconds(1);
    for (long long interval : {0LL, -5LL}) {
        Countdown timer;
        // The cast selects the overload that takes an interval in milliseconds.
        EXPECT_THROW(timer.Setup(end, static_cast<std::int64_t>(interval)), Engine::ArgumentOutOfRangeException);
        // Setup is accepted only once per timer, so this call can pass only if the refused one
        // left no trace.
        EXPECT_NO_THROW(timer.Setup(end, std::int64_t{250}));  // nothing was set up by the refused call
    }
    Countdown unset;
    // This overload is given no interval along with the custom type, so it is refused as well.
    EXPECT_THROW(unset.Setup(end, UpdateType::CustomInterval), Engine::ArgumentOutOfRangeException);

    auto& l = Make("c");
    bus->Follow<Countdown>(ENGINE_CALLBACK(&l, TimerListener, OnCountdown));
    auto fine = std::make_shared<Countdown>();
    fine->SetNowFunc([this] { return provider->Now(); });
    fine->Setup(end, std::int64_t{1}, false);
    bus->Start<Countdown>(fine);
    bus->Refresh();
    // 10.5 ms contain ten whole intervals, and the spare half keeps the check away from a boundary
    // where rounding could decide.
    provider->Advance(0.0105);
    bus->Refresh();
    EXPECT_EQ(l.reported.size(), 11u);  // the first call, then one per millisecond
}

TEST_F(TimerBusTest, PausingMovesTheEndByThePausedTimeAndAPausedTimerIsNotTicked) {
    auto& l = Make("a");
    bus->Follow<AlarmTimer>(ENGINE_CALLBACK(&l, TimerListener, OnAlarm));
    auto timer = std::make_shared<AlarmTimer>();
    timer->Setup(provider->now + TimeSpan::FromSeconds(3));
    bus->Start<AlarmTimer>(timer);

    bus->Unpause<AlarmTimer>();  // not paused: nothing moves
    EXPECT_EQ(timer->TimeLeftExact(), TimeSpan::FromSeconds(3));

    bus->Pause<AlarmTimer>();
    bus->Pause<AlarmTimer>();  // pausing twice changes nothing
    // Runs past the original end at 3 s, so an unpaused timer would have called by now.
    Run(5, 1);
    EXPECT_TRUE(log.empty());
    bus->Unpause<AlarmTimer>();
    EXPECT_EQ(timer->TimeLeftExact(), TimeSpan::FromSeconds(3));  // 5 s later end, 5 s later now

    // The end has moved from 12:00:03 to 12:00:08 and the clock stands at 12:00:05, so the third
    // tick lands exactly on it.
    Run(3, 1);
    EXPECT_EQ(log, (CallLog{"a"}));
}

TEST_F(TimerBusTest, FollowersRunByOrderAndAStoppedTimerIsNotTickedInThatPass) {
    auto& late = Make("2");
    auto& early = Make("-1");
    auto& other = Make("other");
    bus->Follow<AlarmTimer>(ENGINE_CALLBACK(&late, TimerListener, OnAlarm), 2);
    bus->Follow<AlarmTimer>(ENGINE_CALLBACK(&early, TimerListener, OnAlarm), -1);
    bus->Follow<OtherAlarm>(ENGINE_CALLBACK(&other, TimerListener, OnAlarm));
    // The stop happens inside the pass, when OtherAlarm is due too but has not had its call. The
    // pass has to notice that the timer is gone instead of working from what was running when it
    // began.
    early.during = [&] { bus->Stop<OtherAlarm>(); };

    auto alarm = StartDueNow<AlarmTimer>();
    auto second = StartDueNow<OtherAlarm>();

    bus->Refresh();
    bus->Refresh();
    EXPECT_EQ(log, (CallLog{"-1", "2"}));
    EXPECT_FALSE(second->IsCompleted());  // dropped without a call and without a change
}

TEST_F(TimerBusTest, AFailingFollowerIsReportedAndInADevelopmentBuildTheTimerStaysRunning) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development" : "release");
        SetUp();
        log.clear();
        DevelopmentBuild dev(development);
        auto& bad = Make("bad");
        bad.fail = true;
        auto& good = Make("good");
        auto& other = Make("other");
        bus->Follow<AlarmTimer>(ENGINE_CALLBACK(&bad, TimerListener, OnAlarm), 0);
        bus->Follow<AlarmTimer>(ENGINE_CALLBACK(&good, TimerListener, OnAlarm), 1);
        bus->Follow<OtherAlarm>(ENGINE_CALLBACK(&other, TimerListener, OnAlarm));
        auto alarm = StartDueNow<AlarmTimer>();
        auto second = StartDueNow<OtherAlarm>();

        Engine::LogCapture capture;
        // In a development build the exception leaves Refresh at the first failing follower, so
        // "good" and the other timer get nothing from that pass. Otherwise the failure is only
        // logged, the pass goes on and the alarm completes.
        if (development) {
            EXPECT_THROW(bus->Refresh(), std::runtime_error);
            EXPECT_EQ(log, (CallLog{"bad"}));
            EXPECT_FALSE(alarm->IsCompleted());
            // The refusal proves that the failed timer still occupies its type.
            EXPECT_THROW(bus->Start<AlarmTimer>(std::make_shared<AlarmTimer>()), TimerAlreadyStartedException);
        } else {
            bus->Refresh();
            EXPECT_EQ(log, (CallLog{"bad", "good", "other"}));
            EXPECT_TRUE(alarm->IsCompleted());
        }
        EXPECT_TRUE(capture.Contains("BusTests.TimerListener/OnAlarm is broken."));
    }
}

TEST_F(TimerBusTest, TheBusTakesItsClockOnceAtItsFirstStart) {
    Engine::Testing::TestDriver driver;  // the engine's time source, on a manual clock
    // An offset other than zero tells local time from UTC: a bus that read UTC would miss the 50
    // minutes below by two hours.
    driver.Clock().SetLocalOffset(TimeSpan::FromHours(2));
    int resolved = 0;
    std::shared_ptr<ManualProvider> offered;  // none at the first start
    auto localBus = TimerBus::Create([&]() -> std::shared_ptr<ITimerProvider> {
        ++resolved;
        // Null at the first start. That answer is final too: the bus falls back to the engine's
        // time and does not ask again.
        return offered;
    });
    localBus->Register<AlarmTimer>();
    auto& l = Make("a");
    localBus->Follow<AlarmTimer>(ENGINE_CALLBACK(&l, TimerListener, OnAlarm));

    auto local = std::make_shared<AlarmTimer>();
    local->Setup(Engine::Time::LocalNow() + TimeSpan::FromHours(1));
    localBus->Start<AlarmTimer>(local);  // no provider: the device's local date through the engine
    driver.Clock().Advance(600);
    EXPECT_EQ(local->TimeLeftExact(), TimeSpan::FromMinutes(50));
    EXPECT_EQ(resolved, 1);

    offered = provider;  // a provider that appears later is not used
    // Frees the type, which the first timer still occupies with 50 minutes to go.
    localBus->Stop<AlarmTimer>();
    auto again = std::make_shared<AlarmTimer>();
    again->Setup(Engine::Time::LocalNow() + TimeSpan::FromSeconds(1));
    localBus->Start<AlarmTimer>(again);
    // An hour on the unused provider must not complete a timer that has one second left on the
    // engine's clock.
    provider->Advance(3600);
    localBus->Refresh();
    EXPECT_TRUE(log.empty());
    driver.Clock().Advance(1);
    localBus->Refresh();
    EXPECT_EQ(log, (CallLog{"a"}));
    EXPECT_EQ(resolved, 1);

    // With a provider, the timers read its clock.
    auto timer = std::make_shared<AlarmTimer>();
    // This one runs on the fixture's bus, whose function returns a provider at its first start.
    timer->Setup(provider->now + TimeSpan::FromHours(1));
    bus->Start<AlarmTimer>(timer);
    provider->Advance(1800);
    EXPECT_EQ(timer->TimeLeftExact(), TimeSpan::FromMinutes(30));
}

}  // namespace BusTests
