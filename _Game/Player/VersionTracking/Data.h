#pragma once
// The app versions that have run, the record "version_tracking_data" of the domain "Default" ({"v": versions in the
// order first seen, "p": the version that ran before the current one was first seen}). Starting the service tracks
// the engine's application version: a version not seen before is appended, the last one seen becomes the previous
// version, the record is saved, and when there was a previous version VersionChangedEvent is sent. It then sets the
// crash-report keys "seen_versions" (joined by ","), "previous_version" and "current_version". Main thread.

#include <string>
#include <vector>

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::VersionTracking {

class Data : public IVersionTrackingProvider, public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    static constexpr const char* SaveKey = "version_tracking_data";

    struct SaveableData {
        std::vector<std::string> _seenVersions;
        std::string _previousVersion;

        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_seenVersions, JsonAlias("v")),
                           TAMBER_JSON_FIELD(_previousVersion, JsonAlias("p")))
    };

    void Initialize() override;

    const std::vector<std::string>& SeenVersions() const override { return _data._seenVersions; }
    const std::string& PreviousVersion() const override { return _data._previousVersion; }
    std::string CurrentVersion() const override;
    bool IsFirstLaunchOnCurrentVersion() const override { return _isFirstLaunchOnCurrentVersion; }

private:
    SaveableData _data;
    bool _isFirstLaunchOnCurrentVersion = false;
};

}  // namespace Lexaline::VersionTracking
