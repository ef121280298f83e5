/*
 * Chooses a locale and turns the CSV table into a map from key to text. SetLocaleISO derives
 * Locale from a language number, ReadData matches it to a column of the header row and fills the
 * map, and Translate and Format read from that map. The calls need this order, because a lookup in
 * an unfilled map throws. Cells keep their quotes while a line is split and lose them only when a
 * value is taken.
 */
#include "Tamber/Faq/FaqLocalizationHandler.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Support::Faq {
namespace {

// The locale code of every engine system-language number 0 ... 41 ("" for none).
constexpr std::array<std::string_view, 42> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh-cn", "cs", "da", "nl", "en-us", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is", "id",
    "it", "ja", "ko", "lv", "lt", "no", "pl", "pt-br", "ro", "ru", "hr", "sk", "", "es", "sv", "th", "tr", "uk", "vi", "zh-cn", "zh-tw"};

// Bulgarian, Czech, Danish, Dutch, English, Finnish, French, German, Greek, Hungarian, Indonesian, Italian,
// Japanese, Korean, Norwegian, Polish, Portuguese, Romanian, Russian, Spanish, Swedish, Turkish, Vietnamese,
// simplified and traditional Chinese, Unknown.
constexpr std::array<int, 26> kSupported = {4, 7, 8, 9, 10, 13, 14, 15, 16, 18, 20, 21, 22, 23, 26, 27, 28, 29, 30, 34, 37, 35, 39, 40, 41, 42};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<std::size_t> IndexOf(const std::vector<std::string>& cells, std::string_view code) {
    const std::string wanted = Lower(code);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (Lower(cells[i]) == wanted) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FaqLocalizationHandler::CodeOf(int language) {
    // The range is tested before the index is used, so 10 gives "en-us" while -1 and 42 give
    // nothing.
    if (language < 0 || language >= static_cast<int>(kCodes.size()) || kCodes[static_cast<std::size_t>(language)].empty()) {
        return std::nullopt;
    }
    return std::string(kCodes[static_cast<std::size_t>(language)]);
}

bool FaqLocalizationHandler::CheckIfLanguageSupported(int language) {
    return std::find(kSupported.begin(), kSupported.end(), language) != kSupported.end();
}

void FaqLocalizationHandler::SetLocaleISO(int language, int systemLanguage) {
    if (language == kSystemLanguage) language = systemLanguage;
    // An unsupported number such as 17 is replaced before the code is looked up. 42 counts as
    // supported but lies past the end of kCodes, so it yields the default locale.
    if (!CheckIfLanguageSupported(language)) language = kSystemLanguage;
    Locale = CodeOf(language).value_or(_defaultLocale);
}

std::string FaqLocalizationHandler::SetLocaleISOForUserAuth(int systemLanguage) {
    // There is no support check here: 17 gives "he" for authentication, although the panel's own
    // texts would not use it.
    return CodeOf(systemLanguage).value_or("en-us");
}

std::string FaqLocalizationHandler::GetRidOfCommaEscapers(std::string_view text) {
    // The size test keeps a lone quote from passing as an opening and a closing one, which would
    // make size - 2 wrap around.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
    text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // Skips the second quote of a doubled pair, so "say ""hi""" becomes say "hi".
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    return out;
}

std::vector<std::string> FaqLocalizationHandler::SplitCells(std::string_view line) {
    // A comma followed by an even number of quotes up to the end of the line lies outside quotes: counted from the
    // start, that is a comma met while the number of quotes so far is even.
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (char c : line) {
        // A doubled quote flips the state twice and so changes nothing. The line k,"a,b",c gives
        // the three cells k, "a,b" and c.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            cells.push_back(std::move(cell));
            cell.clear();
        } else {
            cell.push_back(c);
        }
    }
    // The last cell has no comma after it. Adding it here also means that a line yields at least
    // one cell, on which the cells.front() in ReadData relies.
    cells.push_back(std::move(cell));
    return cells;
}

FaqLocalizationHandler::Outcome FaqLocalizationHandler::ReadData(const std::string& helpCenterLocale, bool checkSuccess) {
    // The old table is dropped first, so after an exception the earlier translations are gone.
    translationObjects.clear();
    _langList.clear();
    _defaultLocaleIndex.reset();
    std::vector<std::vector<std::string>> rows;
    std::string_view rest = translationsFile;
    while (!rest.empty()) {
        // Lines are cut before quotes are looked at, so a quoted cell cannot contain a line
        // separator.
        const std::size_t end = rest.find(_lineSeperator);
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) rows.push_back(SplitCells(line));
    }
    if (!rows.empty()) _langList = rows.front();

    Outcome outcome = Outcome::Success;
    // The column read: the chosen locale's, else the help centre's, else the default one's.
    constexpr std::size_t kNone = std::string::npos;
    const auto columnOf = [this](const std::string& code) {
        const std::optional<std::size_t> index = code.empty() ? std::nullopt : IndexOf(_langList, code);
        return index ? *index : kNone;
    };
    std::size_t column = columnOf(Locale);
    // Looked up even when the chosen locale has a column, because single empty cells fall back to
    // it below.
    _defaultLocaleIndex = IndexOf(_langList, _defaultLocale);
    if (column == kNone) {
        const std::size_t helpCenterColumn = columnOf(helpCenterLocale);
        if (helpCenterColumn != kNone) {
            column = helpCenterColumn;
            // A fallback overwrites Locale, so the next ReadData starts from this choice until
            // SetLocaleISO runs again.
            Locale = helpCenterLocale;
            outcome = Outcome::HelpCenter;
        } else {
            if (!_defaultLocaleIndex) throw FaqLocalizationError(std::string(kMissingLocaleError));
            column = *_defaultLocaleIndex;
            Locale = _defaultLocale;
            outcome = Outcome::Default;
        }
    }

    // Row 0 is the header with the locale codes.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r];
        const std::string& key = cells.front();
        std::string value = column < cells.size() ? GetRidOfCommaEscapers(cells[column]) : "";
        // Fills gaps cell by cell: with the columns key, en-us, fr and fr chosen, the row
        // "k,Hello" has no third cell and gives "Hello".
        if (value.empty() && _defaultLocaleIndex && *_defaultLocaleIndex < cells.size()) {
            value = GetRidOfCommaEscapers(cells[*_defaultLocaleIndex]);
        }
        if (!translationObjects.emplace(key, std::move(value)).second) {
            throw FaqLocalizationError("The FAQ translation key '" + key + "' is repeated");
        }
    }

    if (checkSuccess) {
        static constexpr std::array<const char*, 3> kMessages = {
            "usdk_locale_set_success_message", "usdk_locale_set_default_locale_message", "usdk_locale_set_help_center_locale_message"};
        // The outcome's number picks the message, so the array has to follow the order of the
        // enum.
        Core::Log::Info(Core::Internal::Tag::FAQ, Format(kMessages[static_cast<std::size_t>(outcome)], Locale));
    }
    return outcome;
}

// The reference points into the map and is valid until the next ReadData clears it.
const std::string& FaqLocalizationHandler::Translate(const std::string& key) const {
    const auto it = translationObjects.find(key);
    if (it == translationObjects.end()) throw FaqLocalizationError("The FAQ translation key '" + key + "' is missing");
    return it->second;
}

std::string FaqLocalizationHandler::Format(const std::string& key, const std::string& argument) const {
    std::string text = Translate(key);
    // The search resumes behind the inserted text, so an argument that itself contains "{0}" is
    // not expanded again and the loop ends. "{0}-{0}" with "fr" continues at position 2 and
    // becomes "fr-fr".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + argument.size())) {
        text.replace(at, 3, argument);
    }
    return text;
}

}  // namespace Kovrin::Tamber::Support::Faq
