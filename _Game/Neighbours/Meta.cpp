/*
 * Turns the configuration text into stories and places, answers lookups over them and applies the
 * current place. The constructors pass a story list to Index, which flattens it into parallel
 * arrays keyed by position; the lookups and the progress arithmetic read those arrays.
 * RefreshPlace works on the static MetaPlaceData, so a caller sets CurrentPlaceIndex first and
 * then refreshes.
 */
#include "_Game/Neighbours/Meta.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"

namespace Lexaline::Meta {

// Starting at 1 means place 0 never counts as locked and a found index has a predecessor, which
// the progress calculation relies on.
int MetaProgress::FindFirstLockedPlaceIndexForCompletedLevels(const std::vector<int>& requiredLevelCounts,
                                                              int completed) {
    for (std::size_t i = 1; i < requiredLevelCounts.size(); ++i) {
        if (requiredLevelCounts[i] > completed) return static_cast<int>(i);
    }
    return -1;
}

// With counts {0, 5, 15} and 8 completed, the first locked place is 2, so the result is (8 - 5) /
// (15 - 5) = 0.3.
float MetaProgress::CalculateProgressForCompletedLevels(const std::vector<int>& requiredLevelCounts, int completed) {
    const int locked = FindFirstLockedPlaceIndexForCompletedLevels(requiredLevelCounts, completed);
    if (locked == -1) return 1;
    const int from = requiredLevelCounts[static_cast<std::size_t>(locked - 1)];
    const int span = requiredLevelCounts[static_cast<std::size_t>(locked)] - from;
    // Keeps the division below away from a zero or negative span. The lower clamp matters when
    // place 0 itself requires more levels than are completed.
    if (span <= 0) return 0;
    return std::clamp(static_cast<float>(completed - from) / static_cast<float>(span), 0.0f, 1.0f);
}

std::optional<std::vector<MetaStory>> Data::ReadStories(const std::string& configText) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json root = nlohmann::json::parse(configText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto stories = root.find(MetaConfigKeys::Stories);
    if (stories == root.end() || !stories->is_array()) return std::nullopt;
    // A missing or non-integer field reads as 0 and does not reject the record.
    auto number = [](const nlohmann::json& record, const char* key) {
        const auto it = record.find(key);
        return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    std::vector<MetaStory> result;
    for (const nlohmann::json& storyRecord : *stories) {
        // Skipped records leave no gap, so later stories move up one position; lookups use that
        // position, not the Index field.
        if (!storyRecord.is_object()) continue;
        MetaStory story;
        story.Index = number(storyRecord, MetaConfigKeys::StoryIndex);
        const auto places = storyRecord.find(MetaConfigKeys::Places);
        if (places != storyRecord.end() && places->is_array()) {
            for (const nlohmann::json& placeRecord : *places) {
                if (!placeRecord.is_object()) continue;
                MetaPlace place;
                place.Index = number(placeRecord, MetaConfigKeys::PlaceIndex);
                place.RequiredLevelCount = number(placeRecord, MetaConfigKeys::RequiredLevelCount);
                place.Palette = number(placeRecord, MetaConfigKeys::Palette);
                const auto name = placeRecord.find(MetaConfigKeys::BackgroundName);
                if (name != placeRecord.end() && name->is_string()) place.BackgroundName = name->get<std::string>();
                story.Places.push_back(std::move(place));
            }
        }
        result.push_back(std::move(story));
    }
    return result;
}

Data::Data() {
    const auto text = Engine::Resources::LoadText(MetaConfigKeys::ResourceName);
    // A valid but empty story array is a successful read and gives no warning.
    std::optional<std::vector<MetaStory>> stories = text ? ReadStories(text->text) : std::nullopt;
    if (!stories) {
        Engine::Debug::LogWarning("[Meta] the place list \"MetaConfig\" cannot be read; no places");
        stories.emplace();
    }
    Index(std::move(*stories));
}

Data::Data(std::vector<MetaStory> stories) { Index(std::move(stories)); }

// Stories with 2 and 3 places give _storyStarts {0, 2} and _placeStories {0, 0, 1, 1, 1}. It
// appends to the arrays without clearing them, so it runs once per object, from the constructor.
void Data::Index(std::vector<MetaStory> stories) {
    _stories = std::move(stories);
    for (std::size_t s = 0; s < _stories.size(); ++s) {
        _storyStarts.push_back(static_cast<int>(_places.size()));
        for (const MetaPlace& place : _stories[s].Places) {
            _places.push_back(place);
            _placeStories.push_back(static_cast<int>(s));
            _requiredLevelCounts.push_back(place.RequiredLevelCount);
        }
    }
}

const MetaStory* Data::GetStory(int storyIndex) const {
    if (storyIndex < 0 || storyIndex >= static_cast<int>(_stories.size())) return nullptr;
    return &_stories[static_cast<std::size_t>(storyIndex)];
}

const MetaPlace* Data::GetPlace(int index) const {
    if (index < 0 || index >= PlaceCount()) return nullptr;
    return &_places[static_cast<std::size_t>(index)];
}

bool Data::IsPlaceUnlocked(int placeIndex) const {
    const MetaPlace* place = GetPlace(placeIndex);
    if (!place) return false;
    // The player data is an optional dependency; without it the level index counts as 1. The
    // comparison is strict: a place requiring 5 levels unlocks at level index 6.
    const int current = _playerLevelData ? _playerLevelData->CurrentLevelIndex() : 1;
    return place->RequiredLevelCount < current;
}

int Data::GetStoryStartPlaceIndex(int storyIndex) const {
    if (storyIndex < 0 || storyIndex >= static_cast<int>(_storyStarts.size())) return 0;
    return _storyStarts[static_cast<std::size_t>(storyIndex)];
}

void Data::RefreshPlace() {
    const int index = MetaPlaceData::CurrentPlaceIndex;
    // An index outside the list leaves the previous story and palette in force, yet listeners are
    // still notified.
    if (const MetaPlace* place = GetPlace(index)) {
        MetaPlaceData::CurrentStoryIndex = _placeStories[static_cast<std::size_t>(index)];
        MetaPlaceData::CurrentPaletteIndex = place->Palette;
    }
    MetaPlaceData::IsPlaceholder = index == 0;
    MetaPlaceData::OnPlaceChanged.Invoke();
    // The first refresh only records the place, as there is nothing to compare with. Recording
    // happens before the signal is sent, so a handler that refreshes again does not send it twice.
    const bool changed = _appliedPlaceIndex && *_appliedPlaceIndex != index;
    _appliedPlaceIndex = index;
    if (changed) {
        Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<GlobalSignals::Meta::MetaPlaceChanged>(
            this, GlobalSignals::Meta::MetaPlaceChanged{});
    }
}

}  // namespace Lexaline::Meta
