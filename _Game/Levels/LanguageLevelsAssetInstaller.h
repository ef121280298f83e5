#pragma once
// The map from language to level-set name, an asset of the project context (the project installers register it),
// with the per-language override of the remote value "level_set_variants" ({"isActive": bool, "languageCode": "FR",
// "variantName": "_LevelCollection_2"}, read with the general JSON reader; text that is not such a record means no
// variant). A variant applies only to the language it names, with one of the seven codes written exactly.
//
// While the run's remote fetch has not finished, asking for a name registers one fetch listener; the first
// successful fetch removes it and raises OnLevelSetChanged, so the catalogue asks again. A failed fetch keeps it
// registered for the next success. Main thread.
//
//   std::string name = asset.GetLevelSetNameForLanguage(Language::French);   // "FR_LevelCollection_1" or a variant

#include <map>
#include <string>

#include "Engine/Runtime/Notification.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Tamber/Tools/Localization.h"

namespace Lexaline::Levels {

class LanguageLevelsAssetInstaller : public Kovrin::Quillon::ServiceLocator::AssetInstaller {
public:
    using Language = Kovrin::Tamber::Tools::Language;

    static constexpr const char* DefaultLevelSetName = "EN_LevelCollection_5";
    static constexpr const char* VariantsRemoteKey = "level_set_variants";

    // The shipped sets: English "EN_LevelCollection_5", the other six "<CODE>_LevelCollection_1".
    LanguageLevelsAssetInstaller();
    ~LanguageLevelsAssetInstaller() override;

    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    std::string GetCurrentLanguageLevelSetName();
    std::string GetLevelSetNameForLanguage(Language language);
    std::string GetCurrentLanguageLevelSetName_Default() const;
    std::string GetLevelSetNameForLanguage_Default(Language language) const;

    // Registers the fetch listener unless it is registered or the fetch has finished.
    void RegisterFetchListener();

    std::map<Language, std::string> levelSetNamesByLanguage;
    Engine::Notification<> OnLevelSetChanged;
    bool fetchListenerRegistered = false;

private:
    void OnFetchSucceeded();
};

}  // namespace Lexaline::Levels
