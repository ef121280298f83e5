/*
 * Checks the queue that carries work from any thread to the main thread. Enqueue stores an action,
 * and after Init the queue is drained once per frame, which the tests trigger with driver.Step. A
 * drain takes what was queued when it began, in order; actions added meanwhile wait for the next
 * frame. EnqueueAsync also hands back a future that is settled during a drain, and a queued
 * routine starts in a drain and continues over later frames. Results are read on the main thread
 * after the step, so they need no lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using Kovrin::Tamber::Core::MainThreadDispatcher;

class MainThreadDispatcherTest : public Testing::SdkTest {
protected:
    // Touched by queued actions only, so only on the main thread.
    std::vector<std::string> ran;
    // Builds an action that notes its text when it is run, not when it is queued. The text is
    // moved into the closure, so it stays valid on whichever thread the action is queued; the
    // fixture must outlive the action.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { ran.push_back(what); };
    }
};

TEST_F(MainThreadDispatcherTest, ActionsQueuedBeforeInitRunInTheFirstDrainAfterIt) {
    MainThreadDispatcher::Enqueue(Note("early"));
    driver.Step();
    // Stepping before Init drains nothing, but the action is kept and not dropped.
    EXPECT_TRUE(ran.empty());
    MainThreadDispatcher::Init();
    // Init does not run the waiting action itself; that is left to the next frame.
    EXPECT_TRUE(ran.empty());
    driver.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"early"});
}

TEST_F(MainThreadDispatcherTest, TenThreadsEachKeepTheirOrder) {
    MainThreadDispatcher::Init();
    constexpr int kThreads = 10;
    constexpr int kActions = 200;
    // Sized in full before the threads start, so the outer vector never moves. The inner vectors
    // are filled by the queued actions, which run on the main thread, and not by the producers.
    std::vector<std::vector<int>> seen(kThreads);
    {
        // The jthreads join at the end of this block, so all 2000 actions are queued before the
        // final step.
        std::vector<std::jthread> producers;
        for (int t = 0; t < kThreads; ++t) {
            producers.emplace_back([t, &seen] {
                for (int i = 0; i < kActions; ++i) MainThreadDispatcher::Enqueue([t, i, &seen] { seen[t].push_back(i); });
            });
        }
        // Frames run while the producers append.
        for (int f = 0; f < 5; ++f) driver.Step();
    }
    // Picks up what the five frames inside the block missed; one drain is enough, since nothing is
    // being added any more.
    driver.Step();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kActions)) << "thread " << t;
        // Order is promised within one producer only, so each thread's numbers are checked alone
        // and nothing is asserted about how threads interleave.
        for (int i = 0; i < kActions; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadDispatcherTest, OneBackgroundThreadsActionsRunInTheNextDrainInOrder) {
    MainThreadDispatcher::Init();
    std::thread([this] {
        for (int i = 0; i < 10; ++i) MainThreadDispatcher::Enqueue(Note(std::to_string(i)));
    }).join();
    EXPECT_TRUE(ran.empty());
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST_F(MainThreadDispatcherTest, AppendsDuringADrainRunInTheNextOneAndASelfPostingActionOncePerFrame) {
    MainThreadDispatcher::Init();
    MainThreadDispatcher::Enqueue([this] {
        ran.push_back("first");
        MainThreadDispatcher::Enqueue(Note("appended"));
    });
    MainThreadDispatcher::Enqueue(Note("second"));
    driver.Step();
    // "appended" was queued while the drain was running, so it is missing here and comes one frame
    // later.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "appended"}));

    int runs = 0;
    bool stop = false;
    // A named std::function, so the action can queue itself again by reference. If a drain went on
    // until the queue was empty, this action would keep the frame from ending.
    std::function<void()> again = [&] {
        ++runs;
        if (!stop) MainThreadDispatcher::Enqueue(again);
    };
    MainThreadDispatcher::Enqueue(again);
    driver.Step(3);
    EXPECT_EQ(runs, 3);
    stop = true;
    driver.Step();  // its last run posts nothing more
    driver.Step();
    // Three runs from the three frames, then a fourth that sees stop and queues nothing, so the
    // last frame adds none.
    EXPECT_EQ(runs, 4);
}

// A thread appending while an action runs is not held up by it: its append returns while the action still runs, and
// the appended action runs in the next frame's drain.
TEST_F(MainThreadDispatcherTest, AnotherThreadAppendsWhileAnActionRuns) {
    MainThreadDispatcher::Init();
    std::thread producer;
    bool appendReturnedDuringTheAction = false;
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back("drain");
        std::promise<void> appended;
        std::future<void> returned = appended.get_future();
        producer = std::thread([this, &appended] {
            MainThreadDispatcher::Enqueue(Note("from thread"));
            appended.set_value();
        });
        // Waits inside the running action, so a ready result means Enqueue returned on the other
        // thread while the drain was still busy with this one.
        appendReturnedDuringTheAction = returned.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // The thread uses the local promise by reference, so it has to finish before this action
        // returns and the promise is destroyed.
        producer.join();
    });
    driver.Step();
    EXPECT_TRUE(appendReturnedDuringTheAction);
    EXPECT_EQ(ran, std::vector<std::string>{"drain"});
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"drain", "from thread"}));
}

TEST_F(MainThreadDispatcherTest, AFailingActionDoesNotStopTheOthers) {
    MainThreadDispatcher::Init();
    MainThreadDispatcher::Enqueue(Note("before"));
    // Wrapped with a name because a bare lambda has none to report; the name appears in the error
    // line checked below.
    MainThreadDispatcher::Enqueue(MainThreadDispatcher::Action::Lambda(
        [] { throw std::runtime_error("action failure"); }, "SaveFinished"));
    MainThreadDispatcher::Enqueue(std::function<void()>());  // null: skipped
    MainThreadDispatcher::Enqueue(Note("after"));
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(log.Contains("TAMBER/EXEC: SaveFinished method is broken."));
    EXPECT_TRUE(log.Contains("action failure"));
}

TEST_F(MainThreadDispatcherTest, InADevelopmentBuildAFailureEndsTheDrainAndTheRestRunNextFrame) {
    MainThreadDispatcher::Init();
    Kovrin::Tamber::Core::Initializer::IsDebug = true;
    MainThreadDispatcher::Enqueue([this] {
        MainThreadDispatcher::Enqueue(Note("appended by the failing action"));
        throw std::runtime_error("action failure");
    });
    MainThreadDispatcher::Enqueue(Note("after"));
    driver.Step();
    // The failure ends the drain before "after" is reached, yet no exception leaves Step.
    EXPECT_TRUE(ran.empty());
    driver.Step();
    // The actions left over keep their place ahead of the one added during the failed drain. The
    // failing action itself is not run again, or it would have stopped this drain too.
    EXPECT_EQ(ran, (std::vector<std::string>{"after", "appended by the failing action"}));
}

TEST_F(MainThreadDispatcherTest, EnqueueAsyncCompletesOrFailsItsFuture) {
    MainThreadDispatcher::Init();
    std::future<bool> ok = MainThreadDispatcher::EnqueueAsync(Note("async"));
    std::future<bool> failed = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("async failure"); });
    // A wait of zero seconds just polls the state: nothing is settled until a frame has drained
    // the queue.
    EXPECT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    driver.Step();
    EXPECT_TRUE(ok.get());
    // The exception is stored in the future and thrown by get, so the caller that holds the future
    // is the one to handle it.
    EXPECT_THROW(failed.get(), std::runtime_error);
    EXPECT_FALSE(log.Contains("method is broken"));  // the failure belongs to the future only
}

TEST_F(MainThreadDispatcherTest, EnqueueAsyncFollowsATask) {
    MainThreadDispatcher::Init();
    std::promise<void> succeeds, fails;
    std::future<bool> a = MainThreadDispatcher::EnqueueAsync(succeeds.get_future().share());
    std::future<bool> b = MainThreadDispatcher::EnqueueAsync(fails.get_future().share());
    std::future<bool> c;
    {
        std::promise<void> abandoned;
        // The promise is destroyed at the end of this block without a value, which by the standard
        // leaves a broken-promise error in its shared future.
        c = MainThreadDispatcher::EnqueueAsync(abandoned.get_future().share());
    }
    // The tasks behind a and b are still open, so this drain must neither settle them nor wait for
    // them.
    driver.Step();
    EXPECT_EQ(a.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    // The tasks finish on another thread, but their futures are looked at only after the next
    // step. The join makes sure both are settled by then.
    std::thread([&] {
        succeeds.set_value();
        fails.set_exception(std::make_exception_ptr(std::runtime_error("task failure")));
    }).join();
    driver.Step();
    EXPECT_TRUE(a.get());
    EXPECT_THROW(b.get(), std::runtime_error);
    // An abandoned task counts as completed here and not as failed, unlike b, whose task stored an
    // exception of its own.
    EXPECT_TRUE(c.get());
}

TEST_F(MainThreadDispatcherTest, AQueuedRoutineStartsOnTheMainThread) {
    MainThreadDispatcher::Init();
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> steps{0};
    bool onMain = false;
    std::thread([&] {
        // The routine takes its data as parameters and captures nothing, because the lambda object
        // can be gone by the time the routine resumes. The counter and the flag are references, so
        // they must live until its last step.
        MainThreadDispatcher::Enqueue([](std::atomic<int>& s, bool& main, std::thread::id id) -> Engine::Routine {
            main = std::this_thread::get_id() == id;
            ++s;
            co_await Engine::WaitForNextFrame{};
            ++s;
        }(steps, onMain, mainThread));
    }).join();
    // Queueing ran no part of the routine, not even the code before its first wait.
    EXPECT_EQ(steps, 0);
    driver.Step();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(onMain);
    driver.Step();
    // The wait for the next frame splits the routine, so the first step runs up to it and the
    // second runs the rest.
    EXPECT_EQ(steps, 2);
}

}  // namespace
