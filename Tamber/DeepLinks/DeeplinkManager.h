#pragma once
// The links that open the app or reach it while it runs. Each link is split into a path and query pairs and handed
// to listeners; the latest link is kept for 600 s of real time, so a listener added in that time receives it at once.
// A link with the query key "quickAction" is a home-screen shortcut: it goes to the quick-action listeners only, and
// only when its intent is one of the configured shortcuts. A link whose path is "store_event" reports an install from
// a store event to analytics and attribution.
//
//   DeeplinkManager::AddPersistentListener(LinkListener::Function::Lambda([](const LinkData& d) { ... }));
//   DeeplinkManager::OnDeeplinkActivated("lexaline://store_event?name=spring");
//
// Links are outside input (any app or page can open one): a link longer than MaxLinkLength bytes or with more than
// MaxQueryPairs query pairs is refused with a warning, and the path, keys and values are percent-decoded here and
// nowhere else (an escape that is malformed or would give a control character stays as written). The links come from
// the engine (Engine::DeepLink): Init follows its link event and handles at once the link the app was started with
// (or one that arrived before Init). Main thread only; every listener call is guarded.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/DeepLinks/DeeplinkParser.h"

namespace Engine {
struct Scene;
}

namespace Kovrin::Tamber::Tools {

class DeeplinkManager {
public:
    using LinkListener = Listener<const LinkData&>;
    using TextListener = Listener<const std::string&>;

    static constexpr const char* PATH_KEY = "path";
    static constexpr const char* QUICK_ACTION_KEY = "quickAction";
    static constexpr const char* STORE_EVENT_PATH = "store_event";
    static constexpr float LATEST_LINK_SECONDS = 600.0f;
    static constexpr std::size_t MaxLinkLength = 2048;
    static constexpr std::size_t MaxQueryPairs = 32;

    DeeplinkManager() = delete;

    // Late start-up: follows the engine's link event, handles the launch link, and empties the scene-scoped lists at
    // every scene unload.
    static void Init();

    // Handles one link.
    static void OnDeeplinkActivated(const std::string& absoluteURL);

    static void AddListener(const LinkListener::Function& callback);
    static void RemoveListener(const LinkListener::Function& callback);
    static void AddPersistentListener(const LinkListener::Function& callback);
    static void RemovePersistentListener(const LinkListener::Function& callback);
    static void AddListener(const TextListener::Function& callback);
    static void RemoveListener(const TextListener::Function& callback);
    static void AddPersistentListener(const TextListener::Function& callback);
    static void RemovePersistentListener(const TextListener::Function& callback);
    static void AddPersistentQuickActionListener(const LinkListener::Function& callback);

    // DeeplinkParser's reading (empty text after "://" gives the empty map) and decoding.
    static LinkData ParseAbsoluteURL(std::string_view absoluteURL);
    static std::string DecodePercent(std::string_view text);
    // Reports an install from a store event when the path is "store_event" (name "unknown" when none is given).
    static void CheckStoreEvent(const LinkData& data);

    // Whether a shortcut intent is configured; set by the quick-action service. Unset: none is.
    static inline std::function<bool(const std::string& intent)> IsQuickActionAllowed;

    // The link kept now, or empty text (tests).
    static std::string LatestDeeplink();
    static void ResetForTesting();

private:
    static void OnSceneUnloaded(const Engine::Scene& scene);
};

}  // namespace Kovrin::Tamber::Tools
