#pragma once
// Stand-in of the meta progression: the process-wide current place that themes the screens, the dot variants, the
// keys of the meta record and of the meta configuration that the launch view reads itself, and the meta service.
//
// Stand-in behaviour: the place list is read once from the built-in resource "MetaConfig" (stories "s", each with
// its places "p": index "i", required level count "rlc", background name "bn"; an unreadable or missing resource
// gives an empty list, logged). The current place is MetaPlaceData::CurrentPlaceIndex (the placeholder place 0 until
// someone sets it); RefreshPlace applies it again (story and palette of that place, OnPlaceChanged) and sends
// MetaPlaceChanged when it differs from the place applied before. Nothing is claimed, so there is never a pending
// claim message. The service follows LevelCompleted at MARK_HINT_TUTORIAL_COMPLETE and does nothing on it. It is
// bound in one place (ProjectInstaller), so the real service replaces it there; the progress arithmetic
// (MetaProgress) is plain functions over the required level counts that the real service reuses.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/Notification.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::Meta {

class MetaPlaceData {
public:
    // 0 is the placeholder place.
    static inline int CurrentPlaceIndex = 0;
    static inline int CurrentStoryIndex = 0;
    static inline int CurrentPaletteIndex = 0;
    static inline bool IsPlaceholder = true;
    // Raised when the current place changes: Add/Remove a listener, Invoke.
    static inline Engine::Notification<> OnPlaceChanged;

    static void ResetForTesting() {
        CurrentPlaceIndex = 0;
        CurrentStoryIndex = 0;
        CurrentPaletteIndex = 0;
        IsPlaceholder = true;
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

// The built-in meta configuration: resource name and JSON keys (stories, a story's index and places, a place's index,
// required level count, palette and background sprite name under "Backgrounds/").
struct MetaConfigKeys {
    static constexpr const char* ResourceName = "MetaConfig";
    static constexpr const char* Stories = "s";
    static constexpr const char* Places = "p";
    static constexpr const char* PlaceIndex = "i";
    static constexpr const char* BackgroundName = "bn";
    static constexpr const char* StoryIndex = "i";
    static constexpr const char* RequiredLevelCount = "rlc";
    static constexpr const char* Palette = "p";
};

// One place of the configuration and one story (its places in order).
struct MetaPlace {
    int Index = 0;
    int RequiredLevelCount = 0;
    int Palette = 0;
    std::string BackgroundName;
};
struct MetaStory {
    int Index = 0;
    std::vector<MetaPlace> Places;
};

// The progress arithmetic over the places' required level counts, by place index (position in the flat list).
struct MetaProgress {
    // The lowest place index from 1 upwards whose required count is above `completed`; -1 when there is none.
    static int FindFirstLockedPlaceIndexForCompletedLevels(const std::vector<int>& requiredLevelCounts, int completed);
    // 1 when every place is reached; else the share of the way from the place before the first locked one to that
    // one, clamped to 0..1, and 0 when the two required counts do not rise.
    static float CalculateProgressForCompletedLevels(const std::vector<int>& requiredLevelCounts, int completed);
};

class IMetaPlaceProvider {
public:
    virtual ~IMetaPlaceProvider() = default;
    virtual int CurrentPlaceIndex() const = 0;
    // None when the current place is not in the list.
    virtual const MetaPlace* CurrentPlace() const = 0;
    virtual int CurrentStoryIndex() const = 0;
    // None when out of range.
    virtual const MetaStory* GetStory(int storyIndex) const = 0;
    virtual int PlaceCount() const = 0;
    // None when out of range.
    virtual const MetaPlace* GetPlace(int index) const = 0;
    // The place's required level count is below the current level index; false outside the list.
    virtual bool IsPlaceUnlocked(int placeIndex) const = 0;
    virtual bool IsPlaceholderActive() const = 0;
    virtual void RefreshPlace() = 0;
    virtual int FindFirstLockedPlaceIndexForCompletedLevels(int completed) const = 0;
    virtual float CalculateProgressForCompletedLevels(int completed) const = 0;
    // The index of the story's first place; 0 for a story index out of range.
    virtual int GetStoryStartPlaceIndex(int storyIndex) const = 0;
    virtual bool TryGetPendingClaimCommunication(std::string& titleKey, std::string& subtitleKey) const = 0;
    virtual void ConsumePendingClaimCommunication() = 0;
};

// The meta progression service (made with its parameterless constructor).
class Data : public IMetaPlaceProvider,
             public Neighbours::LevelCompletedFollower<
                 GlobalSignals::Level::LevelCompletedPriorityOrder::MARK_HINT_TUTORIAL_COMPLETE> {
public:
    Data();
    // A place list of its own (tests); the resource is not read then.
    explicit Data(std::vector<MetaStory> stories);

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_playerLevelData); }

    int CurrentPlaceIndex() const override { return MetaPlaceData::CurrentPlaceIndex; }
    const MetaPlace* CurrentPlace() const override { return GetPlace(MetaPlaceData::CurrentPlaceIndex); }
    int CurrentStoryIndex() const override { return MetaPlaceData::CurrentStoryIndex; }
    const MetaStory* GetStory(int storyIndex) const override;
    int PlaceCount() const override { return static_cast<int>(_places.size()); }
    const MetaPlace* GetPlace(int index) const override;
    bool IsPlaceUnlocked(int placeIndex) const override;
    bool IsPlaceholderActive() const override { return MetaPlaceData::CurrentPlaceIndex == 0; }
    void RefreshPlace() override;
    int FindFirstLockedPlaceIndexForCompletedLevels(int completed) const override {
        return MetaProgress::FindFirstLockedPlaceIndexForCompletedLevels(_requiredLevelCounts, completed);
    }
    float CalculateProgressForCompletedLevels(int completed) const override {
        return MetaProgress::CalculateProgressForCompletedLevels(_requiredLevelCounts, completed);
    }
    int GetStoryStartPlaceIndex(int storyIndex) const override;
    bool TryGetPendingClaimCommunication(std::string&, std::string&) const override { return false; }
    void ConsumePendingClaimCommunication() override {}

    // The stories of a configuration text; none when it cannot be read.
    static std::optional<std::vector<MetaStory>> ReadStories(const std::string& configText);

private:
    void Index(std::vector<MetaStory> stories);

    std::vector<MetaStory> _stories;
    std::vector<MetaPlace> _places;
    std::vector<int> _placeStories;
    std::vector<int> _storyStarts;
    std::vector<int> _requiredLevelCounts;
    std::optional<int> _appliedPlaceIndex;
    Player::IPlayerLevelDataProvider* _playerLevelData = nullptr;
};

}  // namespace Lexaline::Meta
