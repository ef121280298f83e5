#pragma once
// Events: typed messages delivered synchronously to the followers of their type.

namespace Kovrin::Quillon::ServiceLocator {

// Marker of event types; interfaces derived from it can link several event types (see Bus).
class IEvent {
public:
    virtual ~IEvent() = default;
};

// Base class of every event; a concrete event's fields are its payload.
class Event : public IEvent {
public:
    ~Event() override = default;
};

}  // namespace Kovrin::Quillon::ServiceLocator
