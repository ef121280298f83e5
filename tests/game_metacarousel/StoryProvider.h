/*
 * Flattens a list of stories into one run of places and answers the carousel's questions by index
 * into that run. The constructor notes in _starts where each story begins, and the story lookups
 * work from those starts. StoriesOf builds matching input from bare level requirements, so its
 * result can go straight to the constructor. currentPlace and the referenced player's level are
 * read at query time, so a test can change either after construction without building a new
 * provider.
 */
#pragma once
// A place provider over a list of stories for the carousel's tests and window demo: a place is unlocked when its
// requirement is below the player's current level index; the current place is set by the test; claims and choices
// only move it. Progress queries the carousel does not use answer zero.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "tests/support/FakeLevelServices.h"

namespace CarouselTest {

using FakePlayer = FakeLevelServices::FakePlayer;
using Lexaline::MetaContracts::PlaceDefinition;
using Lexaline::MetaContracts::StoryDefinition;
using Lexaline::MetaContracts::StoryProgressData;

class StoryProvider : public Lexaline::MetaContracts::IMetaPlaceProvider {
public:
    using Stories = std::vector<std::shared_ptr<StoryDefinition>>;

    // The stories as given; story 0 should hold the placeholder place alone.
    StoryProvider(const FakePlayer& player, Stories stories) : _player(player), _stories(std::move(stories)) {
        // Each story must have its Places set, even if to an empty list, because the optional is
        // dereferenced unchecked.
        for (const auto& story : _stories) {
            // The start is taken before the story's own places are added, while PlaceCount() still
            // counts just the earlier ones. Requirements {{10, 20}, {30}} through StoriesOf give
            // places 0 to 3 and starts 0, 1, 3.
            _starts.push_back(PlaceCount());
            for (const auto& place : *story->Places) _places.push_back(place);
        }
    }
    // Story 0 with the placeholder, then story s holding the places of requirements[s - 1], numbered on from 1, each
    // named "name_<index>" and described by "description_<index>".
    static Stories StoriesOf(const std::vector<std::vector<int>>& requirements) {
        Stories stories;
        int next = 0;
        // Captures by reference so that the place numbers in next run on from one story to the
        // next, and so that stories.size(), read before the push, is the new story's index.
        const auto add = [&](const std::vector<int>& story) {
            auto definition = std::make_shared<StoryDefinition>();
            definition->Index = static_cast<int>(stories.size());
            definition->CardIconName = "anchor";
            definition->Places.emplace();
            for (int required : story) {
                auto place = std::make_shared<PlaceDefinition>();
                place->Index = next++;
                place->RequiredLevelCount = required;
                place->Palette = 1;
                place->LocalizationKey = "name_" + std::to_string(place->Index);
                place->DescriptionLocalizationKey = "description_" + std::to_string(place->Index);
                definition->Places->push_back(place);
            }
            stories.push_back(definition);
        };
        add({0});
        for (const auto& story : requirements) add(story);
        return stories;
    }

    int currentPlace = 0;

    int CurrentPlaceIndex() const override { return currentPlace; }
    int PlaceCount() const override { return static_cast<int>(_places.size()); }
    const PlaceDefinition& CurrentPlace() const override { return GetPlace(currentPlace); }
    const PlaceDefinition& GetPlace(int index) const override {
        // An index out of range falls back to place 0, so the list must hold at least one place.
        return *_places[index >= 0 && index < PlaceCount() ? static_cast<std::size_t>(index) : 0];
    }
    bool IsPlaceUnlocked(int placeIndex) const override {
        // The range is checked here as well, since GetPlace would otherwise answer for place 0.
        // The comparison is strict: a place requiring 25 is still locked at level 25 and opens at
        // 26.
        return placeIndex >= 0 && placeIndex < PlaceCount() && GetPlace(placeIndex).RequiredLevelCount < _player.level;
    }
    int PendingUnlockIndex() const override { return -1; }
    void RefreshPlace() override {}
    void SetPlace(int placeIndex) override { currentPlace = placeIndex; }
    void ConsumePendingUnlock() override {}
    void ClaimPendingUnlock(int placeIndex) override { currentPlace = placeIndex; }
    bool IsPlaceholderActive() const override { return currentPlace == 0; }
    int DisplayPlaceCount() const override { return PlaceCount() - 1; }
    int ToDisplayIndex(int placeIndex) const override { return placeIndex - 1; }
    int ToPlaceIndex(int displayIndex) const override { return displayIndex + 1; }
    bool TryGetPendingClaimCommunication(std::string&, std::string&) const override { return false; }
    void ConsumePendingClaimCommunication() override {}
    int StoryCount() const override { return static_cast<int>(_stories.size()); }
    int CurrentStoryIndex() const override { return GetStoryIndexForPlace(currentPlace); }
    const StoryDefinition* GetStory(int storyIndex) const override {
        return storyIndex >= 0 && storyIndex < StoryCount() ? _stories[static_cast<std::size_t>(storyIndex)].get()
                                                            : nullptr;
    }
    int GetStoryIndexForPlace(int placeIndex) const override {
        // Searches from the last story down for the first start not above the place. With starts
        // 0, 1, 3, place 2 fails against 3 and matches 1, giving story 1. A negative index matches
        // none and gives story 0.
        for (int s = StoryCount() - 1; s >= 0; --s)
            if (placeIndex >= _starts[static_cast<std::size_t>(s)]) return s;
        return 0;
    }
    int GetStoryStartPlaceIndex(int storyIndex) const override {
        return storyIndex >= 0 && storyIndex < StoryCount() ? _starts[static_cast<std::size_t>(storyIndex)] : 0;
    }
    int GetActiveStoryPlaceCount() const override {
        return static_cast<int>(GetStory(CurrentStoryIndex())->Places->size());
    }
    int ToStoryLocalDisplayIndex(int placeIndex) const override {
        // Counts from the start of the current story, not of the story that holds placeIndex: with
        // starts 0, 1, 3 and current place 1, place 3 gives 2.
        return placeIndex - GetStoryStartPlaceIndex(CurrentStoryIndex());
    }
    int FromStoryLocalDisplayIndex(int local) const override {
        return local + GetStoryStartPlaceIndex(CurrentStoryIndex());
    }
    StoryProgressData GetStoryProgress(int) const override { return {}; }
    float CalculateProgressForCompletedLevels(int) const override { return 0; }
    int FindFirstLockedPlaceIndexForCompletedLevels(int) const override { return -1; }
    void AdminSetPendingUnlock(int) override {}

private:
    // Held by reference, so the player must outlive the provider.
    const FakePlayer& _player;
    // Shares its definitions with the stories; the position here is the place index the queries
    // take.
    std::vector<std::shared_ptr<PlaceDefinition>> _places;
    std::vector<std::shared_ptr<StoryDefinition>> _stories;
    std::vector<int> _starts;
};

}  // namespace CarouselTest
