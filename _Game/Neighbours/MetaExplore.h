#pragma once
// Stand-in of the meta progression's explore screen: it follows MetaButtonClicked (the home screen's meta-progress
// strip) from Initialize to Dismiss and only logs the request, until the screen itself is built.

#include <string>

#include "Engine/Core/Debug.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::Neighbours {

class MetaExploreStandIn : public Kovrin::Quillon::ServiceLocator::IInitializable,
                           public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* RequestLog = "[Meta] explore screen requested";

    void Initialize() override {
        Follow<GlobalSignals::Meta::MetaButtonClicked>(this, ENGINE_CALLBACK(this, MetaExploreStandIn, OnMetaButton));
    }
    void Dismiss() override {
        Unfollow<GlobalSignals::Meta::MetaButtonClicked>(this, ENGINE_CALLBACK(this, MetaExploreStandIn, OnMetaButton));
    }

private:
    void OnMetaButton(GlobalSignals::Meta::MetaButtonClicked& signal) {
        Engine::Debug::Log(std::string(RequestLog) + " (from a popup's back: " + (signal.FromPopupBack ? "yes" : "no") +
                           "); the screen is not built yet");
    }
};

}  // namespace Lexaline::Neighbours
