#pragma once
// What the rest of the game sees of the player records: the level the player is on and the level set last played
// with the first completions of a 9x9 and a 12x12 board; the music, sound-effect and haptics switches and the player
// name; the app versions that have run. The services are in _Game/Player.

#include <optional>
#include <string>
#include <vector>

namespace Lexaline::Player {

class IPlayerLevelDataProvider {
public:
    virtual ~IPlayerLevelDataProvider() = default;
    // The level the player plays next, counted from 1.
    virtual int CurrentLevelIndex() const = 0;
    virtual const std::string& LastPlayedSetName() const = 0;
    virtual bool First9x9Completed() const = 0;
    virtual bool First12x12Completed() const = 0;
    // From the win of level 1 until ClearJustCompletedFirstLevel.
    virtual bool JustCompletedFirstLevel() const = 0;
    // The wins of this run counted from the one that completed the first 12x12 board; 0 before it.
    virtual int LevelStreakAfter12x12() const = 0;
    virtual void ClearJustCompletedFirstLevel() = 0;
};

class IPlayerLevelDataSetter {
public:
    virtual ~IPlayerLevelDataSetter() = default;
    virtual void SetCurrentLevelIndex(int levelIndex) = 0;
    // A change from one set to another deletes the level in progress (the first name stored does not).
    virtual void SetLastPlayedSetName(const std::string& setName) = 0;
    // Marks the first 9x9 and 12x12 completions that lie before `levelIndex` (after an admin jump).
    virtual void MarkBoardSizesCompletedForLevel(int levelIndex) = 0;
};

class IPreferencesDataProvider {
public:
    virtual ~IPreferencesDataProvider() = default;
    virtual std::optional<std::string> PlayerName() const = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual bool IsSfxEnabled() const = 0;
    virtual bool IsHapticsEnabled() const = 0;
};

class IPreferencesDataSetter {
public:
    virtual ~IPreferencesDataSetter() = default;
    virtual void SetPlayerName(std::optional<std::string> name) = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    virtual void SetSfxEnabled(bool enabled) = 0;
    virtual void SetHapticsEnabled(bool enabled) = 0;
};

// The two switches the audio player reads.
class IAudioPreferences {
public:
    virtual ~IAudioPreferences() = default;
    virtual bool IsMusicEnabled() const = 0;
    virtual bool IsSfxEnabled() const = 0;
};

}  // namespace Lexaline::Player

namespace Lexaline::VersionTracking {

class IVersionTrackingProvider {
public:
    virtual ~IVersionTrackingProvider() = default;
    // Every app version that has run, in the order first seen.
    virtual const std::vector<std::string>& SeenVersions() const = 0;
    // The version that ran before the current one was first seen; empty on the first run.
    virtual const std::string& PreviousVersion() const = 0;
    virtual std::string CurrentVersion() const = 0;
    virtual bool IsFirstLaunchOnCurrentVersion() const = 0;
};

}  // namespace Lexaline::VersionTracking
