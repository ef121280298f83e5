#include "Tamber/Persistence/Cancellation.h"

namespace Kovrin::Tamber::Core {

bool CancellationToken::IsCancellationRequested() const {
    if (!_state) return false;
    const std::lock_guard lock(_state->mutex);
    return _state->cancelled;
}

bool CancellationToken::WaitFor(std::chrono::nanoseconds span) const {
    if (!_state) return false;
    std::unique_lock lock(_state->mutex);
    return _state->changed.wait_for(lock, span, [&] { return _state->cancelled; });
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

void CancellationSource::Cancel() {
    {
        const std::lock_guard lock(_state->mutex);
        _state->cancelled = true;
    }
    _state->changed.notify_all();
}

bool CancellationSource::IsCancellationRequested() const { return Token().IsCancellationRequested(); }

}  // namespace Kovrin::Tamber::Core
