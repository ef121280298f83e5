#pragma once
// The player's preferences, the record "player_preferences_data" of the domain "Default" ({"h": haptics, "m": music,
// "s": sound effects, "n": the player name or null}); a missing record has every switch on and no name. Each setter
// saves at once.
//
// Starting the service hands it to the effect manager as its preference source and to the audio player as its audio
// preferences, through the two hooks below, which the audio and effects feature sets when it is linked; unset, the
// start does only the read. Main thread.

#include <functional>
#include <optional>
#include <string>

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Player {

class PreferencesData : public IPreferencesDataProvider,
                        public IPreferencesDataSetter,
                        public IAudioPreferences,
                        public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    static constexpr const char* SaveKey = "player_preferences_data";

    struct SaveableData {
        bool _isHapticsEnabled = true;
        bool _isMusicEnabled = true;
        bool _isSfxEnabled = true;
        std::optional<std::string> _playerName;

        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_isHapticsEnabled, JsonAlias("h")),
                           TAMBER_JSON_FIELD(_isMusicEnabled, JsonAlias("m")),
                           TAMBER_JSON_FIELD(_isSfxEnabled, JsonAlias("s")),
                           TAMBER_JSON_FIELD(_playerName, JsonAlias("n")))
    };

    // Set by the audio and effects feature: start the effect manager with this preference source; give the audio
    // player its audio preferences (the audio player exists by then).
    static inline std::function<void(IPreferencesDataProvider&)> StartEffectManager;
    static inline std::function<void(IAudioPreferences&)> SetAudioPlayerPreferences;

    void Initialize() override;

    std::optional<std::string> PlayerName() const override { return _data._playerName; }
    bool IsMusicEnabled() const override { return _data._isMusicEnabled; }
    bool IsSfxEnabled() const override { return _data._isSfxEnabled; }
    bool IsHapticsEnabled() const override { return _data._isHapticsEnabled; }

    void SetPlayerName(std::optional<std::string> name) override;
    void SetMusicEnabled(bool enabled) override;
    void SetSfxEnabled(bool enabled) override;
    void SetHapticsEnabled(bool enabled) override;

private:
    void Save();

    SaveableData _data;
};

}  // namespace Lexaline::Player
