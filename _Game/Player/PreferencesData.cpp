/*
 * Loads the stored preferences at start, and each setter changes its own field and then writes the
 * whole record back through Save.
 */
#include "_Game/Player/PreferencesData.h"

#include <utility>

#include "_Game/Core/PersistentDataService.h"

namespace Lexaline::Player {

using Core::PersistentDataService;

void PreferencesData::Initialize() {
    if (PersistentDataService::DataExists(SaveKey)) _data = PersistentDataService::GetData<SaveableData>(SaveKey);
    // Both hooks run after the read, so that what they start sees the stored switches and not the
    // defaults. The test is needed because calling an empty std::function throws.
    if (StartEffectManager) StartEffectManager(*this);
    if (SetAudioPlayerPreferences) SetAudioPlayerPreferences(*this);
}

void PreferencesData::Save() { PersistentDataService::SaveData(SaveKey, _data); }

void PreferencesData::SetPlayerName(std::optional<std::string> name) {
    _data._playerName = std::move(name);
    Save();
}

void PreferencesData::SetMusicEnabled(bool enabled) {
    _data._isMusicEnabled = enabled;
    Save();
}

void PreferencesData::SetSfxEnabled(bool enabled) {
    _data._isSfxEnabled = enabled;
    Save();
}

void PreferencesData::SetHapticsEnabled(bool enabled) {
    _data._isHapticsEnabled = enabled;
    Save();
}

}  // namespace Lexaline::Player
