// libFuzzer entry for the remote value "level_set_variants" (a level-set variant for one language): the value is
// set after the run's fetch, and with each of the seven languages current in turn the catalogue's language map is
// asked the set of that language and of the next one. Properties: no text makes the look-up fail or register a fetch
// listener; whichever language is current, a language plays its own set or a variant whose name begins with its own
// code (a variant never reaches a language it does not name).

#include <iterator>
#include <string>

#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Levels/LanguageLevelsAssetInstaller.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/GameFuzzSupport.h"

LEXALINE_FUZZ_ENTRY(text) {
    using Kovrin::Tamber::Core::RemoteConfigManager;
    using Kovrin::Tamber::Tools::Language;
    using Lexaline::Levels::LanguageLevelsAssetInstaller;
    static FuzzGame::Device& device = FuzzGame::Device::Instance(/*builtInResources*/ true);  // the languages' tables
    (void)device;
    static LanguageLevelsAssetInstaller asset;
    RemoteConfigManager::FetchStatus = true;
    RemoteConfigManager::Values.clear();
    RemoteConfigManager::Values[LanguageLevelsAssetInstaller::VariantsRemoteKey] = std::string(text);
    const Language languages[] = {Language::English, Language::French,  Language::German, Language::Italian,
                                  Language::Russian, Language::Spanish, Language::Turkish};
    // Each language current in turn, asked its own set and the next language's (every look-up reads the value anew).
    for (std::size_t c = 0; c < std::size(languages); ++c) {
        const Language current = languages[c];
        Kovrin::Tamber::Tools::Localization::SetLanguage(current);
        for (const Language asked : {current, languages[(c + 1) % std::size(languages)]}) {
            std::string name;
            try {
                name = asset.GetLevelSetNameForLanguage(asked);
            } catch (const std::exception& failure) {
                Fail(std::string("the level-set look-up failed: ") + failure.what());
            }
            const std::string own = asset.levelSetNamesByLanguage.at(asked);
            if (name == own) continue;
            const std::string code = Lexaline::Core::LocalizationExtensions::LanguageCode(asked);
            if (name.compare(0, code.size(), code) != 0) Fail("a variant does not begin with its language's code");
        }
    }
    if (asset.fetchListenerRegistered) Fail("a look-up after the fetch registered a fetch listener");
}
