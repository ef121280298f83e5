#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/tamber_json/TestRecords.h"

namespace JsonTest {
namespace {

// Calls share only the record registry and the per-record caches; first uses may race on several threads.
TEST(TamberJsonThreads, WritersAndReadersRunConcurrently) {
    // Class-wide members are left out: reading them sets process-wide values, which concurrent readers would race on.
    constexpr int instances = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
    const std::string expected = TamberJson::Serialize(MakeGolden(), instances);
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                Canvas canvas;
                canvas.main = std::make_shared<Circle>();
                std::string text = TamberJson::Serialize(canvas);
                Canvas back = TamberJson::Deserialize<Canvas>(text);
                if (!dynamic_cast<Circle*>(back.main.get())) ++mismatches;
                GoldenRecord g = TamberJson::Deserialize<GoldenRecord>(expected, instances);
                g.stack = MakeGolden().stack;
                if (TamberJson::Serialize(g, instances) != expected) ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace JsonTest
