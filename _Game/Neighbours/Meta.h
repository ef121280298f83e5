#pragma once
// Stand-in of the meta progression: the process-wide current place that themes the screens, and the meta service.
//
// Stand-in behaviour: the current place is the placeholder place 0 until someone sets it; the service follows
// LevelCompleted at MARK_HINT_TUTORIAL_COMPLETE (where it will mark a place to unlock) and does nothing on it.

#include <vector>

#include "Engine/Core/Callback.h"
#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::Meta {

class MetaPlaceData {
public:
    // 0 is the placeholder place.
    static inline int CurrentPlaceIndex = 0;
    static inline int CurrentPaletteIndex = 0;
    // Raised when the current place changes.
    static inline std::vector<Engine::Callback<void()>> OnPlaceChanged;

    static void ResetForTesting() {
        CurrentPlaceIndex = 0;
        CurrentPaletteIndex = 0;
        OnPlaceChanged.clear();
    }
};

class IMetaPlaceProvider {
public:
    virtual ~IMetaPlaceProvider() = default;
    virtual int CurrentPlaceIndex() const = 0;
};

class Data : public IMetaPlaceProvider,
             public Neighbours::LevelCompletedFollower<
                 GlobalSignals::Level::LevelCompletedPriorityOrder::MARK_HINT_TUTORIAL_COMPLETE> {
public:
    int CurrentPlaceIndex() const override { return MetaPlaceData::CurrentPlaceIndex; }
};

}  // namespace Lexaline::Meta
