#pragma once
// The records of the meta configuration "MetaConfig": a place (PlaceDefinition) and a story of places
// (StoryDefinition), with the short JSON keys the configuration is written in (the field names are read too). A new
// record has 0 in every number, empty texts (an empty text means none) and no place list. The declared Index of each
// is meant to equal its position: a place's in the flat list of every story's places, a story's in the story list
// (the meta service checks it at load).
//
// Also the keys of the meta progression's stored record and configuration, which the launch view reads on its own
// before the meta service exists.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Json/JsonAttributes.h"

namespace Lexaline::MetaContracts {

using Kovrin::Tamber::Tools::JsonAlias;

// The stored meta record: key, domain and its two JSON keys (-1 = none in both).
struct MetaRecordKeys {
    static constexpr const char* SaveKey = "meta_user_data";
    static constexpr const char* Domain = "Meta";
    static constexpr const char* ChosenPlaceIndex = "cpi";
    static constexpr const char* PendingUnlockIndex = "pui";
};

// The built-in meta configuration: resource name and the JSON keys of its records.
struct MetaConfigKeys {
    static constexpr const char* ResourceName = "MetaConfig";
    static constexpr const char* Stories = "s";
    static constexpr const char* StoryIndex = "i";
    static constexpr const char* TitleLocalizationKey = "tlk";
    static constexpr const char* CardIconName = "cin";
    static constexpr const char* Places = "p";
    static constexpr const char* PlaceIndex = "i";
    static constexpr const char* LocalizationKey = "lk";
    static constexpr const char* DescriptionLocalizationKey = "dlk";
    static constexpr const char* AfterClaimCommunicationTitleLocalizationKey = "actlk";
    static constexpr const char* AfterClaimCommunicationDescriptionLocalizationKey = "acdlk";
    static constexpr const char* RequiredLevelCount = "rlc";
    static constexpr const char* BackgroundName = "bn";
    static constexpr const char* FrameName = "fn";
    static constexpr const char* Palette = "p";
};

struct PlaceDefinition {
    int Index = 0;
    std::string LocalizationKey;
    std::string DescriptionLocalizationKey;
    std::string AfterClaimCommunicationTitleLocalizationKey;
    std::string AfterClaimCommunicationDescriptionLocalizationKey;
    // Completed levels needed to unlock the place.
    int RequiredLevelCount = 0;
    // Sprite names under "Backgrounds" and "Frames".
    std::string BackgroundName;
    std::string FrameName;
    int Palette = 0;

    TAMBER_JSON_RECORD(PlaceDefinition, TAMBER_JSON_FIELD(Index, JsonAlias(MetaConfigKeys::PlaceIndex)),
                       TAMBER_JSON_FIELD(LocalizationKey, JsonAlias(MetaConfigKeys::LocalizationKey)),
                       TAMBER_JSON_FIELD(DescriptionLocalizationKey,
                                         JsonAlias(MetaConfigKeys::DescriptionLocalizationKey)),
                       TAMBER_JSON_FIELD(AfterClaimCommunicationTitleLocalizationKey,
                                         JsonAlias(MetaConfigKeys::AfterClaimCommunicationTitleLocalizationKey)),
                       TAMBER_JSON_FIELD(AfterClaimCommunicationDescriptionLocalizationKey,
                                         JsonAlias(MetaConfigKeys::AfterClaimCommunicationDescriptionLocalizationKey)),
                       TAMBER_JSON_FIELD(RequiredLevelCount, JsonAlias(MetaConfigKeys::RequiredLevelCount)),
                       TAMBER_JSON_FIELD(BackgroundName, JsonAlias(MetaConfigKeys::BackgroundName)),
                       TAMBER_JSON_FIELD(FrameName, JsonAlias(MetaConfigKeys::FrameName)),
                       TAMBER_JSON_FIELD(Palette, JsonAlias(MetaConfigKeys::Palette)))
};

struct StoryDefinition {
    // Declared story index (what analytics report).
    int Index = 0;
    std::string TitleLocalizationKey;
    // Icon key of the story's locked-card icon in the card sprite configuration.
    std::string CardIconName;
    // The story's places in order; none when the configuration gives no list.
    std::optional<std::vector<std::shared_ptr<PlaceDefinition>>> Places;

    TAMBER_JSON_RECORD(StoryDefinition, TAMBER_JSON_FIELD(Index, JsonAlias(MetaConfigKeys::StoryIndex)),
                       TAMBER_JSON_FIELD(TitleLocalizationKey, JsonAlias(MetaConfigKeys::TitleLocalizationKey)),
                       TAMBER_JSON_FIELD(CardIconName, JsonAlias(MetaConfigKeys::CardIconName)),
                       TAMBER_JSON_FIELD(Places, JsonAlias(MetaConfigKeys::Places)))
};

}  // namespace Lexaline::MetaContracts
