/*
 * Writes the shared static record of the current place and tells its listeners. The art is looked
 * up by name on each publication, and the notification comes after the last assignment, so a
 * listener reading the static fields sees one complete place.
 */
#include "_Game/MetaContracts/MetaPlaceData.h"

#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Resources.h"

namespace Lexaline::MetaContracts {

namespace {

// An empty name gives none without a lookup; the name "Lake" in the folder "Frames" loads
// "Frames/Lake".
Engine::SpritePtr LoadArt(const char* folder, const std::string& name) {
    if (name.empty()) return nullptr;
    return Engine::Resources::Load<Engine::Sprite>(std::string(folder) + "/" + name);
}

}  // namespace

void MetaPlaceData::SetCurrentPlace(int index, const std::string& localizationKey,
                                    const std::string& descriptionLocalizationKey, const std::string& backgroundName,
                                    const std::string& frameName, int paletteIndex, int storyIndex, bool isPlaceholder,
                                    float nextPlaceProgress,
                                    const std::string& afterClaimCommunicationTitleLocalizationKey,
                                    const std::string& afterClaimCommunicationDescriptionLocalizationKey) {
    CurrentPlaceIndex = index;
    CurrentStoryIndex = storyIndex;
    CurrentPaletteIndex = paletteIndex;
    LocalizationKey = localizationKey;
    DescriptionLocalizationKey = descriptionLocalizationKey;
    AfterClaimCommunicationTitleLocalizationKey = afterClaimCommunicationTitleLocalizationKey;
    AfterClaimCommunicationDescriptionLocalizationKey = afterClaimCommunicationDescriptionLocalizationKey;
    NextPlaceProgress = nextPlaceProgress;
    IsPlaceholder = isPlaceholder;
    BackgroundSprite = LoadArt(BACKGROUNDS_FOLDER, backgroundName);
    FrameSprite = LoadArt(FRAMES_FOLDER, frameName);
    // Must stay last: raised any earlier, it would let widgets theme themselves with the new index
    // and the previous place's sprites.
    OnPlaceChanged.Invoke();
}

void MetaPlaceData::ResetForTesting() {
    CurrentPlaceIndex = 0;
    CurrentStoryIndex = 0;
    CurrentPaletteIndex = 0;
    LocalizationKey.clear();
    DescriptionLocalizationKey.clear();
    AfterClaimCommunicationTitleLocalizationKey.clear();
    AfterClaimCommunicationDescriptionLocalizationKey.clear();
    BackgroundSprite.reset();
    FrameSprite.reset();
    NextPlaceProgress = 0;
    IsPlaceholder = false;
    // Listeners are dropped and not called, so the cleared values are never announced to them.
    OnPlaceChanged.Clear();
}

}  // namespace Lexaline::MetaContracts
