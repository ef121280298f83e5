// The level's analytics: the notation cut into parameters, the parameter order of every event, the reset's failed
// attempt and the meta indices.

#include "_Game/GameplaySession/GameplayController.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace Level = Lexaline::GlobalSignals::Level;
namespace Signals = Lexaline::Gameplay::Signals;
using Lexaline::Gameplay::Controller;
using Keys_t = std::vector<std::string>;

// Boots a session into a level, sends it level signals and reads back the events the recorder
// caught, comparing parameter keys as ordered lists and chosen values as text. The first test
// needs no session: it cuts strings directly through the controller's static function. The others
// depend on the order of signals, because a win moves the level index on and a reset starts the
// timer again. The last suite starts its level twice and judges the latest start event.
TEST(NotationParams, AreCutIntoHundredCharacterPiecesNamedByTheirIndex) {
    struct Row {
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    // The lengths sit around the cut: nothing gives no parameter at all, 100 still fits in one
    // piece, and 101 spills a single character into a second.
    for (const Row& row : {Row{0, {}}, Row{100, {100}}, Row{101, {100, 1}}, Row{250, {100, 100, 50}}}) {
        std::string notation;
        // The alphabet repeats every 26 characters, which does not divide 100, so pieces begin on
        // different letters: index 100 is 'w' and index 200 is 's'. Swapped or repeated pieces
        // would therefore show up in the joined text.
        for (std::size_t i = 0; i < row.length; ++i) notation += static_cast<char>('a' + i % 26);
        const Controller::Parameters parameters = Controller::NotationParams(notation);
        // This must stop the test on a mismatch, because the loop below indexes row.pieces by the
        // parameter's position.
        ASSERT_EQ(parameters.size(), row.pieces.size()) << row.length;
        std::string joined;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            EXPECT_EQ(parameters[i].Key, "notation_" + std::to_string(i));
            const std::string& text = std::get<std::string>(parameters[i].Data);
            EXPECT_EQ(text.size(), row.pieces[i]);
            joined += text;
        }
        EXPECT_EQ(joined, notation);
    }
}

// Runs one level from start through the check and the win to quitting, then compares the recorded
// events with a table of expected keys.
TEST_F(SessionFixture, EveryLevelEventCarriesItsParametersInOrderWithTheNotationLast) {
    BootInto(5);
    const StartupTesting::EventRecorder::Event* start = recorder->Find("level_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Keys(*start), (Keys_t{"mode", "id", "level_collection_name", "lang", "player_name", "meta_story_index",
                                    "meta_place_index"}))
        << "a start never carries notation";
    EXPECT_EQ(start->Param("mode"), "normal");
    EXPECT_EQ(start->Param("id"), "5");
    EXPECT_EQ(start->Param("lang"), "English");

    // The notation is added only after the start event was recorded, and read before the win so
    // that the later comparisons have a fixed text. It must not be empty, since an empty notation
    // yields no notation_0. It must also stay within 100 characters, because the whole text is
    // compared with that one piece.
    Find<INotationTracker>()->AddNotation(3, 7);
    const std::string notation = Find<INotationTracker>()->CurrentNotation();
    ASSERT_FALSE(notation.empty());
    // The order matters: the check has to run while the level is still being played, and quitting
    // comes last so that it reports the state after the win.
    Send<Signals::LevelNotCompletedCheck>();
    Send<Level::LevelCompleted>();
    driver.Quit();  // the followers stay while the win popup shows: quitting still reports the level

    struct Row {
        const char* event;
        Keys_t keys;
    };
    for (const Row& row :
         {Row{"level_not_completed_check", {"level_collection_name", "level_index", "dur", "level_snapshot",
                                            "player_name", "lang", "incorr_move_count", "notation_0"}},
          Row{"level_advanced", {"mode", "id", "status", "dur", "player_name", "lang", "incorr_move_count",
                                 "level_collection_name", "notation_0"}},
          Row{"level_application_quit", {"level_collection_name", "level_snapshot", "player_name", "lang", "dur",
                                         "level_index", "incorr_move_count"}}}) {
        const StartupTesting::EventRecorder::Event* event = recorder->Find(row.event);
        ASSERT_NE(event, nullptr) << row.event;
        Keys_t keys = Keys(*event);
        // Only a longer list is cut. A shorter one stays as it is, so a missing key still fails.
        // The quit row names seven keys, so an eighth would be dropped here before the comparison.
        if (keys.size() > row.keys.size()) keys.resize(row.keys.size());  // the notation may follow
        EXPECT_EQ(keys, row.keys) << row.event;
    }
    EXPECT_EQ(recorder->Find("level_not_completed_check")->Param("notation_0"), notation);
    EXPECT_EQ(recorder->Find("level_advanced")->Param("notation_0"), notation);
    const auto* won = recorder->Find("level_advanced");
    EXPECT_EQ(won->Param("status"), "1");
    // The win reports id 5, the level just played, although the level index has moved on to 6 by
    // the time of quitting.
    EXPECT_EQ(won->Param("id"), start->Param("id")) << "the won id is the start id";
    // After the win the level index has advanced and the count is 0.
    EXPECT_EQ(recorder->Find("level_application_quit")->Param("level_index"), "6");
    EXPECT_EQ(recorder->Find("level_application_quit")->Param("dur"), "0");
}

TEST_F(SessionFixture, AResetReportsTheAbandonedAttemptThenStartsTheSameLevelAgainFromZero) {
    BootInto(5);
    StepUntilTimerAt(40);
    Send<Level::ResetButtonClicked>();
    const auto failed = All("level_advanced");
    ASSERT_EQ(failed.size(), 1u);
    // The full list is compared without trimming, so an extra key such as notation_0 would fail.
    // Unlike the won event, this one places level_collection_name straight after dur and adds
    // level_snapshot and fail_reason.
    EXPECT_EQ(Keys(*failed[0]), (Keys_t{"mode", "id", "status", "dur", "level_collection_name", "level_snapshot",
                                        "player_name", "fail_reason", "lang", "incorr_move_count"}));
    EXPECT_EQ(failed[0]->Param("status"), "-1");
    EXPECT_EQ(failed[0]->Param("dur"), "40");
    EXPECT_EQ(failed[0]->Param("fail_reason"), "level_reset");
    EXPECT_EQ(Timer()->TimerSeconds(), 0);
    const auto starts = All("level_start");
    // One start comes from booting and one from the reset. The size is asserted first because
    // starts[1] is read next.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]->Param("id"), starts[0]->Param("id"));
    EXPECT_GT(Pieces()->GetAllPieces().size(), 0u) << "the pieces are spawned again";
    // Twelve frames of 0.1 s make 1.2 s, which counts as one whole second with 0.2 s to spare on
    // the lower side.
    driver.Step(12, 0.1);
    EXPECT_EQ(Timer()->TimerSeconds(), 1) << "and the clock counts on";
}

// Each parameter holds the level to boot into, then the story and place indices expected as text,
// in the order the test unpacks them.
class MetaIndexTest : public SessionFixture, public ::testing::WithParamInterface<std::tuple<int, std::string, std::string>> {};

TEST_P(MetaIndexTest, TheStartReportsTheCurrentStoryAndPlace) {
    const auto& [level, storyText, placeText] = GetParam();
    BootInto(level);
    Restart(level);  // the meta service decides the place at the start of the run, from the level index saved before
    const auto starts = All("level_start");
    ASSERT_FALSE(starts.empty());
    // Booting and restarting can each record a start, so the last one is taken: it belongs to the
    // run whose place was decided from the saved index.
    const auto* start = starts.back();
    EXPECT_EQ(start->Param("meta_story_index"), storyText);
    EXPECT_EQ(start->Param("meta_place_index"), placeText);
}

// Without a choice of their own, a player's current place is the highest unlocked one of the shipped places.
INSTANTIATE_TEST_SUITE_P(Places, MetaIndexTest,
                         ::testing::Values(std::tuple{30, "1", "4"},  // place 4 (28 levels), the last of story 1
                                           std::tuple{3, "0", "0"}));  // nothing unlocked yet: the placeholder

}  // namespace
}  // namespace SessionTest
