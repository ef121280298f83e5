#pragma once
// Shared pieces of the bus tests: a call log, followers that write to it, a switch for development builds, and the
// log wrapper through which the guarded calls' reports reach the engine log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Quillon/Bus/EventBus.h"
#include "tests/support/EngineLogWrapper.h"

namespace BusTests {

using CallLog = std::vector<std::string>;

// Makes the guarded calls throw failures on (development build) for its lifetime.
class DevelopmentBuild {
public:
    explicit DevelopmentBuild(bool on = true) : _was(Engine::BuildInfo::Current().isDevelopmentBuild) {
        Engine::BuildInfo::Current().isDevelopmentBuild = on;
    }
    ~DevelopmentBuild() { Engine::BuildInfo::Current().isDevelopmentBuild = _was; }
    DevelopmentBuild(const DevelopmentBuild&) = delete;
    DevelopmentBuild& operator=(const DevelopmentBuild&) = delete;

private:
    bool _was;
};

// Every test leaves the process-wide delivery state as it found it: nothing paused, queued or in delivery.
class QueueCheck : public ::testing::Test {
protected:
    void SetUp() override { Engine::BuildInfo::Current().isDevelopmentBuild = false; }
    void TearDown() override {
        using Kovrin::Quillon::ServiceLocator::EventBus;
        EXPECT_EQ(EventBus::PauseCount(), 0);
        EXPECT_FALSE(EventBus::IsInvoking());
        EXPECT_EQ(EventBus::PendingCount(), 0u);
    }
};

}  // namespace BusTests
