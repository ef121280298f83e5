#include "Tamber/Neighbours/OnlineServices.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Core {

namespace {
const Engine::TypeRegistrar<Internal::UserIdentificationPlaceholder, Internal::BaseUserIdentification>
    userIdentificationType{"Kovrin.Tamber.Core.Internal.UserIdentificationPlaceholder", "Tamber"};
const Engine::TypeRegistrar<Internal::UserDataSynchronizerPlaceholder, Internal::BaseUserDataSynchronizer>
    userDataSynchronizerType{"Kovrin.Tamber.Core.Internal.UserDataSynchronizerPlaceholder", "Tamber"};
}  // namespace

namespace {
const StaticStateReset dateTimeApiReset{&DateTimeAPI::ResetForTesting};

std::optional<Engine::TimeSpan>& TimeTravelSlot() {
    static std::optional<Engine::TimeSpan> offset;
    return offset;
}
}  // namespace

Engine::DateTime DateTimeAPI::UtcNow() { return Engine::Time::UtcNow() + TimeTravelled(); }

Engine::TimeSpan DateTimeAPI::TimeTravelled() {
    std::optional<Engine::TimeSpan>& slot = TimeTravelSlot();
    if (!slot) {
        std::int64_t milliseconds = 0;
        const std::string stored = Engine::PlayerPrefs::GetString(TimeTravelKey, "0");
        std::from_chars(stored.data(), stored.data() + stored.size(), milliseconds);
        slot = Engine::TimeSpan(milliseconds * Engine::TimeSpan::TicksPerMillisecond);
    }
    return *slot;
}

void DateTimeAPI::TimeTravel(Engine::TimeSpan offset) {
    const Engine::TimeSpan total = TimeTravelled() + offset;
    TimeTravelSlot() = total;
    Engine::PlayerPrefs::SetString(TimeTravelKey, std::to_string(total.Ticks() / Engine::TimeSpan::TicksPerMillisecond));
}

void DateTimeAPI::ResetForTesting() { TimeTravelSlot().reset(); }

void DateTimeAPI::RequestDateTimeInfoAsync(const Tools::Listener<>::Function& callback, float timeout) {
    (void)timeout;
    Tools::Internal::ListenerControlExtensions::SafeInvoke(Tools::Listener<>(callback));
}

}  // namespace Kovrin::Tamber::Core
