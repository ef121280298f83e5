/*
 * Decides whether a level text holds a readable, consecutively numbered level list and puts the
 * result into words. Check gathers everything into a report. Describe reduces that report to a
 * single line, while ControlLevel logs every mismatch, and both take the wording from the same
 * constants and MismatchLine.
 */
#include "_Game/Admin/LevelSetHealthChecker.h"

#include <exception>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/Levels/Level.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Admin {

namespace {

using Utilities::MyLog;

const Engine::TypeRegistrar<LevelSetHealthChecker, Engine::Component> levelSetHealthCheckerType{
    "Lexaline.Admin.LevelSetHealthChecker", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

std::string LevelSetHealthReport::Describe() const {
    // Tested first because a failed read also leaves the mismatch list empty; without this line it
    // would give the empty text that stands for a pass.
    if (!deserialized) return LevelSetHealthChecker::NotDeserializedLine;
    if (!mismatches.empty()) return LevelSetHealthChecker::MismatchLine(mismatches.front());
    return {};
}

LevelSetHealthReport LevelSetHealthChecker::Check(std::string_view levelFileText) {
    LevelSetHealthReport report;
    LevelsContracts::LevelCollection collection;
    try {
        collection = Kovrin::Tamber::Tools::TamberJson::Deserialize<LevelsContracts::LevelCollection>(levelFileText);
    } catch (const std::exception&) {
        return report;
    }
    // A text without a level list is not a level file, whatever else it holds.
    if (!collection._levels) return report;
    report.deserialized = true;
    report.levelCount = static_cast<int>(collection._levels->size());
    int expected = 1;
    for (const LevelsContracts::Level& level : *collection._levels) {
        // Resynchronising on the found index also handles repeats: 1, 2, 2, 3 gives one mismatch
        // (expected 3, found 2), after which 3 is expected and found. An empty list yields no
        // mismatch.
        if (level._index != expected) {
            report.mismatches.push_back({expected, level._index});
            expected = level._index;
        }
        ++expected;
    }
    return report;
}

std::string LevelSetHealthChecker::MismatchLine(const LevelIndexMismatch& mismatch) {
    return "Level index mismatch! Expected: " + std::to_string(mismatch.expected) +
           ", Found: " + std::to_string(mismatch.found);
}

void LevelSetHealthChecker::ControlLevel() {
    MyLog::Log(StartedLine);
    if (!_levelSet) {
        MyLog::LogError(NotAssignedLine);
        return;
    }
    // A run without mismatches logs nothing beyond the start line.
    const LevelSetHealthReport report = Check(_levelSet->text);
    if (!report.deserialized) {
        MyLog::LogError(NotDeserializedLine);
        return;
    }
    for (const LevelIndexMismatch& mismatch : report.mismatches) MyLog::LogError(MismatchLine(mismatch));
}

}  // namespace Lexaline::Admin
