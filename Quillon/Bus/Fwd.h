#pragma once
// Forward declarations of the buses and their payload bases, for headers that only name them (pointers, references,
// shared pointers). Code that sends, plays, starts or follows includes the bus's own header.

#include <memory>

namespace Kovrin::Quillon::ServiceLocator {

class IEvent;
class Event;
class EventBus;

class IStream;
class Stream;
class StreamBus;
enum class StreamState : int;

class ITimer;
class ITimerProvider;
class Timer;
class UpdatingTimer;
class TimerBus;

template <class TBase>
class Follower;

// A weak reference to what must be alive for a follower to be called (see Follower.h).
using Liveness = std::weak_ptr<const void>;

}  // namespace Kovrin::Quillon::ServiceLocator
