#pragma once
// The meta-progression signals: the current place changed or was unlocked, and the requests that open the explore
// screen and the place cards.

#include "Engine/Core/Math.h"
#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::Meta {

using Kovrin::Quillon::ServiceLocator::Event;

class MetaPlaceChanged : public Event {};
class MetaButtonClicked : public Event {
public:
    bool FromPopupBack = false;
};
class MetaPlaceUnlocked : public Event {
public:
    int UnlockedPlaceIndex = 0;
};
class MetaStorySelected : public Event {
public:
    int StoryListIndex = 0;
};
class MetaLongPressOpenRequested : public Event {
public:
    // World position of the pressed background's centre.
    Engine::Vector3 BackgroundWorldCenter{};
};
class MetaCurrentPlaceOpenRequested : public Event {};

}  // namespace Lexaline::GlobalSignals::Meta
