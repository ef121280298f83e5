#pragma once
// Time zones for the game's device clock (Core::DeviceTimeZone::SetZone): a named zone of the system's time-zone
// database ("Europe/Berlin"), whose offset follows its daylight-saving rules, and a fixed offset. Both are immutable
// after construction and may be shared.

#include <string>

#include "_Game/Core/DateUtilities/DeviceTimeZone.h"

namespace date {
class time_zone;
}

namespace Lexaline::ProgressiveEvent {

class NamedTimeZone final : public Core::ITimeZone {
public:
    // Throws std::runtime_error when the database has no zone of that name.
    explicit NamedTimeZone(const std::string& name);
    Engine::TimeSpan OffsetAt(const Engine::DateTime& utc) const override;
    Engine::DateTime LocalToUtc(const Engine::DateTime& local) const override;

private:
    const date::time_zone* _zone;
};

class FixedOffsetTimeZone final : public Core::ITimeZone {
public:
    explicit FixedOffsetTimeZone(Engine::TimeSpan offset) : _offset(offset) {}
    Engine::TimeSpan OffsetAt(const Engine::DateTime&) const override { return _offset; }
    Engine::DateTime LocalToUtc(const Engine::DateTime& local) const override {
        return (local - _offset).WithKind(Engine::DateTimeKind::Utc);
    }

private:
    Engine::TimeSpan _offset;
};

}  // namespace Lexaline::ProgressiveEvent
