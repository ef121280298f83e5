/*
 * Implements the value operators as two class templates, one per store, each filled in by a traits
 * struct for text, int32 or float32. The traits convert the cloud's JSON value to the entry's type
 * and compare it with the local value; the operator then applies the rule and writes. Preferences
 * convert through the strict helpers here, persistent data through the JSON library, and failures
 * of either surface as CloudValueConversionError. The operators hold no state, so each call reads
 * the store afresh.
 */
#include "Tamber/CloudSync/TypeOperators.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Crypto/Utf8.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Persistence/PersistentData.h"

namespace Kovrin::Tamber::Core {

using Tools::JsonObject;

// Converts both texts first because UTF-8 byte order differs from UTF-16 order beyond the basic
// plane: U+1F600 starts with the unit D83D and so sorts before U+FF5E, while its UTF-8 bytes sort
// after.
int CompareUtf16(const std::string& a, const std::string& b) {
    const std::u16string ua = Tools::Utf8::ToUtf16(a);
    const std::u16string ub = Tools::Utf8::ToUtf16(b);
    const int c = ua.compare(ub);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// Strips only space, tab, CR and LF. A blank text becomes empty, which both number parsers refuse.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Accepts integers, floats and integer texts; other JSON kinds, such as booleans and null, throw.
// Integers are checked as 64-bit numbers before narrowing, so a large value throws and does not
// wrap.
std::int32_t ToInt32(const JsonObject& value) {
    double number = 0;
    if (value.IsInteger()) {
        const std::int64_t whole = *value.IntegerIf();
        if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
            throw CloudValueConversionError("the number lies outside the int32 range");
        }
        return static_cast<std::int32_t>(whole);
    } else if (value.IsFloat()) {
        // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
        number = std::nearbyint(*value.FloatIf());  // halves to even
    } else if (value.IsString()) {
        const std::string text = Trimmed(std::string(*value.TextIf()));
        std::int64_t parsed = 0;
        // from_chars refuses a plus sign, so it is stepped over here.
        const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), parsed);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
            throw CloudValueConversionError("the text is not an integer");
        }
        // A double cannot hold every 64-bit integer exactly, but those it rounds lie far outside
        // int32 and are refused below.
        number = static_cast<double>(parsed);
    } else {
        throw CloudValueConversionError("the value is not a number");
    }
    // The check must come before the cast, since converting an out-of-range double to int32 is
    // undefined. It sees the rounded number: 2147483647.4 passes as 2147483647, 2147483647.5
    // becomes 2147483648 and throws.
    if (!std::isfinite(number) || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        throw CloudValueConversionError("the number lies outside the int32 range");
    }
    return static_cast<std::int32_t>(number);
}

// Narrowing to float before comparing matters: the JSON double 0.1 becomes the same float as a
// stored 0.1f, so the two count as equal. Texts may use exponents, so "1e3" gives 1000.
float ToFloat(const JsonObject& value) {
    if (value.IsInteger()) return static_cast<float>(*value.IntegerIf());
    if (value.IsFloat()) return static_cast<float>(*value.FloatIf());
    if (value.IsString()) {
        const std::string text = Trimmed(std::string(*value.TextIf()));
        double parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
            throw CloudValueConversionError("the text is not a number");
        }
        return static_cast<float>(parsed);
    }
    throw CloudValueConversionError("the value is not a number");
}

std::string ToText(const JsonObject& value) {
    // Numbers are not turned into text: 5 for a text preference throws and does not become "5".
    if (!value.IsString()) throw CloudValueConversionError("the value is not a text");
    return std::string(*value.TextIf());
}

// What differs between the three value types.
struct IntTraits {
    using T = std::int32_t;
    static int Compare(T a, T b) {
        // The difference is taken in 64 bits because int32 would overflow: 2147483647 against -1
        // gives 2147483648, hence 1.
        const std::int64_t d = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
        return d > 0 ? 1 : (d < 0 ? -1 : 0);
    }
    static T FromCloud(const JsonObject& v) { return ToInt32(v); }
    static T FromPersistent(const JsonObject& v) {
        // The library's exceptions are turned into the one type the operators promise, keeping
        // their message.
        try {
            return Tools::TamberJson::ConvertTo<T>(v);
        } catch (const std::exception& e) {
            throw CloudValueConversionError(e.what());
        }
    }
};
struct FloatTraits {
    using T = float;
    static int Compare(T a, T b) {
        // The tolerance is so small that, among finite values, only equal floats and those one
        // denormal step apart count as equal; 1.0 and the next float above it differ.
        if (std::fabs(a - b) <= std::numeric_limits<float>::denorm_min()) return 0;
        return a > b ? 1 : -1;
    }
    static T FromCloud(const JsonObject& v) { return ToFloat(v); }
    static T FromPersistent(const JsonObject& v) {
        try {
            return Tools::TamberJson::ConvertTo<T>(v);
        } catch (const std::exception& e) {
            throw CloudValueConversionError(e.what());
        }
    }
};
struct StringTraits {
    using T = std::string;
    static int Compare(const T& a, const T& b) { return CompareUtf16(a, b); }
    static T FromCloud(const JsonObject& v) { return ToText(v); }
    static T FromPersistent(const JsonObject& v) {
        // A text is taken unchanged; only other JSON kinds go through the library's conversion.
        if (v.IsString()) return std::string(*v.TextIf());
        try {
            return Tools::TamberJson::ConvertTo<T>(v);
        } catch (const std::exception& e) {
            throw CloudValueConversionError(e.what());
        }
    }
};

// Turns a non-zero comparison into a verdict; callers answer 0 for equal values before coming
// here. With cloud 7 and local 5, c is 1, so Higher gives 1 and Lower gives -1. First lets the
// cloud win whatever the sign, while Latest and Custom keep the local value.
int ByRule(int c, ComparisonType type) {
    switch (type) {
        case ComparisonType::Higher: return c > 0 ? 1 : -1;
        case ComparisonType::Lower: return c < 0 ? 1 : -1;
        case ComparisonType::First: return 1;
        case ComparisonType::Latest:
        case ComparisonType::Custom: return -1;
    }
    return -1;
}

// After a non-zero comparison with a present local entry: whether the rule lets the cloud value be written.
bool RuleWrites(int c, ComparisonType type) {
    // Must agree with ByRule: it is true exactly where that returns 1, so the checking and the
    // writing methods reach the same decision.
    switch (type) {
        case ComparisonType::First: return true;
        case ComparisonType::Lower: return c < 0;
        case ComparisonType::Higher: return c > 0;
        case ComparisonType::Latest:
        case ComparisonType::Custom: return false;
    }
    return false;
}

// ---- preferences ----

template <class Traits>
class PrefsOperator final : public TypeOperator {
public:
    using T = typename Traits::T;

    // Preferences have one flat key space, so this class ignores the domain throughout.
    JsonObject GetPrefsUntyped(const std::string& key, const std::string&) override { return JsonObject(Read(key)); }
    bool Has(const std::string& key, const std::string&) override { return Engine::PlayerPrefs::HasKey(key); }

    bool CheckIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) override {
        // An absent entry answers before the conversion, so even a value that would not convert
        // counts as different here.
        if (!Has(key, domain)) return true;
        return Traits::Compare(Traits::FromCloud(value), Read(key)) != 0;
    }
    bool SetPrefsIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) override {
        // Converting first means a bad value throws before anything is read or written, also when
        // the entry is absent.
        const T converted = Traits::FromCloud(value);
        if (Has(key, domain) && Traits::Compare(converted, Read(key)) == 0) return false;
        Write(key, converted);
        return true;
    }
    int CheckIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                        ComparisonType type) override {
        if (!Has(key, domain)) return 1;
        const int c = Traits::Compare(Traits::FromCloud(value), Read(key));
        return c == 0 ? 0 : ByRule(c, type);
    }
    bool SetPrefsIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                            ComparisonType type) override {
        const T converted = Traits::FromCloud(value);
        // The rule is consulted only for an entry that exists. An absent one is written under
        // every rule, even Latest and Custom, which otherwise never write.
        if (Has(key, domain)) {
            const int c = Traits::Compare(converted, Read(key));
            if (c == 0 || !RuleWrites(c, type)) return false;
        }
        Write(key, converted);
        return true;
    }

private:
    // The type selects the store's getter at compile time. An absent key reads as the default
    // given here, so methods that must tell absent from default ask Has first.
    static T Read(const std::string& key) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return Engine::PlayerPrefs::GetInt(key, 0);
        } else if constexpr (std::is_same_v<T, float>) {
            return Engine::PlayerPrefs::GetFloat(key, 0.0f);
        } else {
            return Engine::PlayerPrefs::GetString(key, "");
        }
    }
    static void Write(const std::string& key, const T& value) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            Engine::PlayerPrefs::SetInt(key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            Engine::PlayerPrefs::SetFloat(key, value);
        } else {
            Engine::PlayerPrefs::SetString(key, value);
        }
    }
};

// ---- persistent data ----

template <class Traits>
class PersistentDataOperator final : public TypeOperator {
public:
    using T = typename Traits::T;

    JsonObject GetPrefsUntyped(const std::string& key, const std::string& domain) override {
        if constexpr (std::is_same_v<T, std::string>) {
            std::string text;
            // An absent text is reported as an empty JSON value and can be told from a stored "";
            // absent numbers read as zero.
            if (!PersistentData::TryGet<std::string>(key, text, domain)) return JsonObject();
            return JsonObject(text);
        } else {
            return JsonObject(PersistentData::Get<T>(key, T{}, domain));
        }
    }
    bool Has(const std::string& key, const std::string& domain) override { return PersistentData::Has(key, domain); }

    bool CheckIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) override {
        if (!Has(key, domain)) return true;
        return Compare(Traits::FromPersistent(value), key, domain) != 0;
    }
    bool SetPrefsIfDifferent(const std::string& key, const std::string& domain, const JsonObject& value) override {
        // A new entry skips conversion, so a value of another kind is stored and does not throw.
        // Once the entry exists, the same value must convert to T.
        if (!Has(key, domain)) {
            WriteAsItCame(key, domain, value);
            return true;
        }
        const T converted = Traits::FromPersistent(value);
        if (Compare(converted, key, domain) == 0) return false;
        PersistentData::Set(key, converted, domain);
        return true;
    }
    int CheckIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                        ComparisonType type) override {
        if (!Has(key, domain)) return 1;
        const int c = Compare(Traits::FromPersistent(value), key, domain);
        return c == 0 ? 0 : ByRule(c, type);
    }
    bool SetPrefsIfSuperior(const std::string& key, const std::string& domain, const JsonObject& value,
                            ComparisonType type) override {
        // Unlike SetPrefsIfDifferent, this converts before looking for the entry, so a new entry
        // is stored as T and a value that does not convert throws.
        const T converted = Traits::FromPersistent(value);
        if (Has(key, domain)) {
            const int c = Compare(converted, key, domain);
            if (c == 0 || !RuleWrites(c, type)) return false;
        }
        PersistentData::Set(key, converted, domain);
        return true;
    }

private:
    // Reads the local side as T. Callers check Has first, or an absent entry would compare as zero
    // or empty text.
    static int Compare(const T& cloud, const std::string& key, const std::string& domain) {
        return Traits::Compare(cloud, PersistentData::Get<T>(key, T{}, domain));
    }
    // A new entry keeps the kind the cloud value came with.
    static void WriteAsItCame(const std::string& key, const std::string& domain, const JsonObject& value) {
        if (value.IsInteger()) {
            PersistentData::Set(key, *value.IntegerIf(), domain);
        } else if (value.IsFloat()) {
            PersistentData::Set(key, *value.FloatIf(), domain);
        } else if (value.IsString()) {
            PersistentData::Set(key, std::string(*value.TextIf()), domain);
        } else if (value.IsBool()) {
            PersistentData::Set(key, *value.BoolIf(), domain);
        } else {
            // What remains, such as null, arrays and objects, is stored as its JSON text.
            PersistentData::Set(key, value.ToString(), domain);
        }
    }
};

}  // namespace

TypeOperatorSet MakePrefsTypeOperators() {
    return {{DataType::String, std::make_shared<PrefsOperator<StringTraits>>()},
            {DataType::Int, std::make_shared<PrefsOperator<IntTraits>>()},
            {DataType::Float, std::make_shared<PrefsOperator<FloatTraits>>()}};
}

TypeOperatorSet MakePersistentDataTypeOperators() {
    return {{DataType::String, std::make_shared<PersistentDataOperator<StringTraits>>()},
            {DataType::Int, std::make_shared<PersistentDataOperator<IntTraits>>()},
            {DataType::Float, std::make_shared<PersistentDataOperator<FloatTraits>>()}};
}

}  // namespace Kovrin::Tamber::Core
