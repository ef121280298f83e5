#pragma once
// The simulated ads as a tester meets them, played through the Script of the whole session (pointer input through
// its host): the program's `--simulated-ads` run. The boot runs the ad mediation on the simulated SDKs with their
// shows drawn as panels (SimAdPanel), on a player past the tutorial who opens a level at once, with the interstitial
// gate's cooldown at zero (remote values of an earlier fetch). The script:
// - wins the level; the win brings an interstitial, a panel naming its network, format and unit, which stays over the
//   game (still in its level) until its Close button is pressed; the game then goes on to the home screen;
// - on the home screen asks for a rewarded ad twice, as the game's reward buttons do: the first closed after 2 s,
//   before its count ends, pays nothing (the flow's result is not Success, and the log says the ad was closed early);
//   the second, watched to the end of its count, pays (Success, reward granted).
// - then opens the SDK's admin panel on its home page and goes to its ads and remote-config pages.
// Pictures: "ads-interstitial", "ads-home", "ads-rewarded", "ads-rewarded-earned", "admin-home", "admin-ads",
// "admin-remote".
//
//   WholeSession::AdsSession::PrepareBoot(level);   // before the boot
//   WholeSession::AdsSession::Run(script);          // false: script.Current().failure says why

#include "tests/game_whole/session/WholeSession.h"

namespace WholeSession::AdsSession {

void PrepareBoot(int level);
bool Run(Script& script);

}  // namespace WholeSession::AdsSession
