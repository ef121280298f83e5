#pragma once
// Index conversions between the flat place list and one story's own list of places; `storyStart` is the place index
// of the story's first place.

#include <memory>
#include <vector>

#include "_Game/MetaContracts/PlaceDefinition.h"

namespace Lexaline::Meta {

struct StoryWindowHelper {
    static int GetStoryPlaceCount(int /*storyStart*/, int storyPlaceCount) { return storyPlaceCount; }
    static int ToStoryLocalIndex(int placeIndex, int storyStart) { return placeIndex - storyStart; }
    static int ToGlobalPlaceIndex(int storyLocalIndex, int storyStart) { return storyLocalIndex + storyStart; }
    // The requirement of the place before page `storyLocalPageIndex`: for the first page (or below) the requirement
    // of the place just before the story, given by the caller; otherwise that of the story's previous place (0 for
    // a page past the list or a missing entry).
    static int GetPreviousRequiredLevel(const std::vector<std::shared_ptr<MetaContracts::PlaceDefinition>>& storyPlaces,
                                        int storyLocalPageIndex, int globalPrecedingPlaceRequiredLevel) {
        if (storyLocalPageIndex <= 0) return globalPrecedingPlaceRequiredLevel;
        const auto previous = static_cast<std::size_t>(storyLocalPageIndex - 1);
        if (previous >= storyPlaces.size() || !storyPlaces[previous]) return 0;
        return storyPlaces[previous]->RequiredLevelCount;
    }
};

}  // namespace Lexaline::Meta
