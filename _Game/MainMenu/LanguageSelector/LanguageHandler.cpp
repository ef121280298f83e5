/*
 * Loads two JSON resources into one process-wide Data and turns country and device languages into
 * what the selector shows. The accessors never load anything themselves: ParseCountryCodeData has
 * to run before FindCountry can find a country, and ParseLangData before AvailableLanguages has
 * entries. The second namespace works from a constant table instead: ids in a country's record
 * become language values by lookup there, and these join the current and device languages in the
 * button order. `Language` is a file record in the first namespace and the localization value in
 * the second.
 */
#include "_Game/MainMenu/LanguageSelector/LanguageHandler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <memory>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"

namespace Quendrel::LanguageHandler {

namespace {

// An optional without a value means "not read yet". A file holding an empty array gives an
// engaged, empty list, which counts as read and is not loaded again.
struct Data {
    std::optional<std::vector<Country>> countries;
    std::optional<std::vector<Language>> languages;
    std::vector<Language> availableLanguages;
};

Data& State() {
    static Data data;
    return data;
}

// Built during static initialisation only to hand over the reset function; nothing reads it later.
// State() creates its Data on first use, so the reset does not depend on the order in which static
// objects are built.
const Kovrin::Tamber::Core::StaticStateReset reset{&LanguageHandler::ResetForTesting};

// Only membership counts here, not the order. The search compares these with a std::string, so it
// matches the text and not the pointer, and "en" would not pass.
constexpr std::array<const char*, 7> AvailableIds{"TR", "EN", "ES", "RU", "DE", "IT", "FR"};

// The size test comes first because std::equal takes its length from `a` alone and would run past
// a shorter `b`. The casts are needed because toupper is undefined for negative char values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

template <class T>
std::optional<std::vector<T>> ReadArray(const char* resource) {
    const auto asset = Engine::Resources::LoadText(resource);
    if (!asset) {
        Engine::Debug::LogError(std::string("Language data ") + resource + " is missing");
        return std::nullopt;
    }
    try {
        return Kovrin::Tamber::Tools::TamberJson::Deserialize<std::vector<T>>(asset->text);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("Language data ") + resource + " cannot be read: " + error.what());
        return std::nullopt;
    }
}

}  // namespace

// "TR,EN" is cut at index 2 into "TR", then `start` becomes 3 and the rest, "EN", is added after
// the loop. The result therefore has at least one element: "" gives one empty id, and "TR," gives
// "TR" and an empty id.
std::vector<std::string> LanguageHandler::SplitIds(const std::string& ids) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = ids.find(','); at != std::string::npos; at = ids.find(',', start)) {
        parts.push_back(ids.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(ids.substr(start));
    return parts;
}

void LanguageHandler::ParseCountryCodeData() {
    Data& data = State();
    if (data.countries) return;
    std::optional<std::vector<CountryData>> read = ReadArray<CountryData>(CountriesResource);
    if (!read) return;
    std::vector<Country> countries;
    countries.reserve(read->size());
    for (const CountryData& entry : *read) countries.push_back({entry.id, SplitIds(entry.speakingLangIds)});
    // Stored only once the whole list is built. Later calls return early, so pointers from
    // FindCountry stay valid until ResetForTesting replaces the data.
    data.countries = std::move(countries);
}

void LanguageHandler::ParseLangData() {
    Data& data = State();
    if (data.languages) return;
    data.languages = ReadArray<Language>(LanguagesResource);
    if (!data.languages) return;
    data.availableLanguages.clear();
    for (const Language& language : *data.languages) {
        if (std::find(AvailableIds.begin(), AvailableIds.end(), language.id) != AvailableIds.end()) {
            data.availableLanguages.push_back(language);
        }
    }
}

const std::vector<Country>& LanguageHandler::Countries() {
    // A reference is returned, so the empty answer needs an object that outlives the call. A
    // reference taken before the file is read stays on this empty list and does not see the
    // countries loaded later.
    static const std::vector<Country> none;
    return State().countries ? *State().countries : none;
}

const std::vector<Language>& LanguageHandler::Languages() {
    static const std::vector<Language> none;
    return State().languages ? *State().languages : none;
}

const std::vector<Language>& LanguageHandler::AvailableLanguages() { return State().availableLanguages; }

const Country* LanguageHandler::FindCountry(const std::string& code) {
    if (code.empty()) return nullptr;
    for (const Country& country : Countries()) {
        if (EqualsIgnoringCase(country.id, code)) return &country;
    }
    return nullptr;
}

void LanguageHandler::ResetForTesting() { State() = Data{}; }

}  // namespace Quendrel::LanguageHandler

namespace Lexaline::MainMenu::LanguageSelector {

namespace {

// One row ties a language to its data id and native name, and the row order is the order of the
// list. The array size has to match the number of rows: a missing row would be zero-filled, and
// FromExactId would then compare with a null id.
struct Offered {
    Language language;
    const char* id;
    const char* name;
};

// In the order of the available list.
constexpr std::array<Offered, 7> OfferedLanguages{{
    {Language::English, "EN", LanguageNames::LANGUAGE_ENGLISH},
    {Language::Turkish, "TR", LanguageNames::LANGUAGE_TURKISH},
    {Language::Spanish, "ES", LanguageNames::LANGUAGE_SPANISH},
    {Language::Russian, "RU", LanguageNames::LANGUAGE_RUSSIAN},
    {Language::German, "DE", LanguageNames::LANGUAGE_GERMAN},
    {Language::Italian, "IT", LanguageNames::LANGUAGE_ITALIAN},
    {Language::French, "FR", LanguageNames::LANGUAGE_FRENCH},
}};

const Offered* Find(Language language) {
    for (const Offered& offered : OfferedLanguages) {
        if (offered.language == language) return &offered;
    }
    return nullptr;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

void AddOnce(std::vector<Language>& list, Language language) {
    if (std::find(list.begin(), list.end(), language) == list.end()) list.push_back(language);
}

}  // namespace

std::string LanguageNamesUtility::GetLanguageName(Language language) {
    const Offered* offered = Find(language);
    return offered ? offered->name : "";
}

const std::vector<Language>& LanguageNamesUtility::GetAvailableLanguages() {
    static const std::vector<Language> languages = [] {
        std::vector<Language> list;
        for (const Offered& offered : OfferedLanguages) list.push_back(offered.language);
        return list;
    }();
    return languages;
}

std::optional<std::string> LanguageNamesUtility::IdOf(Language language) {
    const Offered* offered = Find(language);
    return offered ? std::optional<std::string>(offered->id) : std::nullopt;
}

std::optional<Language> LanguageNamesUtility::FromExactId(const std::string& id) {
    for (const Offered& offered : OfferedLanguages) {
        if (id == offered.id) return offered.language;
    }
    return std::nullopt;
}

Language MapToOffered(Language deviceLanguage) { return Find(deviceLanguage) ? deviceLanguage : Language::English; }

std::vector<Language> CountryLanguages(const Quendrel::LanguageHandler::Country* country) {
    std::vector<Language> languages;
    if (!country) return languages;
    for (const std::string& id : country->speakingLangIds) {
        if (const std::optional<Language> language = LanguageNamesUtility::FromExactId(id)) AddOnce(languages, *language);
    }
    return languages;
}

// For a country speaking "DE,FR,IT" and a French device, "DE" is available but differs from "FR",
// then "FR" passes both tests. Case is ignored here but not in CountryLanguages, so an id written
// "fr" can match while adding no button.
bool HasFirstLaunchMatch(const Quendrel::LanguageHandler::Country* country, Language deviceLanguage,
                         const std::vector<Quendrel::LanguageHandler::Language>& availableLanguages) {
    if (!country) return false;
    const std::optional<std::string> deviceId = LanguageNamesUtility::IdOf(deviceLanguage);
    if (!deviceId) return false;
    for (const std::string& id : country->speakingLangIds) {
        const bool available = std::any_of(availableLanguages.begin(), availableLanguages.end(),
                                           [&id](const auto& record) { return EqualsIgnoringCase(record.id, id); });
        if (available && EqualsIgnoringCase(id, *deviceId)) return true;
    }
    return false;
}

// With French selected, a Turkish device and a country speaking German then Turkish, the top grows
// as [FR], [DE, FR], [TR, DE, FR]. Turkish is then skipped as listed, and the remaining offered
// languages follow as English, Spanish, Russian, Italian. A language moved to the top again is
// first erased, so it keeps one place.
ButtonOrder BuildButtonOrder(Language selected, Language systemLanguage, const std::vector<Language>& countryLanguages,
                             const std::vector<Language>& availableLanguages) {
    ButtonOrder order;
    // Each of the three goes to the top in turn, so the top reads: device, country's first, current.
    auto toTop = [&order](Language language) {
        order.top.erase(std::remove(order.top.begin(), order.top.end(), language), order.top.end());
        order.top.insert(order.top.begin(), language);
    };
    toTop(selected);
    if (!countryLanguages.empty()) toTop(countryLanguages.front());
    toTop(systemLanguage);
    auto toBottom = [&order](Language language) {
        const bool listed = std::find(order.top.begin(), order.top.end(), language) != order.top.end() ||
                            std::find(order.others.begin(), order.others.end(), language) != order.others.end();
        if (!listed) order.others.push_back(language);
    };
    for (std::size_t i = 1; i < countryLanguages.size(); ++i) toBottom(countryLanguages[i]);
    for (Language language : availableLanguages) toBottom(language);
    return order;
}

}  // namespace Lexaline::MainMenu::LanguageSelector
