/*
 * Works out language, region and currency from the environment's locale names, and formats dates
 * in a region's customary order. Current parses two names, one for messages and one for money, and
 * merges them into one LocaleFacts. Nothing is cached: each getter of PreciseLocaleLinux reads the
 * environment again. Date formatting depends on a region code alone, which the one-argument
 * overload takes from the PreciseLocale facade.
 */
#include "Tamber/Tools/PreciseLocale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Tools {

namespace Internal {

namespace {
const Engine::TypeRegistrar<BasePreciseLocale> baseType{"Kovrin.Tamber.Tools.Internal.BasePreciseLocale", "Tamber"};
const Engine::TypeRegistrar<PreciseLocalePlaceholder, BasePreciseLocale> placeholderType{
    "Kovrin.Tamber.Tools.Internal.PreciseLocalePlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry preciseLocaleService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::PreciseLocale, Engine::TypeOf<BasePreciseLocale>(),
    Engine::TypeOf<PreciseLocalePlaceholder>()};
const Engine::TypeRegistrar<PreciseLocaleLinux, BasePreciseLocale> linuxType{
    "Kovrin.Tamber.Tools.Internal.PreciseLocaleLinux", "Tamber.Linux"};
const Core::StaticStateReset facadeReset{&PreciseLocale::ResetForTesting};

// The views point at string literals, so they stay valid for the whole run. Regions are unique in
// the table and written in upper case, the form the lookup compares with.
struct Currency {
    std::string_view region;
    std::string_view code;
    std::string_view symbol;
};

// The currency of each region the game's languages are spoken in, and of the larger markets beside them.
constexpr std::array<Currency, 40> Currencies{{
    {"US", "USD", "$"},   {"GB", "GBP", "£"},   {"TR", "TRY", "₺"},   {"DE", "EUR", "€"},  {"FR", "EUR", "€"},
    {"IT", "EUR", "€"},   {"ES", "EUR", "€"},   {"PT", "EUR", "€"},   {"NL", "EUR", "€"},  {"BE", "EUR", "€"},
    {"AT", "EUR", "€"},   {"IE", "EUR", "€"},   {"FI", "EUR", "€"},   {"GR", "EUR", "€"},  {"CH", "CHF", "CHF"},
    {"RU", "RUB", "₽"},   {"UA", "UAH", "₴"},   {"KZ", "KZT", "₸"},   {"BY", "BYN", "Br"}, {"BR", "BRL", "R$"},
    {"MX", "MXN", "$"},   {"AR", "ARS", "$"},   {"CA", "CAD", "$"},   {"AU", "AUD", "$"},  {"NZ", "NZD", "$"},
    {"JP", "JPY", "¥"},   {"CN", "CNY", "¥"},   {"KR", "KRW", "₩"},   {"IN", "INR", "₹"},  {"PL", "PLN", "zł"},
    {"CZ", "CZK", "Kč"},  {"SE", "SEK", "kr"},  {"NO", "NOK", "kr"},  {"DK", "DKK", "kr"}, {"HU", "HUF", "Ft"},
    {"RO", "RON", "lei"}, {"IL", "ILS", "₪"},   {"SA", "SAR", "﷼"},   {"AZ", "AZN", "₼"},  {"ID", "IDR", "Rp"},
}};

// Both length limits are inclusive, and a minimum above zero also refuses empty text. The cast is
// needed because isalpha is undefined for negative char values.
bool AllLetters(std::string_view text, std::size_t minimum, std::size_t maximum) {
    if (text.size() < minimum || text.size() > maximum) return false;
    for (const char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

// Works byte by byte, which suits the ASCII codes passed here, such as "tr" to "TR".
std::string Cased(std::string_view text, bool upper) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

namespace {

// A variable set to an empty string counts as unset, so the search in LocaleNameFor moves on to
// the next name.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

LocaleFacts PreciseLocaleLinux::FromLocaleName(std::string_view name) {
    // Starting from the placeholder's answers means each part that fails its check below simply
    // keeps its default. The identifier stays blank until both halves are settled.
    PreciseLocalePlaceholder placeholder;
    LocaleFacts facts{placeholder.GetRegion(), placeholder.GetLanguage(), "", placeholder.GetCurrencyCode(),
                      placeholder.GetCurrencySymbol()};
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    // Without a separator the position is npos, so the language takes the whole name and the
    // region is empty.
    const std::size_t separator = name.find_first_of("_-");
    const std::string_view language = name.substr(0, separator);
    const std::string_view region = separator == std::string_view::npos ? std::string_view{} : name.substr(separator + 1);
    if (AllLetters(language, 2, 3) && name != "C" && name != "POSIX") facts.language = Cased(language, false);
    if (AllLetters(region, 2, 2)) {
        facts.region = Cased(region, true);
        // Emptied so that a blank code after the loop means the table lacks this region. "zh_TW"
        // keeps region "TW" but falls back to "USD" and "$".
        facts.currencyCode.clear();
        facts.currencySymbol.clear();
        for (const Currency& currency : Currencies) {
            if (currency.region == facts.region) {
                facts.currencyCode = currency.code;
                facts.currencySymbol = currency.symbol;
            }
        }
        // Code and symbol are replaced together, so they cannot come from different currencies.
        if (facts.currencyCode.empty()) {
            facts.currencyCode = placeholder.GetCurrencyCode();
            facts.currencySymbol = placeholder.GetCurrencySymbol();
        }
    }
    // Joined last because either half may be a default: "tr" alone gives "tr_US".
    facts.languageId = facts.language + "_" + facts.region;
    return facts;
}

std::string PreciseLocaleLinux::LocaleNameFor(const char* category) {
    // The first non-empty value wins. With LC_ALL unset, LC_MONETARY "de_DE" and LANG "en_US", the
    // monetary category gives "de_DE".
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        if (const char* value = Environment(name)) return value;
    }
    return {};
}

LocaleFacts PreciseLocaleLinux::Current() {
    // The region and language follow the messages locale, the currency the monetary one.
    LocaleFacts facts = FromLocaleName(LocaleNameFor("LC_MESSAGES"));
    // Only the currency is taken from this second parse. Messages in "en_US" with money in "de_DE"
    // give language "en", region "US" and currency "EUR".
    const LocaleFacts money = FromLocaleName(LocaleNameFor("LC_MONETARY"));
    facts.currencyCode = money.currencyCode;
    facts.currencySymbol = money.currencySymbol;
    return facts;
}

}  // namespace Internal

std::string FormatRegionalDate(const Engine::DateTime& date, std::string_view region) {
    static constexpr std::array<std::string_view, 9> YearFirst{"CN", "JP", "KR", "TW", "HU", "LT", "SE", "CA", "IR"};
    static constexpr std::array<std::string_view, 16> DayWithDots{"DE", "AT", "CH", "RU", "TR", "PL", "CZ", "SK",
                                                                 "UA", "NO", "FI", "DK", "RO", "BG", "KZ", "AZ"};
    // The lists hold upper-case codes, so "de" has to become "DE" before any comparison.
    const std::string code = Internal::Cased(region, true);
    // A generic lambda, since the two arrays differ in length and therefore in type.
    const auto in = [&](const auto& list) { return std::find(list.begin(), list.end(), code) != list.end(); };
    char buffer[64];
    if (code == "US") {
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(),
                      date.Hour(), date.Minute(), date.Second());
    } else if (in(YearFirst)) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(),
                      date.Hour(), date.Minute(), date.Second());
    } else {
        // A region in neither list, or an empty one, gets day first with slashes: 2 March 2026 is
        // 02.03.2026 for "DE" and 02/03/2026 for "GB".
        std::snprintf(buffer, sizeof buffer, in(DayWithDots) ? "%02d.%02d.%04d %02d:%02d:%02d"
                                                             : "%02d/%02d/%04d %02d:%02d:%02d",
                      date.Day(), date.Month(), date.Year(), date.Hour(), date.Minute(), date.Second());
    }
    return buffer;
}

std::string FormatRegionalDate(const Engine::DateTime& date) {
    return FormatRegionalDate(date, PreciseLocale::GetRegion());
}

}  // namespace Kovrin::Tamber::Tools
