#pragma once
// The later phases of the scripted whole session: what a player reaches once the first levels are behind them,
// played on the home screen through the same Script (pointer input through its host, the back key queued on the
// engine's input), each from the home screen at rest, in English, back to it at rest.
//
// - "meta place": levels won from the home start button until the place popup opens by itself with a new place,
//   which is claimed with its button; again until a second place is claimed; then the explore screen opened from the
//   home meta-progress strip, the story picked, the carousel swiped one card back and that place selected, the home
//   screen themed by it.
// - "progressive event": one more level won, the home event bar filling after it and the coin figure of the top bar;
//   the event popup opened from the bar, its info popup opened by the info button, the back key closing the info and
//   a second back the popup.
// - "daily quest": the quest popup opened from its side button, its info popup opened and closed, every claimable
//   quest row claimed by a tap, the popup closed by its close button.
// - "faq": home settings, support, a support topic; the FAQ panel over the sample help centre lists its articles; its
//   close button gives the home screen back.
// - "admin": the admin key drawn as the admin gesture on the home screen switches admin mode on; its floating admin
//   button opens the SDK's admin panel; its framework tab lists the game's admin row groups and the "Level" group
//   opens on its rows; the panel is closed by the admin button.
//
// Each phase notes what it saw in the journal, takes one picture per state, and writes its facts into
// Result::facts under its own prefix ("meta.", "pe.", "dq.", "faq.", "admin."); CheckRecords compares them with the
// records the data folder holds after the program has quit.
//
//   WholeSession::LaterPhases::PrepareBoot();              // before the boot the phases run in
//   WholeSession::LaterPhases::Register(script);           // the five phases, in the order above
//   ... script.RunAfterRestart() ..., the program quits ...
//   std::vector<std::string> problems = WholeSession::LaterPhases::CheckRecords(result);

#include <string>
#include <vector>

#include "tests/game_whole/session/WholeSession.h"

namespace WholeSession::LaterPhases {

// The start options the phases need, set before the boot they run in: the FAQ over the sample help-centre client
// (the program's `--sample-faq`), and a tester's admin key for the admin gesture, stored as the remote values of an
// earlier fetch (the shipped key leaves the gesture off).
void PrepareBoot();

void Register(Script& script);

bool MetaPlace(Script& script);
bool ProgressiveEvent(Script& script);
bool DailyQuest(Script& script);
bool Faq(Script& script);
bool Admin(Script& script);

// The saved records against the facts of the phases that ran: "meta_user_data" in "Meta", "ProgressiveEventData",
// "progressive_event_info_seen", "daily_quest_data", "daily_quest_info_seen", and the admin "Code" in
// "RAVED.SuperUser" (admin mode kept for the next start); empty when all is right.
std::vector<std::string> CheckRecords(const Result& result);

}  // namespace WholeSession::LaterPhases
