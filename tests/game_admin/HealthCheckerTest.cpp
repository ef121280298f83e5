// The level-set health check: the report of a level file's index walk (a gap is one mismatch, the walk goes on from
// the index found), texts that are not level files, and the development component's log lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/Admin/LevelSetHealthChecker.h"
#include "tests/support/TestDriver.h"

namespace {

using Lexaline::Admin::LevelSetHealthChecker;

// Builds the least text the checks need: an object whose "ls" array holds one entry for each
// index, all with the same "di". The indices 1 and 2 give
// {"ls":[{"i":1,"di":"6x6"},{"i":2,"di":"6x6"}]}; no indices give {"ls":[]}, which still has to
// deserialize and pass.
std::string LevelsWithIndices(const std::vector<int>& indices) {
    std::string text = R"({"ls":[)";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) text += ",";
        text += R"({"i":)" + std::to_string(indices[i]) + R"(,"di":"6x6"})";
    }
    return text + "]}";
}

// The walk expects 1 first and, after each level, the found index plus one, whether or not it
// matched. So 1, 5, 2 gives two mismatches: 2 was expected and 5 found, then 6 was expected and 2
// found.
TEST(LevelSetHealthCheckerTest, TheIndexWalkCountsEachGapOnce) {
    const struct {
        std::vector<int> indices;
        std::vector<std::pair<int, int>> mismatches;  // expected, found
    } cases[] = {
        {{1, 2, 3}, {}},
        {{}, {}},
        {{1, 2, 4, 5}, {{3, 4}}},
        {{2, 3}, {{1, 2}}},
        {{1, 3, 3}, {{2, 3}, {4, 3}}},  // a repeated index is a second mismatch
        {{1, 5, 2}, {{2, 5}, {6, 2}}},
    };
    for (const auto& c : cases) {
        const auto report = LevelSetHealthChecker::Check(LevelsWithIndices(c.indices));
        EXPECT_TRUE(report.deserialized);
        EXPECT_EQ(report.levelCount, static_cast<int>(c.indices.size()));
        std::vector<std::pair<int, int>> found;
        for (const auto& m : report.mismatches) found.emplace_back(m.expected, m.found);
        EXPECT_EQ(found, c.mismatches) << LevelsWithIndices(c.indices);
        EXPECT_EQ(report.Passed(), c.mismatches.empty());
    }
}

TEST(LevelSetHealthCheckerTest, TextsThatAreNotLevelFilesFail) {
    // Two of these are valid JSON and fail by shape alone: an array at the root, and an object
    // without "ls".
    for (const char* text : {"", "not json", "<html></html>", "[1,2]", R"({"levels":[]})", R"({"ls":)"}) {
        const auto report = LevelSetHealthChecker::Check(text);
        EXPECT_FALSE(report.deserialized) << text;
        EXPECT_FALSE(report.Passed()) << text;
        EXPECT_EQ(report.Describe(), "Level Set could not be deserialized!") << text;
    }
}

TEST(LevelSetHealthCheckerTest, TheComponentLogsTheCheck) {
    Engine::Testing::TestDriver driver;
    // The capture keeps the lines of all the runs below, so each stage looks for a message that
    // the earlier stages don't cause.
    Engine::LogCapture log;
    Engine::GameObject* object = Engine::GameObject::Create("HealthChecker");
    auto* checker = object->AddComponent<LevelSetHealthChecker>();

    checker->ControlLevel();
    EXPECT_TRUE(log.Contains("--- Level Set Health Check Started ---"));
    EXPECT_TRUE(log.Contains("Level Set is not assigned!"));

    checker->SetLevelSet(std::make_shared<Engine::TextAsset>(Engine::TextAsset{"gap", LevelsWithIndices({1, 2, 4, 5})}));
    checker->ControlLevel();
    EXPECT_TRUE(log.Contains("Level index mismatch! Expected: 3, Found: 4"));
    int mismatchLines = 0;
    // Each text holding the message adds 1. The levels 4 and 5 both sit off their place, yet only
    // the step from 2 to 4 may be logged.
    for (const auto& text : log.AllTexts()) mismatchLines += text.find("Level index mismatch!") != std::string::npos;
    EXPECT_EQ(mismatchLines, 1);

    checker->SetLevelSet(std::make_shared<Engine::TextAsset>(Engine::TextAsset{"broken", "{"}));
    checker->ControlLevel();
    EXPECT_TRUE(log.Contains("Level Set could not be deserialized!"));
    checker->ControlBoardAndDeckInitialOpened();
}

}  // namespace
