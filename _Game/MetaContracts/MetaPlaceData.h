#pragma once
// The current meta place for the whole process, so that any screen can be themed after it without knowing the meta
// service: its declared index (the key of every per-place colour and sprite map), story, palette, text keys, art and
// the progress toward the next place. Only the meta service publishes it (SetCurrentPlace); the defaults hold until
// its first publication, so the launch scene sees only them.
//
// OnPlaceChanged fires on every publication, whether or not anything changed (the service's start, every claim,
// change of place and refresh); services that must react only to a real change follow the MetaPlaceChanged signal
// instead. A themed widget applies the current theme once, then adds its listener, and removes it when destroyed;
// listeners may remove themselves or others during the call, and one that throws is reported while the rest run.
// Main thread only.

#include <string>

#include "Engine/Graphics/Fwd.h"
#include "Engine/Runtime/Notification.h"

namespace Lexaline::MetaContracts {

class MetaPlaceData {
public:
    // The built-in resource folders of the place art.
    static constexpr const char* BACKGROUNDS_FOLDER = "Backgrounds";
    static constexpr const char* FRAMES_FOLDER = "Frames";

    static inline int CurrentPlaceIndex = 0;
    static inline int CurrentStoryIndex = 0;
    static inline int CurrentPaletteIndex = 0;
    static inline std::string LocalizationKey;
    static inline std::string DescriptionLocalizationKey;
    static inline std::string AfterClaimCommunicationTitleLocalizationKey;
    static inline std::string AfterClaimCommunicationDescriptionLocalizationKey;
    // None when the place names no art or its resource is missing.
    static inline Engine::SpritePtr BackgroundSprite;
    static inline Engine::SpritePtr FrameSprite;
    // 0..1 from the last reached place toward the next locked one.
    static inline float NextPlaceProgress = 0;
    static inline bool IsPlaceholder = false;

    static inline Engine::Notification<> OnPlaceChanged;

    // Sets every property, loads "Backgrounds/<backgroundName>" and "Frames/<frameName>" (none when missing or
    // unnamed), then raises OnPlaceChanged.
    static void SetCurrentPlace(int index, const std::string& localizationKey,
                                const std::string& descriptionLocalizationKey, const std::string& backgroundName,
                                const std::string& frameName, int paletteIndex, int storyIndex, bool isPlaceholder,
                                float nextPlaceProgress, const std::string& afterClaimCommunicationTitleLocalizationKey,
                                const std::string& afterClaimCommunicationDescriptionLocalizationKey);

    // The defaults again and no listeners (tests, which share the process).
    static void ResetForTesting();
};

}  // namespace Lexaline::MetaContracts
