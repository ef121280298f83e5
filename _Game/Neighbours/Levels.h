#pragma once
// Stand-ins of the level catalogue and of the player records: the level data, the player's level progress, the
// player's preferences and the version tracking.
//
// Stand-in behaviour: the services exist under their interfaces and hold nothing; the player's level data follows
// LevelCompleted at UPDATE_PLAYER_LEVEL_DATA (where it will advance the level index) and does nothing on it.

#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::Levels {

class ILevelDataProvider {
public:
    virtual ~ILevelDataProvider() = default;
};
class ILevelDataSetter {
public:
    virtual ~ILevelDataSetter() = default;
};
class ILevelSetDataProvider {
public:
    virtual ~ILevelSetDataProvider() = default;
};

class LevelsController : public ILevelDataProvider, public ILevelDataSetter, public ILevelSetDataProvider {};

}  // namespace Lexaline::Levels

namespace Lexaline::Player {

class IPlayerLevelDataProvider {
public:
    virtual ~IPlayerLevelDataProvider() = default;
};
class IPlayerLevelDataSetter {
public:
    virtual ~IPlayerLevelDataSetter() = default;
};

class PlayerLevelData : public IPlayerLevelDataProvider,
                        public IPlayerLevelDataSetter,
                        public Neighbours::LevelCompletedFollower<
                            GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_PLAYER_LEVEL_DATA> {};

class IPreferencesDataProvider {
public:
    virtual ~IPreferencesDataProvider() = default;
};
class IPreferencesDataSetter {
public:
    virtual ~IPreferencesDataSetter() = default;
};

class PreferencesData : public IPreferencesDataProvider, public IPreferencesDataSetter {};

}  // namespace Lexaline::Player

namespace Lexaline::VersionTracking {

class IVersionTrackingProvider {
public:
    virtual ~IVersionTrackingProvider() = default;
};

class Data : public IVersionTrackingProvider {};

}  // namespace Lexaline::VersionTracking
