#pragma once
// The mediation SDK's event surface: its ad information (optional in every event, as the SDK may deliver an event
// without it), its error record and its process-wide multicast callbacks per ad format. Whatever SDK stands behind
// the interpreter reports through these on the main thread; listeners are called in the order they were added, and
// a listener added with a token can be removed again by it. The main thread is the one that last reset the
// callbacks (ClearAll); AssertMainThread checks it in debug builds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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
    std::int64_t LatencyMillis = 0;
};
using MaybeAdInfo = std::optional<AdInfo>;

struct ErrorInfo {
    int Code = 0;
    std::string Message;
    std::string AdLoadFailureInfo;
};

// A multicast event: every listener added is called, in order. Add answers a token that Remove takes.
template <class... Args>
class SdkEvent {
public:
    using Token = std::uint64_t;
    Token Add(std::function<void(Args...)> listener) {
        _listeners.emplace_back(++_lastToken, std::move(listener));
        return _lastToken;
    }
    void Remove(Token token) {
        std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; });
    }
    std::size_t Count() const { return _listeners.size(); }
    void Invoke(Args... args) const {
        const auto listeners = _listeners;  // a listener may add or remove another
        for (const auto& entry : listeners) entry.second(args...);
    }
    void Clear() { _listeners.clear(); }

private:
    std::vector<std::pair<Token, std::function<void(Args...)>>> _listeners;
    Token _lastToken = 0;
};

struct MaxFormatEvents {
    SdkEvent<const std::string&, const MaybeAdInfo&> Loaded;
    SdkEvent<const std::string&, const ErrorInfo&> LoadFailed;
    SdkEvent<const std::string&, const MaybeAdInfo&> Displayed;
    SdkEvent<const std::string&, const ErrorInfo&, const MaybeAdInfo&> DisplayFailed;
    SdkEvent<const std::string&, const MaybeAdInfo&> Hidden;
    SdkEvent<const std::string&, const MaybeAdInfo&> RevenuePaid;
    SdkEvent<const std::string&, const MaybeAdInfo&> ReceivedReward;
    SdkEvent<const std::string&, const MaybeAdInfo&> Clicked;
    // Banners only.
    SdkEvent<const std::string&, const MaybeAdInfo&> Collapsed;
    SdkEvent<const std::string&, const MaybeAdInfo&> Expanded;
    void Clear();
};

// The SDK's process-wide callbacks, per ad format.
struct MaxSdkCallbacks {
    static inline MaxFormatEvents Banner, Interstitial, Rewarded;
    static inline SdkEvent<> SdkInitialized;
    // Empties every event; the calling thread becomes the main thread.
    static void ClearAll();
    // Debug builds: stops the program when called off the main thread.
    static void AssertMainThread();
    static std::thread::id MainThread();
};

// The SDK's device utilities the banner placement uses. A simulated SDK (and a test) sets the answers; unset, they
// are the device's own: the engine's tablet test, the screen's dots per inch / 160, and a banner 90 high on a tablet
// and 50 elsewhere.
struct MaxSdkUtils {
    static bool IsTablet();
    static float GetScreenDensity();
    static float GetAdaptiveBannerHeight(float width);

    static inline std::optional<bool> Tablet;
    static inline std::optional<float> Density;
    static inline std::optional<float> AdaptiveHeight;
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
