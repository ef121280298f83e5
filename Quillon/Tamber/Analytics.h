#pragma once
// The framework's crash-report facade: non-fatal exception reports go to the SDK's analytics through the wrapper
// "Kovrin.Quillon.Tamber.AnalyticsWrapper"; without it they are dropped.

#include <exception>

namespace Kovrin::Quillon::Tamber {

class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;
    virtual void LogException(const std::exception_ptr& exception) = 0;
};

}  // namespace Kovrin::Quillon::Tamber

namespace Quillon::Runtime::WrappedTamber::GameData {

class AnalyticsPlaceholder : public Kovrin::Quillon::Tamber::IAnalyticsWrapper {
public:
    void LogException(const std::exception_ptr& exception) override;
};

class Analytics {
public:
    static void LogException(const std::exception_ptr& exception) { Wrapper().LogException(exception); }

private:
    static Kovrin::Quillon::Tamber::IAnalyticsWrapper& Wrapper();
};

}  // namespace Quillon::Runtime::WrappedTamber::GameData
