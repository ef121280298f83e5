#pragma once
// The level-set health check: reads a level file with the SDK's JSON reader and walks its level list, expecting the
// indices 1, 2, 3, ... in file order. A level whose index differs is a mismatch; the walk goes on from the index found,
// so one gap (1, 2, 4, 5) is one mismatch, not one per later level.
//
// Check() is the pure part: the admin tool's level-set download runs it on a downloaded body before the body may
// replace the loaded set. LevelSetHealthChecker is the development component around it: ControlLevel() checks the
// level file assigned to `_levelSet` and writes the result to the game log. Main thread for the component; Check() has
// no state.
//
//   LevelSetHealthReport report = LevelSetHealthChecker::Check(text);
//   if (!report.Passed()) Reject(report.Describe());

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Resources.h"

namespace Lexaline::Admin {

struct LevelIndexMismatch {
    int expected = 0;
    int found = 0;
};

struct LevelSetHealthReport {
    // The text read as a level file with a level list.
    bool deserialized = false;
    int levelCount = 0;
    std::vector<LevelIndexMismatch> mismatches;

    bool Passed() const { return deserialized && mismatches.empty(); }
    // "Level Set could not be deserialized!", the first mismatch's line, or empty when the check passed.
    std::string Describe() const;
};

class LevelSetHealthChecker : public Engine::Component {
public:
    static constexpr const char* StartedLine = "--- Level Set Health Check Started ---";
    static constexpr const char* NotAssignedLine = "Level Set is not assigned!";
    static constexpr const char* NotDeserializedLine = "Level Set could not be deserialized!";

    static LevelSetHealthReport Check(std::string_view levelFileText);
    // "Level index mismatch! Expected: <expected>, Found: <found>".
    static std::string MismatchLine(const LevelIndexMismatch& mismatch);

    // The development button: logs the start line, then either the missing file, the unreadable file or one error
    // per mismatch.
    void ControlLevel();
    // Does nothing.
    void ControlBoardAndDeckInitialOpened() {}

    void SetLevelSet(std::shared_ptr<const Engine::TextAsset> levelSet) { _levelSet = std::move(levelSet); }

private:
    std::shared_ptr<const Engine::TextAsset> _levelSet;
};

}  // namespace Lexaline::Admin
