#pragma once
// The launch view's own slim readings of the meta progression's stored record ("meta_user_data" in the domain
// "Meta") and of its configuration (the resource "MetaConfig"), with the meta progression's JSON keys. Only what the
// launch needs is read; every other member is skipped.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Json/JsonAttributes.h"
#include "_Game/MetaContracts/PlaceDefinition.h"

namespace Lexaline::Launch {

using Kovrin::Tamber::Tools::JsonAlias;
using MetaContracts::MetaConfigKeys;
using MetaContracts::MetaRecordKeys;

struct MetaSaveableData {
    int ChosenPlaceIndex = -1;
    int PendingUnlockIndex = -1;

    TAMBER_JSON_RECORD(MetaSaveableData,
                       TAMBER_JSON_FIELD(ChosenPlaceIndex, JsonAlias(MetaRecordKeys::ChosenPlaceIndex)),
                       TAMBER_JSON_FIELD(PendingUnlockIndex, JsonAlias(MetaRecordKeys::PendingUnlockIndex)))
};

struct MetaPlaceDefinition {
    int Index = 0;
    std::string BackgroundName;

    TAMBER_JSON_RECORD(MetaPlaceDefinition, TAMBER_JSON_FIELD(Index, JsonAlias(MetaConfigKeys::PlaceIndex)),
                       TAMBER_JSON_FIELD(BackgroundName, JsonAlias(MetaConfigKeys::BackgroundName)))
};

struct MetaStoryDefinition {
    std::optional<std::vector<std::shared_ptr<MetaPlaceDefinition>>> Places;

    TAMBER_JSON_RECORD(MetaStoryDefinition, TAMBER_JSON_FIELD(Places, JsonAlias(MetaConfigKeys::Places)))
};

struct MetaStoryConfig {
    std::optional<std::vector<std::shared_ptr<MetaStoryDefinition>>> Stories;

    TAMBER_JSON_RECORD(MetaStoryConfig, TAMBER_JSON_FIELD(Stories, JsonAlias(MetaConfigKeys::Stories)))
};

}  // namespace Lexaline::Launch
