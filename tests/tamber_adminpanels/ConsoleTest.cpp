// The debug console keeps the engine log's newest entries while threads log at once, and shows the newest lines.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Text.h"
#include "Tamber/AdminPanels/DebugConsole.h"
#include "tests/support/TestDriver.h"

namespace {

using Kovrin::Tamber::Admin::DebugConsole;

// Four threads write 100 warnings apiece and one more line follows, 401 entries in all, which must
// overflow or exactly fill the console's limit for the size check to hold.
TEST(DebugConsoleTest, KeepsTheNewestEntriesWhileThreadsLogAndShowsTheLastOnes) {
    Engine::Testing::TestDriver driver;
    Engine::LogCapture quiet;
    DebugConsole::Install();
    DebugConsole::Clear();
    DebugConsole* console = DebugConsole::Show();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) Engine::Debug::LogWarning("t" + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (int i = 0; i < 20; ++i) driver.Step();  // the console reads while they write
    // Joining first makes "last" the newest entry; logged earlier, it could land among the
    // warnings.
    for (std::thread& thread : threads) thread.join();
    Engine::Debug::Log("last");

    const std::vector<std::string> lines = DebugConsole::Lines();
    ASSERT_EQ(lines.size(), DebugConsole::MaxEntries);
    EXPECT_EQ(lines.back(), "last");
    // The loop stops one short of the end, because the final entry is a plain log without the
    // "warning: " prefix.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("warning: t", 0), 0u) << lines[i];
    // One more frame lets the console put the final entry into its text.
    driver.Step();
    const std::string& shown = console->LogText()->GetText();
    EXPECT_EQ(shown.substr(shown.size() - 5), "\nlast");
    DebugConsole::Hide();
}

}  // namespace
