#pragma once
// A cancellation source and the tokens it hands out: a token reads whether its source has been cancelled and can be
// waited on for a time, a wait that a cancel ends at once.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "Engine/Core/Exceptions.h"

namespace Kovrin::Tamber::Core {

// A cancelled operation; not an error to report.
class OperationCanceledException : public Engine::SystemException {
public:
    OperationCanceledException() : Engine::SystemException("The operation was canceled.") {}
    using Engine::SystemException::SystemException;
};

class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    // Waits until `span` has passed or the source is cancelled; true when it was cancelled.
    bool WaitFor(std::chrono::nanoseconds span) const;
    void ThrowIfCancellationRequested() const;

private:
    friend class CancellationSource;
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool cancelled = false;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<CancellationToken::State>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel();
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<CancellationToken::State> _state;
};

}  // namespace Kovrin::Tamber::Core
