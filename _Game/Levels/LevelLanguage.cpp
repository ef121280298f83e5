/*
 * Builds each language's case tables and filters the installed word lists through them. The
 * constructor pairs two alphabets into a map, and ToUpper doubles as the filter, because a word
 * with a character outside the map has no upper-case form. WordList::LoadInstalled reads a plain
 * or hunspell source, passes each entry through ToUpper and keeps the results of suitable length.
 * The languages sit in one static table, so pointers and spans handed out stay valid while the
 * program runs.
 */
#include "_Game/Levels/LevelLanguage.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "_Game/Levels/LevelGrid.h"

namespace Lexaline::Levels {

namespace {

// Both bounds are inclusive and count characters of the upper-case form.
constexpr std::size_t MinWordLength = 2;
constexpr std::size_t MaxWordLength = 15;

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as stored, so carriage returns can reach the callers.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("word list not readable: " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    // A blank text returns here because substr would throw on a start of npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The encoding a hunspell affix file declares on its "SET" line (ISO8859-1 when it declares none).
std::string HunspellEncoding(const std::string& affPath) {
    std::istringstream lines(ReadFile(affPath));
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 is a starts-with test. The first such line decides,
        // and trimming drops a trailing carriage return that would spoil the later comparison.
        if (line.rfind("SET ", 0) == 0) return std::string(Trim(std::string_view(line).substr(4)));
    }
    return "ISO8859-1";
}

}  // namespace

LevelLanguage::LevelLanguage(std::string code, std::string_view lower, std::string_view upper,
                             std::vector<std::pair<std::string, std::string>> special, SourceKind sourceKind,
                             std::string sourcePath)
    : _code(std::move(code)), _sourceKind(sourceKind), _sourcePath(std::move(sourcePath)) {
    auto lowers = SplitCharacters(lower);
    auto uppers = SplitCharacters(upper);
    for (std::size_t i = 0; i < lowers.size() && i < uppers.size(); ++i) _upperOf.emplace(lowers[i], uppers[i]);
    for (auto& pair : special) _upperOf.insert(std::move(pair));
    for (const auto& [from, to] : _upperOf) {
        // Longer forms are split, so "SS" contributes the letter S and never counts as a single
        // letter.
        for (auto& character : SplitCharacters(to)) _upperLetters.insert(std::move(character));
    }
}

std::optional<std::string> LevelLanguage::ToUpper(std::string_view lowerWord) const {
    std::string out;
    std::string character;
    while (!lowerWord.empty()) {
        const std::size_t length = CharacterLength(lowerWord);
        character.assign(lowerWord.substr(0, length));
        lowerWord.remove_prefix(length);
        auto found = _upperOf.find(character);
        // One foreign character rejects the whole word: "Paris" fails at its capital P. In German
        // "straße" becomes "STRASSE". An empty word gives an empty text, not none.
        if (found == _upperOf.end()) return std::nullopt;
        out += found->second;
    }
    return out;
}

std::span<const LevelLanguage> LevelLanguages() {
    using Kind = LevelLanguage::SourceKind;
    // Built on the first call and not changed afterwards. An alphabet also decides which words
    // survive loading: the Italian one has no j, k, w, x or y, so words with those letters are
    // dropped.
    static const std::vector<LevelLanguage> languages = {
        {"EN", "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {}, Kind::Plain,
         "/usr/share/dict/american-english"},
        {"FR", "abcdefghijklmnopqrstuvwxyzàâæçéèêëîïôœùûüÿ", "ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ", {},
         Kind::Plain, "/usr/share/dict/french"},
        {"DE", "abcdefghijklmnopqrstuvwxyzäöü", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ", {{"ß", "SS"}}, Kind::Plain,
         "/usr/share/dict/ngerman"},
        {"IT", "abcdefghilmnopqrstuvzàèéìòù", "ABCDEFGHILMNOPQRSTUVZÀÈÉÌÒÙ", {}, Kind::Plain,
         "/usr/share/dict/italian"},
        {"RU", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", {}, Kind::Hunspell,
         "/usr/share/hunspell/ru_RU"},
        {"ES", "abcdefghijklmnopqrstuvwxyzáéíñóúü", "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ", {}, Kind::Plain,
         "/usr/share/dict/spanish"},
        {"TR", "abcçdefgğhıijklmnoöprsştuüvyz", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ", {}, Kind::Hunspell,
         "/usr/share/hunspell/tr_TR"},
    };
    return languages;
}

const LevelLanguage* FindLevelLanguage(std::string_view code) {
    for (const auto& language : LevelLanguages()) {
        if (language.Code() == code) return &language;
    }
    return nullptr;
}

// Duplicates collapse, so Size counts distinct words.
WordList::WordList(const std::vector<std::string>& upperWords) : _words(upperWords.begin(), upperWords.end()) {}

WordList WordList::LoadInstalled(const LevelLanguage& language) {
    std::string text;
    bool hunspell = language.Source() == LevelLanguage::SourceKind::Hunspell;
    if (hunspell) {
        const std::string encoding = HunspellEncoding(language.SourcePath() + ".aff");
        // Compared exactly, before the dictionary is read: entries are cut into characters as
        // UTF-8, and bytes in another encoding would be misread.
        if (encoding != "UTF-8") {
            throw std::runtime_error("word list " + language.SourcePath() + " is in " + encoding + ", not UTF-8");
        }
        text = ReadFile(language.SourcePath() + ".dic");
    } else {
        text = ReadFile(language.SourcePath());
    }
    WordList list;
    bool first = true;
    // The entries are views into text, which must stay unchanged during the loop. A final newline
    // yields one more, empty entry, skipped below.
    for (std::string_view entry : SplitList(text, '\n')) {
        if (hunspell) {
            if (first) {  // the entry count
                first = false;
                continue;
            }
            // Everything from the slash on is affix flags, so "ev/X" becomes "ev". Without a
            // slash, find gives npos and the whole entry is kept.
            entry = Trim(entry.substr(0, entry.find('/')));
        }
        if (entry.empty()) continue;
        auto upper = language.ToUpper(entry);
        if (!upper) continue;
        std::size_t length = 0;
        // Counts characters, not bytes: "İŞÇİ" has 4 characters in 8 bytes, and a byte count would
        // wrongly drop longer Cyrillic words.
        for (std::string_view rest = *upper; !rest.empty(); ++length) rest.remove_prefix(CharacterLength(rest));
        // Words whose upper-case forms coincide are stored once: "masse" and "maße" both become
        // "MASSE".
        if (length >= MinWordLength && length <= MaxWordLength) list._words.insert(std::move(*upper));
    }
    return list;
}

}  // namespace Lexaline::Levels
