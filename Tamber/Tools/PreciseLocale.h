#pragma once
// The device's regional settings: region (country) code, language code, locale identifier ("ll_RR"), currency code
// and currency symbol. A facade over one back-end of type Internal::BasePreciseLocale (see PlatformFacade.h); the
// answers are handed through unchanged, and callers normalise letter case themselves.
//
// Back-ends: PreciseLocalePlaceholder answers "US", "en", "en_US", "USD", "$". PreciseLocaleLinux, which the Linux
// product uses, reads the C library's locale settings: the locale name from LC_ALL, else LC_MONETARY / LC_MESSAGES
// for the currency / language, else LANG ("tr_TR.UTF-8" -> language "tr", region "TR", identifier "tr_TR"), with
// the currency of the region from a built-in table. A part the locale does not give (the "C" or "POSIX" locale, no
// region, an unknown region) takes the placeholder's answer, so the region is never empty.
//
//   std::string region = PreciseLocale::GetRegion();
//
// FormatRegionalDate writes a date-time the way the device's region writes it: month first in "US" (03/02/2026
// 00:00:00), year first in the regions that put it first (2026-03-02 00:00:00), day first with dots or slashes
// elsewhere (02.03.2026 00:00:00, 02/03/2026 00:00:00); always 24-hour, two-digit fields.

#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Tools {

namespace Internal {

class BasePreciseLocale {
public:
    BasePreciseLocale() = default;
    virtual ~BasePreciseLocale() = default;

    virtual std::string GetRegion() = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetLanguageID() = 0;
    virtual std::string GetCurrencyCode() = 0;
    virtual std::string GetCurrencySymbol() = 0;
};

class PreciseLocalePlaceholder : public BasePreciseLocale {
public:
    std::string GetRegion() override { return "US"; }
    std::string GetLanguage() override { return "en"; }
    std::string GetLanguageID() override { return "en_US"; }
    std::string GetCurrencyCode() override { return "USD"; }
    std::string GetCurrencySymbol() override { return "$"; }
};

// The facts one locale name gives ("pt_BR.UTF-8@euro" -> pt, BR, pt_BR, BRL, R$).
struct LocaleFacts {
    std::string region;
    std::string language;
    std::string languageId;
    std::string currencyCode;
    std::string currencySymbol;

    friend bool operator==(const LocaleFacts&, const LocaleFacts&) = default;
};

// The text in upper or lower case (ASCII letters).
std::string Cased(std::string_view text, bool upper);

class PreciseLocaleLinux : public BasePreciseLocale {
public:
    std::string GetRegion() override { return Current().region; }
    std::string GetLanguage() override { return Current().language; }
    std::string GetLanguageID() override { return Current().languageId; }
    std::string GetCurrencyCode() override { return Current().currencyCode; }
    std::string GetCurrencySymbol() override { return Current().currencySymbol; }

    // The facts of a locale name, with the placeholder's answers where it gives none.
    static LocaleFacts FromLocaleName(std::string_view name);
    // The locale name the C library uses for a category's environment variable (LC_ALL, then the category, then
    // LANG); empty when none is set.
    static std::string LocaleNameFor(const char* category);

private:
    static LocaleFacts Current();
};

}  // namespace Internal

class PreciseLocale : public PlatformFacade<Internal::BasePreciseLocale> {
public:
    static std::string GetRegion() { return Instance().GetRegion(); }
    static std::string GetLanguage() { return Instance().GetLanguage(); }
    static std::string GetLanguageID() { return Instance().GetLanguageID(); }
    static std::string GetCurrencyCode() { return Instance().GetCurrencyCode(); }
    static std::string GetCurrencySymbol() { return Instance().GetCurrencySymbol(); }
};

// The date-time in the region's order (region codes in any letter case).
std::string FormatRegionalDate(const Engine::DateTime& date, std::string_view region);
// The date-time in the order of the device's region.
std::string FormatRegionalDate(const Engine::DateTime& date);

}  // namespace Kovrin::Tamber::Tools
