/*
 * Checks that the event, stream and timer buses throw on a null payload and that the refused calls
 * leave no event pending or in delivery.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Exceptions.h"
#include "Quillon/Bus/EventBus.h"
#include "Quillon/Bus/StreamBus.h"
#include "Quillon/Bus/TimerBus.h"

namespace BusTests {

using namespace Kovrin::Quillon::ServiceLocator;

// A missing payload would be handed to followers as a reference to nothing: every bus refuses it.
TEST(BusPayloads, AMissingPayloadIsRefused) {
    auto events = EventBus::Create();
    auto streams = StreamBus::Create();
    auto timers = TimerBus::Create();
    struct Ping : Event {};
    struct Queue : Stream {};
    struct Clock : Timer {};
    // Registered first, so that the null payload is the only thing left for the calls below to
    // object to.
    events->Register<Ping>();
    streams->Register<Queue>();
    timers->Register<Clock>();
    EXPECT_THROW(events->TrySend<Ping>(std::shared_ptr<Ping>()), Engine::ArgumentNullException);
    EXPECT_THROW(events->Send<Ping>(std::shared_ptr<Ping>()), Engine::ArgumentNullException);
    EXPECT_THROW(streams->Play<Queue>(std::shared_ptr<Queue>()), Engine::ArgumentNullException);
    EXPECT_THROW(timers->Start<Clock>(std::shared_ptr<Clock>()), Engine::ArgumentNullException);
    // Both are static, process-wide readings: an event queued before the throw would still be
    // counted here.
    EXPECT_EQ(EventBus::PendingCount(), 0u);
    EXPECT_FALSE(EventBus::IsInvoking());
}

}  // namespace BusTests
