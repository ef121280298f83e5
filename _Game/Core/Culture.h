#pragma once
// The text rules of the device's culture, as far as the game needs them: upper-casing. The culture is a small
// value chosen by name ("tr-TR", "en-US", ...); the process locale is never consulted. The current culture is the
// invariant one until the platform (or a test) sets the device's. Upper-casing covers the Latin letters (ASCII,
// Latin-1, Latin Extended-A) and the Cyrillic ones, with the Turkish and Azerbaijani dotted and dotless i; other
// characters, and malformed bytes, are kept as they are. Main thread.
//
//   Culture::SetCurrent(Culture("tr-TR"));
//   Culture::Current().ToUpper("it");   // "İT"

#include <string>
#include <string_view>

namespace Lexaline::Core {

class Culture {
public:
    Culture() = default;
    // A culture name: language code, optionally followed by "-" or "_" and a region ("tr", "tr-TR", "az_AZ").
    explicit Culture(std::string name);

    static Culture Invariant() { return Culture(); }
    static const Culture& Current();
    static void SetCurrent(Culture culture);

    const std::string& Name() const { return _name; }
    // The Turkish rules: i upper-cases to İ (U+0130); ı (U+0131) upper-cases to I under every culture.
    bool HasTurkicCasing() const { return _turkic; }
    // The UTF-8 text upper-cased under this culture's rules.
    std::string ToUpper(std::string_view text) const;

private:
    std::string _name;
    bool _turkic = false;
};

}  // namespace Lexaline::Core
