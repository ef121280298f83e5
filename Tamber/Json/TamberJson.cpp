#include "Tamber/Json/TamberJson.h"

#include <cmath>
#include <limits>
#include <shared_mutex>
#include <unordered_map>

namespace Kovrin::Tamber::Tools {

// --- record registry -----------------------------------------------------------------------------------------------

namespace {
struct RegistryState {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, JsonRecordOps> ops;
};
RegistryState& Registry() {
    static RegistryState state;
    return state;
}
}  // namespace

void JsonRecordRegistry::Add(std::type_index type, JsonRecordOps ops) {
    RegistryState& state = Registry();
    std::unique_lock lock(state.mutex);
    state.ops[type] = ops;
}

const JsonRecordOps* JsonRecordRegistry::Find(std::type_index type) {
    RegistryState& state = Registry();
    std::shared_lock lock(state.mutex);
    auto found = state.ops.find(type);
    return found == state.ops.end() ? nullptr : &found->second;
}

// --- markers -------------------------------------------------------------------------------------------------------

Engine::DateTime JsonDate::Parse(std::string_view dateTimeStr) const {
    Engine::DateTime date;
    if (!_format || !*_format || !JsonFormat::ParseDateExact(dateTimeStr, _format, date)) return Engine::DateTime();
    return date;
}

// --- JsonObject ----------------------------------------------------------------------------------------------------

namespace {

template <class I>
I TruncateToward(double d) {
    if (std::isnan(d)) return 0;
    double t = std::trunc(d);
    if (t <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (t >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(t);
}

std::int32_t Low32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

const JsonArray& EmptyArray() {
    static const JsonArray empty;
    return empty;
}
const JsonMap& EmptyMap() {
    static const JsonMap empty;
    return empty;
}

}  // namespace

bool JsonObject::BoolValue() const {
    if (auto b = std::get_if<bool>(&_value)) return *b;
    if (auto i = std::get_if<std::int64_t>(&_value)) return *i == 1;
    if (auto d = std::get_if<double>(&_value)) return *d == 1.0;
    if (auto s = std::get_if<std::string>(&_value)) return *s == "true" || *s == "on" || *s == "1";
    return false;
}

std::int64_t JsonObject::LongValue() const {
    if (auto b = std::get_if<bool>(&_value)) return *b ? 1 : 0;
    if (auto i = std::get_if<std::int64_t>(&_value)) return *i;
    if (auto d = std::get_if<double>(&_value)) return TruncateToward<std::int64_t>(*d);
    if (auto s = std::get_if<std::string>(&_value)) {
        std::int64_t v = 0;
        return JsonFormat::ParseIntegerText(*s, v) ? v : 0;
    }
    return 0;
}

int JsonObject::IntValue() const {
    if (auto d = std::get_if<double>(&_value)) return TruncateToward<std::int32_t>(*d);
    return Low32(LongValue());
}

double JsonObject::DoubleValue() const {
    if (auto b = std::get_if<bool>(&_value)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<std::int64_t>(&_value)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&_value)) return *d;
    if (auto s = std::get_if<std::string>(&_value)) {
        double v = 0;
        return JsonFormat::ParseAnyFloatText(*s, v) ? v : 0.0;
    }
    return 0.0;
}

float JsonObject::FloatValue() const {
    // An integer straight to 32 bits: through a double it could round twice.
    if (auto i = std::get_if<std::int64_t>(&_value)) return static_cast<float>(*i);
    return static_cast<float>(DoubleValue());
}

std::optional<std::string> JsonObject::StringValue() const {
    if (IsNone()) return std::nullopt;
    if (auto b = std::get_if<bool>(&_value)) return std::string(*b ? "True" : "False");
    if (auto i = std::get_if<std::int64_t>(&_value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&_value)) return JsonFormat::General(*d, 15);
    if (auto s = std::get_if<std::string>(&_value)) return *s;
    return detail::CompactText(*this);
}

std::string JsonObject::ToString() const { return StringValue().value_or(std::string()); }

const JsonArray& JsonObject::ArrayValue() const {
    if (auto a = std::get_if<std::shared_ptr<JsonArray>>(&_value)) return **a;
    return EmptyArray();
}

const JsonMap& JsonObject::DictValue() const {
    if (auto m = std::get_if<std::shared_ptr<JsonMap>>(&_value)) return **m;
    return EmptyMap();
}

std::shared_ptr<JsonArray> JsonObject::ArrayPointer() const {
    if (auto a = std::get_if<std::shared_ptr<JsonArray>>(&_value)) return *a;
    return nullptr;
}

std::shared_ptr<JsonMap> JsonObject::MapPointer() const {
    if (auto m = std::get_if<std::shared_ptr<JsonMap>>(&_value)) return *m;
    return nullptr;
}

bool operator==(const JsonObject& a, const JsonObject& b) {
    if (a._value.index() != b._value.index()) return false;
    if (a.IsArray()) return a.ArrayValue() == b.ArrayValue();
    if (a.IsMap()) return a.DictValue() == b.DictValue();
    return a._value == b._value;
}

// --- writer --------------------------------------------------------------------------------------------------------

void Serializer::SerializeJson(const JsonObject& value) {
    // The tree's own kinds written directly, as SerializeValue writes the value it holds.
    const JsonObject::ValueType& v = value.Value();
    switch (v.index()) {
        case 0: _out.Put("null"); return;
        case 1: _out.Put(*std::get_if<bool>(&v) ? std::string_view("True") : std::string_view("False")); return;
        case 2: WriteInteger(*std::get_if<std::int64_t>(&v)); return;
        case 3: WriteGeneral(*std::get_if<double>(&v), 15); return;
        case 4: SerializeString(*std::get_if<std::string>(&v)); return;
        case 5: {
            // A container pointer is null only in a tree moved from, which writes as none.
            const auto& array = *std::get_if<std::shared_ptr<JsonArray>>(&v);
            if (!array) return _out.Put("null");
            return SerializeEnumerable(*array);
        }
        default: {
            const auto& map = *std::get_if<std::shared_ptr<JsonMap>>(&v);
            if (!map) return _out.Put("null");
            return SerializeDictionary(*map);
        }
    }
}

void Serializer::SerializeDateTime(const Engine::DateTime& value, const char* format) {
    _out.Put('"');
    if (format && *format) {
        _out.Put(JsonFormat::FormatDate(value, format));
    } else {
        WriteInteger(value.ToBinary());
    }
    _out.Put('"');
}

void Serializer::SerializeCharacter(std::uint32_t unit) {
    // A character is written as a one-character string, which reads back into a character member.
    if (unit < 0x80) {
        char c = static_cast<char>(unit);
        SerializeString(std::string_view(&c, 1));
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    char buf[8] = {'"', '\\', 'u', hex[(unit >> 12) & 0xF], hex[(unit >> 8) & 0xF], hex[(unit >> 4) & 0xF],
                   hex[unit & 0xF], '"'};
    _out.Put(std::string_view(buf, 8));
}

// --- converter -----------------------------------------------------------------------------------------------------

void UnsafeConverter::ConvertDateTime(const JsonObject& source, Engine::DateTime& target, const FieldMeta* field) {
    if (field && field->hasDate && field->dateFormat && *field->dateFormat) {
        target = JsonDate(field->dateFormat).Parse(source.StringValue().value_or(std::string()));
        return;
    }
    // A date marker without a pattern writes the packed number, so it reads the packed number too.
    target = Engine::DateTime::FromBinary(source.LongValue());
}

void UnsafeConverter::ConvertColor(const JsonObject& source, Engine::Color& target) {
    std::string text = source.StringValue().value_or(std::string());
    Engine::Color color;
    if (JsonFormat::ParseHtmlColor(text, color) || JsonFormat::ParseHtmlColor("#" + text, color)) {
        target = color;
    } else {
        target = Engine::Color{0, 0, 0, 0};
    }
}

namespace detail {

std::string CompactText(const JsonObject& value) {
    Serializer serializer(TamberJson::BINDING_FLAGS);
    serializer.SerializeJson(value);
    return serializer.Text();
}

Engine::Quaternion EulerToQuaternion(float x, float y, float z) {
    constexpr float toRadians = 0.017453292f;
    auto axis = [&](float degrees, int which) {
        float half = degrees * toRadians * 0.5f;
        Engine::Quaternion q{0, 0, 0, std::cos(half)};
        float s = std::sin(half);
        if (which == 0) q.x = s;
        if (which == 1) q.y = s;
        if (which == 2) q.z = s;
        return q;
    };
    auto mul = [](const Engine::Quaternion& a, const Engine::Quaternion& b) {
        return Engine::Quaternion{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                                  a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                                  a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                                  a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    };
    // Rotation about z first, then about x, then about y.
    return mul(mul(axis(y, 1), axis(x, 0)), axis(z, 2));
}

}  // namespace detail

// --- reformatters --------------------------------------------------------------------------------------------------

namespace {

// Whether the quote at `at` toggles the inside-a-string state: an even number of backslashes (none included)
// immediately before it.
bool QuoteToggles(std::string_view json, std::size_t at) {
    std::size_t count = 0;
    while (count < at && json[at - 1 - count] == '\\') ++count;
    return count % 2 == 0;
}

void Tabs(std::string& out, int n) {
    if (n > 0) out.append(static_cast<std::size_t>(n), '\t');
}

// Copies the text, handing each character outside strings to `outside` instead; a double quote is copied and flips
// the inside-a-string state when QuoteToggles says so.
template <class F>
std::string ReformatOutsideStrings(std::string_view json, std::size_t reserve, F&& outside) {
    std::string out;
    out.reserve(reserve);
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (c == '"') {
            out += c;
            if (QuoteToggles(json, i)) inString = !inString;
        } else if (inString) {
            out += c;
        } else {
            outside(out, c);
        }
    }
    return out;
}

}  // namespace

std::string TamberJson::Prettify(std::string_view json) {
    int indent = 0;
    return ReformatOutsideStrings(json, json.size() + json.size() / 2, [&](std::string& out, char c) {
        switch (c) {
            case '{':
            case '[':
                out += c;
                out += '\n';
                Tabs(out, ++indent);
                break;
            case '}':
            case ']':
                out += '\n';
                Tabs(out, --indent);
                out += c;
                break;
            case ',':
                out += c;
                out += '\n';
                Tabs(out, indent);
                break;
            case ':':
                out += c;
                out += ' ';
                break;
            default: out += c; break;
        }
    });
}

std::string TamberJson::Uglify(std::string_view json) {
    return ReformatOutsideStrings(json, json.size(), [](std::string& out, char c) {
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    });
}

}  // namespace Kovrin::Tamber::Tools
