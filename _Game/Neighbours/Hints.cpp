/*
 * Connects the hint service to its signals in Initialize and disconnects it in Dismiss, both
 * through the shared Follow and Unfollow helpers.
 */
#include "_Game/Neighbours/Hints.h"

#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::Hint {

using namespace GlobalSignals;

void Data::Initialize() {
    Neighbours::Follow<Setting::LanguageChanged>(this, ENGINE_CALLBACK(this, Data, OnLanguageChanged));
    Neighbours::Follow<Level::ResetInLevelData>(this, ENGINE_CALLBACK(this, Data, OnResetInLevelData));
    Neighbours::Follow<Level::ResetInLevelDataAdmin>(this, ENGINE_CALLBACK(this, Data, OnResetInLevelDataAdmin));
}

// Names the same handler for each signal as Initialize does. Unfollow swallows exceptions, so one
// failed removal does not stop the next.
void Data::Dismiss() {
    Neighbours::Unfollow<Setting::LanguageChanged>(this, ENGINE_CALLBACK(this, Data, OnLanguageChanged));
    Neighbours::Unfollow<Level::ResetInLevelData>(this, ENGINE_CALLBACK(this, Data, OnResetInLevelData));
    Neighbours::Unfollow<Level::ResetInLevelDataAdmin>(this, ENGINE_CALLBACK(this, Data, OnResetInLevelDataAdmin));
}

}  // namespace Lexaline::Hint
