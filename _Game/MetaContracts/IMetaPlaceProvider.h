#pragma once
// What the game asks of the meta progression: the places (a flat list of every story's places in configuration
// order, place 0 being the placeholder theme), the stories, which places are unlocked, the current place, the
// pending unlock and its claim, and the progress arithmetic over the places' required level counts.
//
// Three kinds of index: a place index is a position in the flat list; a display index is place index - 1 (the
// placeholder is never shown); a story list index is a position in the story list, story 0 holding the placeholder.
// Out-of-range arguments give neutral answers (none, 0, false, the all-zero progress); GetPlace and CurrentPlace
// answer the placeholder place for an index outside the list, with an error logged.

#include <string>

#include "_Game/MetaContracts/PlaceDefinition.h"

namespace Lexaline::MetaContracts {

// The progress of one story. The all-zero record (no story, both flags false) answers a story index out of range.
struct StoryProgressData {
    int StoryListIndex = 0;
    const StoryDefinition* Story = nullptr;
    int FirstPlaceIndex = 0;
    int UnlockedPlaceCount = 0;
    int TotalPlaceCount = 0;
    // Unlocked / total; 0 for a story without places.
    float NormalizedProgress = 0;
    // The story's first place is not unlocked.
    bool IsLocked = false;
    // Every place unlocked (so a story without places counts as completed).
    bool IsCompleted = false;
};

class IMetaPlaceProvider {
public:
    virtual ~IMetaPlaceProvider() = default;

    virtual int CurrentPlaceIndex() const = 0;
    // Places in the flat list, the placeholder included.
    virtual int PlaceCount() const = 0;
    virtual const PlaceDefinition& CurrentPlace() const = 0;
    virtual const PlaceDefinition& GetPlace(int index) const = 0;
    // Inside the list and its required level count is below the player's current level index (that many levels
    // completed).
    virtual bool IsPlaceUnlocked(int placeIndex) const = 0;
    // The unlock a level completion marked and nobody has taken yet; -1 none.
    virtual int PendingUnlockIndex() const = 0;
    // Decides the current place again (a locked or pending choice gives way) and publishes it.
    virtual void RefreshPlace() = 0;
    // Makes an unlocked or locked place current by choice (not 0, not the current one, inside the list).
    virtual void SetPlace(int placeIndex) = 0;
    // The pending unlock is taken for showing; the saved record still holds it until the claim.
    virtual void ConsumePendingUnlock() = 0;
    // Makes the place current and clears the pending unlock; keeps the place's after-claim message for the home
    // screen when it has one.
    virtual void ClaimPendingUnlock(int placeIndex) = 0;
    virtual bool IsPlaceholderActive() const = 0;
    virtual int DisplayPlaceCount() const = 0;
    virtual int ToDisplayIndex(int placeIndex) const = 0;
    virtual int ToPlaceIndex(int displayIndex) const = 0;
    // True with both keys when a claim left an after-claim message; otherwise false and both keys empty.
    virtual bool TryGetPendingClaimCommunication(std::string& titleKey, std::string& subtitleKey) const = 0;
    virtual void ConsumePendingClaimCommunication() = 0;
    virtual int StoryCount() const = 0;
    virtual int CurrentStoryIndex() const = 0;
    // None when out of range.
    virtual const StoryDefinition* GetStory(int storyIndex) const = 0;
    // 0 for a place no story declares.
    virtual int GetStoryIndexForPlace(int placeIndex) const = 0;
    // The place index of the story's first place; 0 when out of range.
    virtual int GetStoryStartPlaceIndex(int storyIndex) const = 0;
    // Places of the current story; 0 when it is out of range.
    virtual int GetActiveStoryPlaceCount() const = 0;
    virtual int ToStoryLocalDisplayIndex(int placeIndex) const = 0;
    virtual int FromStoryLocalDisplayIndex(int storyLocalIndex) const = 0;
    virtual StoryProgressData GetStoryProgress(int storyListIndex) const = 0;
    // 1 when every place is reached; else the share of the way from the place before the first locked one to it.
    virtual float CalculateProgressForCompletedLevels(int completedLevels) const = 0;
    // The first place index from 1 whose required count is above `completedLevels`; -1 when there is none.
    virtual int FindFirstLockedPlaceIndexForCompletedLevels(int completedLevels) const = 0;
    // Marks any place as the pending unlock, unchecked, and saves (the admin tool).
    virtual void AdminSetPendingUnlock(int placeIndex) = 0;
};

}  // namespace Lexaline::MetaContracts
