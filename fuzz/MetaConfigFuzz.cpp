// libFuzzer entry for the meta configuration "MetaConfig" (a built-in resource): the service's reader, its rule
// check and the service built on what was read, asked every question the home screen and the win popup ask.
// Properties: no text makes the reader or the check fail; what is read has places, and the service built on it
// answers every place, story and progress question within bounds (a progress in 0..1, a story of the list, a locked
// place of the list or none); the written configuration reads back as the same one.

#include <cmath>
#include <string>

#include "Tamber/Json/TamberJson.h"
#include "_Game/Meta/Data.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/GameFuzzSupport.h"

LEXALINE_FUZZ_ENTRY(text) {
    using Kovrin::Tamber::Tools::TamberJson;
    using Lexaline::Meta::Data;
    static const bool quiet = (FuzzGame::Quiet(), true);
    (void)quiet;
    std::string problem;
    const auto config = Data::ReadConfig(std::string(text), problem);
    if (!config) {
        if (problem.empty()) Fail("a configuration was refused without a reason");
        return;
    }
    if (!Data::HasPlaces(*config, problem)) Fail("a configuration read has no places: " + problem);
    (void)Data::CheckConfig(*config);

    const std::string written = TamberJson::Serialize(*config);
    std::string again;
    const auto reread = Data::ReadConfig(written, again);
    if (!reread) Fail("the written configuration does not read back: " + again);
    if (TamberJson::Serialize(*reread) != written) Fail("the written configuration reads back as another one");

    const Data meta(*config);
    const int places = meta.PlaceCount();
    const int stories = meta.StoryCount();
    if (places < 1) Fail("the service has no place");
    if (stories != static_cast<int>(config->Stories->size())) Fail("the service lost a story");
    int counted = 0;
    for (int s = 0; s < stories; ++s) {
        const auto progress = meta.GetStoryProgress(s);
        if (progress.TotalPlaceCount < 0 || progress.UnlockedPlaceCount > progress.TotalPlaceCount) {
            Fail("a story counts more unlocked places than it has");
        }
        if (!(progress.NormalizedProgress >= 0 && progress.NormalizedProgress <= 1))
            Fail("a story's progress is out of 0..1");
        if (meta.GetStoryStartPlaceIndex(s) != counted) Fail("a story starts at another place than its first one");
        counted += progress.TotalPlaceCount;
    }
    if (counted != places) Fail("the stories' places do not add up to the place list");
    for (int p = -1; p <= places; ++p) {
        (void)meta.GetPlace(p);
        const int story = meta.GetStoryIndexForPlace(p);
        if (story < 0 || story >= stories) Fail("a place belongs to no story of the list");
        (void)meta.IsPlaceUnlocked(p);
    }
    const int requirements[] = {-1, 0, 1, 5, 50, 1000, 2147483647};
    for (const int completed : requirements) {
        const float progress = meta.CalculateProgressForCompletedLevels(completed);
        if (!(progress >= 0 && progress <= 1)) Fail("the progress of completed levels is out of 0..1");
        const int locked = meta.FindFirstLockedPlaceIndexForCompletedLevels(completed);
        if (locked != -1 && (locked < 1 || locked >= places)) Fail("the first locked place is not a place");
    }
}
