#pragma once
// Stand-in of the meta progression: the process-wide current place that themes the screens, the dot variants, the
// keys of the meta record and of the meta configuration that the launch view reads itself, and the meta service.
//
// Stand-in behaviour: the current place is the placeholder place 0 until someone sets it; the service follows
// LevelCompleted at MARK_HINT_TUTORIAL_COMPLETE (where it will mark a place to unlock), does nothing on it and sends
// nothing. It is bound in one place (ProjectInstaller), so the real service replaces it there.

#include "Engine/Runtime/Notification.h"
#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::Meta {

class MetaPlaceData {
public:
    // 0 is the placeholder place.
    static inline int CurrentPlaceIndex = 0;
    static inline int CurrentPaletteIndex = 0;
    // Raised when the current place changes: Add/Remove a listener, Invoke.
    static inline Engine::Notification<> OnPlaceChanged;

    static void ResetForTesting() {
        CurrentPlaceIndex = 0;
        CurrentPaletteIndex = 0;
        OnPlaceChanged.Clear();
    }
};

// The dot picture variants.
enum class DotVariant : int {
    Default = 0,
    Blue = 1,
    Brown = 2,
    Green = 3,
    Purple = 4,
    BrownWhite = 5,
    AliceGreen1 = 6,
    AliceGreen2 = 7,
    AliceGreen3 = 8,
    AliceGreen4 = 9,
    PurpleWhite = 10,
};

// The stored meta record: key, domain and the JSON keys its readers rely on.
struct MetaRecordKeys {
    static constexpr const char* SaveKey = "meta_user_data";
    static constexpr const char* Domain = "Meta";
    static constexpr const char* ChosenPlaceIndex = "cpi";
    static constexpr const char* PendingUnlockIndex = "pui";
};

// The built-in meta configuration: resource name and JSON keys (stories, a story's places, a place's index and its
// background sprite name under "Backgrounds/").
struct MetaConfigKeys {
    static constexpr const char* ResourceName = "MetaConfig";
    static constexpr const char* Stories = "s";
    static constexpr const char* Places = "p";
    static constexpr const char* PlaceIndex = "i";
    static constexpr const char* BackgroundName = "bn";
};

class IMetaPlaceProvider {
public:
    virtual ~IMetaPlaceProvider() = default;
    virtual int CurrentPlaceIndex() const = 0;
};

// The meta progression service (made with its parameterless constructor).
class Data : public IMetaPlaceProvider,
             public Neighbours::LevelCompletedFollower<
                 GlobalSignals::Level::LevelCompletedPriorityOrder::MARK_HINT_TUTORIAL_COMPLETE> {
public:
    int CurrentPlaceIndex() const override { return MetaPlaceData::CurrentPlaceIndex; }
};

}  // namespace Lexaline::Meta
