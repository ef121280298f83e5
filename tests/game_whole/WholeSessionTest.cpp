// The whole session on the manual clock, headless, in this process, through pointer input and the back key only (the
// script of session/WholeSession.h): a new player from the first launch to the daily gift and the switches turned off;
// a restart on the same data folder; the switches still off and obeyed, turned on again; the round of the seven
// languages; then the later phases (session/LaterPhases.h): two places unlocked, claimed and the other one selected,
// the event bar after a win with its popup and info, the daily quests claimed, the FAQ over the sample help centre
// opened and closed, admin mode entered by its gesture and the admin utility's rows reached in the panel. The scenes in
// order and the saved records read back from the data folder after the program has quit, and the record checks
// noticing a record that disagrees; on the home screen and in level 2 every themed widget has a colour for every place
// of the place list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "tests/game_whole/session/Headless.h"
#include "tests/game_whole/session/LaterPhases.h"
#include "tests/game_whole/session/WholeSession.h"

namespace {

using WholeSession::Lines;
namespace Phases = WholeSession::LaterPhases;

class WholeSessionTest : public WholeSession::HeadlessTest {};

TEST_F(WholeSessionTest, ANewPlayerPlaysTwoBootsFromTheFirstLaunchThroughTheSwitchesTheSevenLanguagesAndTheLaterPhases) {
    Boot();
    WholeSession::Script first(host);
    std::map<std::string, std::vector<std::string>> unthemed;
    first.AtRest = [&](const std::string& where) {
        for (int place = 0; place <= WholeSession::LastPlace(); ++place) {
            const auto found = WholeSession::UnthemedGraphics(place);
            if (!found.empty()) unthemed[where + ", place " + std::to_string(place)] = found;
        }
    };
    WholeSession::Result result = first.RunFirstBoot();
    ASSERT_TRUE(result.ok) << result.failure << "\n" << Lines(result.journal);
    for (const auto& [where, graphics] : unthemed) ADD_FAILURE() << where << " falls back to pink:\n" << Lines(graphics);

    Restart();
    Phases::PrepareBoot();
    Boot();
    WholeSession::Script second(host, result);
    Phases::Register(second);
    result = second.RunAfterRestart();
    ASSERT_TRUE(result.ok) << result.failure << "\n" << Lines(result.journal);
    const auto fact = [&result](const char* key) {
        const auto found = result.facts.find(key);
        return found == result.facts.end() ? std::string("(none)") : found->second;
    };
    // Places 1 and 2 are reached after 4 and 10 levels; the carousel's card before the current one is place 1.
    EXPECT_EQ(fact("meta.claimed"), "1,2");
    EXPECT_EQ(fact("meta.selected"), "1");
    EXPECT_EQ(fact("meta.unthemed"), "0") << "every themed home widget has a colour for the selected place";
    EXPECT_NE(fact("pe.before"), fact("pe.after")) << "the win moved the event on";
    EXPECT_EQ(fact("pe.infoSeen"), "1");
    EXPECT_EQ(fact("dq.infoSeen"), "1");
    EXPECT_EQ(fact("faq.closed"), "1");
    EXPECT_EQ(fact("admin.closed"), "1");
    for (const auto& [key, value] : result.facts) std::printf("fact %s = %s\n", key.c_str(), value.c_str());

    // The language selector comes first only when the device's language and the player's country do not agree.
    const std::vector<std::string> states = {"welcome", "level 1", "win popup", "second-level prompt", "greeting",
                                             "start button", "level 2", "daily gift", "daily gift claimed",
                                             "switches off", "restart", "home after the restart", "silent while off",
                                             "switches on", "home in TR", "home in FR", "home in EN",
                                             "phase meta place", "event popup", "daily quests", "FAQ closed",
                                             "admin mode"};
    for (const std::string& state : states) {
        EXPECT_NE(std::find(result.journal.begin(), result.journal.end(), state), result.journal.end()) << state;
    }

    // What the data folder holds once the program has quit, read by a new process.
    Restart();
    std::vector<std::string> problems = WholeSession::CheckSavedRecords(result);
    for (std::string& problem : Phases::CheckRecords(result)) problems.push_back(std::move(problem));
    EXPECT_TRUE(problems.empty()) << Lines(problems) << Lines(result.languages) << Lines(result.journal);

    // Each later record disagreeing with the session is noticed.
    for (const auto& [key, wrong] : std::vector<std::pair<std::string, std::string>>{
             {"meta.selected", "2"}, {"pe.after", "0/0"}, {"dq.levels", "9,9,9"}}) {
        WholeSession::Result altered = result;
        altered.facts[key] = wrong;
        EXPECT_EQ(Phases::CheckRecords(altered).size(), 1u) << key;
    }
    using Kovrin::Tamber::Admin::SuperUser;
    Kovrin::Tamber::Core::PersistentData::Delete(SuperUser::CODE, SuperUser::PD_DOMAIN);
    EXPECT_EQ(Phases::CheckRecords(result).size(), 1u) << "admin mode lost for the next start";
}

}  // namespace
