// The default log sink's file and console lines: the rich-text markup a line carries for an on-screen console is left
// out, everything else is written as it came.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Core/Debug.h"
#include "tests/support/TestDriver.h"

namespace {

TEST(LogFileTest, PlainTextLeavesOutOnlyTheRichTextTags) {
    struct Case {
        std::string written;
        std::string plain;
    };
    const Case cases[] = {
        {"<color=aqua>Popup Opened: Shop</color>", "Popup Opened: Shop"},
        {"<b>bold</b>, <i>slanted</i>, <size=40>big</size>, <color=#ff0000ff>red</color>", "bold, slanted, big, red"},
        {"a < b and c > d", "a < b and c > d"},                      // comparisons, no tags
        {"<html> <br/> <colour=red> <color=>", "<html> <br/> <colour=red> <color=>"},  // not the console's tags
        {"left <b unfinished", "left <b unfinished"},
        {"<<b>x</b>>", "<x>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::Debug::PlainText(c.written), c.plain) << c.written;
}

TEST(LogFileTest, TheLogFileHoldsTheLinesWithoutMarkup) {
    Engine::Testing::TempDir dir;
    const std::string path = (dir.Path() / "lexaline.log").string();
    Engine::Debug::SetConsoleEnabled(false);
    ASSERT_TRUE(Engine::Debug::OpenLogFile(path));
    std::string mirrored;
    Engine::Debug::SetMirror([&mirrored](const Engine::LogEntry& entry) { mirrored = entry.text; });
    Engine::Debug::Log("<color=aqua>Coin amount set to: 250</color>");
    Engine::Debug::LogError("<b>REMOTE CONFIG</b> 3 < 4");
    Engine::Debug::SetMirror(nullptr);
    Engine::Debug::OpenLogFile("");
    Engine::Debug::SetConsoleEnabled(true);
    std::ifstream in(path);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, "Coin amount set to: 250\nerror: REMOTE CONFIG 3 < 4\n");
    EXPECT_EQ(mirrored, "<b>REMOTE CONFIG</b> 3 < 4") << "a receiver of its own gets the line as written";
}

}  // namespace
