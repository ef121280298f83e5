/*
 * Compares the running app version with the stored list at start, records it when new, and then
 * reports the result to the crash keys in either case.
 */
#include "_Game/Player/VersionTracking/Data.h"

#include <algorithm>

#include "Engine/Runtime/Application.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/VersionTracking/VersionTrackingSignals.h"

namespace Lexaline::VersionTracking {

using Core::PersistentDataService;

std::string Data::CurrentVersion() const { return Engine::Application::Version(); }

void Data::Initialize() {
    if (PersistentDataService::DataExists(SaveKey)) _data = PersistentDataService::GetData<SaveableData>(SaveKey);

    const std::string current = CurrentVersion();
    auto& seen = _data._seenVersions;
    // The whole list is searched, not just its end: with 1.0 and 1.1 stored, running 1.0 again
    // changes nothing and sends no event.
    if (std::find(seen.begin(), seen.end(), current) == seen.end()) {
        // Must be read before the append, after which the last entry would be the current version
        // itself.
        _data._previousVersion = seen.empty() ? std::string() : seen.back();
        seen.push_back(current);
        _isFirstLaunchOnCurrentVersion = true;
        // Saving before the event goes out keeps the version from counting as new again if a
        // listener throws.
        PersistentDataService::SaveData(SaveKey, _data);
        if (!_data._previousVersion.empty()) {
            GlobalSignals::VersionTracking::VersionChangedEvent changed;
            changed.PreviousVersion = _data._previousVersion;
            changed.NewVersion = current;
            Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<
                GlobalSignals::VersionTracking::VersionChangedEvent>(this, changed);
        }
    }

    std::string joined;
    for (const std::string& version : seen) joined += (joined.empty() ? "" : ",") + version;
    using Kovrin::Tamber::GameData::Analytics;
    Analytics::SetCustomKey("seen_versions", joined);
    Analytics::SetCustomKey("previous_version", _data._previousVersion);
    Analytics::SetCustomKey("current_version", current);
}

}  // namespace Lexaline::VersionTracking
