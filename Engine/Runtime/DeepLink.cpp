/*
 * Routes each link to the followers in the current player's DeepLinkState, or stores it there
 * while there are none.
 */
#include "Engine/Runtime/DeepLink.h"

#include <utility>

#include "Engine/Runtime/Player.h"

namespace Engine {

namespace {

struct DeepLinkState {
    Notification<const std::string&> activated;
    std::string launchLink;
};

DeepLinkState& LinkState() { return Player::Require().Extension<DeepLinkState>(); }

}  // namespace

Notification<const std::string&>& DeepLink::Activated() { return LinkState().activated; }

void DeepLink::Activate(const std::string& link) {
    DeepLinkState& state = LinkState();
    if (state.activated.Count() == 0) {
        state.launchLink = link;
        return;
    }
    // Leaves launchLink as it was, so LaunchLink goes on returning the earlier link after this one
    // has been announced.
    state.activated.Invoke(link);
}

const std::string& DeepLink::LaunchLink() { return LinkState().launchLink; }

void DeepLink::SetLaunchLink(std::string link) { LinkState().launchLink = std::move(link); }

}  // namespace Engine
