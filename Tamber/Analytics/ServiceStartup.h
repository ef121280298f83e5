#pragma once
// The start-ups that wait for the analytics service to come up (the remote-configuration start). A back-end runs
// them once its service is up, before it drains its queues; the placeholder runs them at its Init. Each step is
// added with one namespace-scope object beside the service it starts:
//
//   const AnalyticsDependentStartup startsWithAnalytics{&RemoteConfigManager::Init};

#include <vector>

namespace Kovrin::Tamber::GameData {

class AnalyticsServiceStartup {
public:
    static std::vector<void (*)()>& Steps() {
        static std::vector<void (*)()> steps;
        return steps;
    }
    static void Run() {
        for (void (*step)() : Steps()) step();
    }
};

class AnalyticsDependentStartup {
public:
    explicit AnalyticsDependentStartup(void (*step)()) { AnalyticsServiceStartup::Steps().push_back(step); }
};

}  // namespace Kovrin::Tamber::GameData
