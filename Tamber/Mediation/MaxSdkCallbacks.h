#pragma once
// The mediation SDK's event surface: its ad information (optional in every event, as the SDK may deliver an event
// without it), its error record and its process-wide multicast callbacks per ad format. Whatever SDK stands behind
// the interpreter reports through these on the main thread; listeners are called in the order they were added.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kovrin::Tamber::Monetization::Internal::Max {

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "INTER", "REWARDED"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;
    std::string RevenuePrecision = "exact";
};
using MaybeAdInfo = std::optional<AdInfo>;

struct ErrorInfo {
    int Code = 0;
    std::string Message;
};

// A multicast event: every listener added is called, in order; listeners are never removed.
template <class... Args>
class SdkEvent {
public:
    void Add(std::function<void(Args...)> listener) { _listeners.push_back(std::move(listener)); }
    std::size_t Count() const { return _listeners.size(); }
    void Invoke(Args... args) const {
        const auto listeners = _listeners;  // a listener may add another
        for (const auto& listener : listeners) listener(args...);
    }
    void Clear() { _listeners.clear(); }

private:
    std::vector<std::function<void(Args...)>> _listeners;
};

struct MaxFormatEvents {
    SdkEvent<const std::string&, const MaybeAdInfo&> Loaded;
    SdkEvent<const std::string&, const ErrorInfo&> LoadFailed;
    SdkEvent<const std::string&, const MaybeAdInfo&> Displayed;
    SdkEvent<const std::string&, const ErrorInfo&, const MaybeAdInfo&> DisplayFailed;
    SdkEvent<const std::string&, const MaybeAdInfo&> Hidden;
    SdkEvent<const std::string&, const MaybeAdInfo&> RevenuePaid;
    SdkEvent<const std::string&, const MaybeAdInfo&> ReceivedReward;
    void Clear();
};

// The SDK's process-wide callbacks, per ad format.
struct MaxSdkCallbacks {
    static inline MaxFormatEvents Banner, Interstitial, Rewarded;
    static inline SdkEvent<> SdkInitialized;
    static void ClearAll();
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
