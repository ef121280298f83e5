#pragma once
// The FAQ panel's own texts: a CSV table whose first non-empty line holds the locale codes (a cell "en-us" is the
// default column) and whose every later line is a key followed by one text per locale. Cells are split at the
// commas outside double quotes; a cell wrapped in double quotes loses them (a doubled quote inside stands for one);
// a trailing carriage return is dropped. ReadData picks the column: the chosen `Locale` when the table has it
// (letter case ignored), else the help centre's locale when the table has it, else "en-us". An empty cell (or a
// short line) falls back to the "en-us" text. A table without the locale asked for and without "en-us", and a
// repeated key, throw FaqLocalizationError; Translate throws it for a missing key. The locale is chosen from the
// engine's system-language number (43: the device's language) among the languages the FAQ supports.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Support::Faq {

class FaqLocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The error text of a table that has neither the locale asked for nor "en-us".
inline constexpr std::string_view kMissingLocaleError =
    "<color='red'><b>[HELP CENTER ERROR]</b>Control the csv file under HelpCenter/Localization folder, locale can "
    "not be found.</color>";

class FaqLocalizationHandler {
public:
    static constexpr int kSystemLanguage = 43;
    static constexpr int kUnknownLanguage = 42;

    enum class Outcome { Success, Default, HelpCenter };

    explicit FaqLocalizationHandler(std::string translationsFile = {}) : translationsFile(std::move(translationsFile)) {}

    // Chooses `Locale` from an engine system-language number; `systemLanguage` stands in for 43.
    void SetLocaleISO(int language, int systemLanguage);
    static std::string SetLocaleISOForUserAuth(int systemLanguage);
    static bool CheckIfLanguageSupported(int language);
    // The code of a system-language number, or none (Slovenian, and numbers outside the table).
    static std::optional<std::string> CodeOf(int language);

    Outcome ReadData(const std::string& helpCenterLocale, bool checkSuccess);
    const std::string& Translate(const std::string& key) const;
    // Translate with "{0}" replaced by `argument`.
    std::string Format(const std::string& key, const std::string& argument) const;

    static std::string GetRidOfCommaEscapers(std::string_view text);
    static std::vector<std::string> SplitCells(std::string_view line);

    std::string translationsFile;
    std::map<std::string, std::string, std::less<>> translationObjects;
    std::string Locale;

private:
    std::string _defaultLocale = "en-us";
    std::optional<std::size_t> _defaultLocaleIndex;
    char _lineSeperator = '\n';
    std::vector<std::string> _langList;
};

}  // namespace Kovrin::Tamber::Support::Faq
