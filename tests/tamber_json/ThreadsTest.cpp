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

// Copies of one parsed tree (its containers and long texts are shared, counted blocks) are read and ended on several
// threads at once; the last one to end frees each block.
TEST(TamberJsonThreads, CopiesOfOneTreeEndOnSeveralThreads) {
    std::string text = "[";
    for (int i = 0; i < 2000; ++i) {
        text += (i ? "," : "") + std::string(R"({"name":"a text long enough to be held apart )") + std::to_string(i) +
                R"(","n":)" + std::to_string(i) + "}";
    }
    text += "]";
    std::atomic<int> mismatches{0};
    for (int round = 0; round < 20; ++round) {
        JsonObject tree = TamberJson::Deserialize(text);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&mismatches, copy = tree, t]() mutable {
                const JsonArray& items = copy.ArrayValue();
                JsonObject kept = items[static_cast<std::size_t>(t) * 100];
                copy = JsonObject();
                if (kept.DictValue().find("n")->second.IntValue() != t * 100) ++mismatches;
                if (kept.DictValue().find("name")->second.ToString().size() < 37) ++mismatches;
            });
        }
        tree = JsonObject();
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace JsonTest
