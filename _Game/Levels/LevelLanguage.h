#pragma once
// The seven level languages ("EN", "FR", "DE", "IT", "RU", "ES", "TR"): each one's alphabet in lower and upper case,
// its upper-casing rules (Turkish i -> İ and ı -> I; German ß -> SS, so no ß appears on a board) and the installed
// word list its levels are made from. Boards hold upper-case letters only.
//
// WordList is for tools and tests: the game never reads the word lists. LoadInstalled keeps the list's lower-case
// words written with the language's own letters only (dropping proper names, abbreviations in capitals and foreign
// spellings) and upper-cases them; the level generator (tools/levels) keeps the same words.
//
//   const LevelLanguage* tr = FindLevelLanguage("TR");
//   tr->ToUpper("işçi") == "İŞÇİ"; tr->IsUpperLetter("İ") == true;
//   WordList words = WordList::LoadInstalled(*tr);   // throws std::runtime_error when the list is not installed

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Lexaline::Levels {

class LevelLanguage {
public:
    enum class SourceKind { Plain, Hunspell };

    // `lower` and `upper` are the alphabet in the same order, one character each; `special` adds lower-case letters
    // whose upper-case form is longer (German ß -> "SS").
    LevelLanguage(std::string code, std::string_view lower, std::string_view upper,
                  std::vector<std::pair<std::string, std::string>> special, SourceKind sourceKind,
                  std::string sourcePath);

    const std::string& Code() const { return _code; }
    // The word in upper case; none when it has a character that is not a lower-case letter of this language.
    std::optional<std::string> ToUpper(std::string_view lowerWord) const;
    // Whether one character (as SplitCharacters gives it) is an upper-case letter of this language.
    bool IsUpperLetter(const std::string& character) const { return _upperLetters.contains(character); }

    SourceKind Source() const { return _sourceKind; }
    // A plain list: the file, one word a line. A hunspell dictionary: the path without ".dic" / ".aff".
    const std::string& SourcePath() const { return _sourcePath; }

private:
    std::string _code;
    std::unordered_map<std::string, std::string> _upperOf;  // lower-case letter -> its upper-case form
    std::unordered_set<std::string> _upperLetters;
    SourceKind _sourceKind;
    std::string _sourcePath;
};

// The seven languages, in the order of their codes above.
std::span<const LevelLanguage> LevelLanguages();
// The language of a code (exact case); null for any other text.
const LevelLanguage* FindLevelLanguage(std::string_view code);

class WordList {
public:
    WordList() = default;
    // A list of upper-case words, as given.
    explicit WordList(const std::vector<std::string>& upperWords);

    // The installed list of the language: words of 2 to 15 letters. A hunspell dictionary gives its stems (the
    // entries without their affix flags); its "SET" line must name UTF-8. Throws std::runtime_error when a file
    // cannot be read or is in another encoding.
    static WordList LoadInstalled(const LevelLanguage& language);

    bool Contains(const std::string& upperWord) const { return _words.contains(upperWord); }
    std::size_t Size() const { return _words.size(); }

private:
    std::unordered_set<std::string> _words;
};

}  // namespace Lexaline::Levels
