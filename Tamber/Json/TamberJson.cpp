/*
 * Implements the JSON value, its conversions and the text side around it. A value carries a tag
 * that says how its payload is read: a short text lies in the object's own bytes, while longer
 * texts, arrays and maps lie in reference-counted blocks from BlockCache. The tag also picks how
 * Drop frees a block, so a new kind of block needs a case there as well as in the accessors. The
 * scalar readers fall back to zero, false or no text where nothing fits, and the date and color
 * converters build on them. Prettify and Uglify work on plain characters and never build a tree.
 */
#include "Tamber/Json/TamberJson.h"

#include <cmath>
#include <cstring>
#include <new>
#include <limits>
#include <shared_mutex>
#include <unordered_map>

namespace Kovrin::Tamber::Tools {

// --- record registry -----------------------------------------------------------------------------------------------

namespace {
// Adding takes the lock exclusively and finding takes it shared, so look-ups from several threads
// do not wait for each other.
struct RegistryState {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, JsonRecordOps> ops;
};
RegistryState& Registry() {
    // Built on the first call, so a record type can be added from a static initializer of another
    // source file, whatever order those run in.
    static RegistryState state;
    return state;
}
}  // namespace

void JsonRecordRegistry::Add(std::type_index type, JsonRecordOps ops) {
    RegistryState& state = Registry();
    std::unique_lock lock(state.mutex);
    // A second Add for the same type replaces its operations in place.
    state.ops[type] = ops;
}

const JsonRecordOps* JsonRecordRegistry::Find(std::type_index type) {
    RegistryState& state = Registry();
    std::shared_lock lock(state.mutex);
    auto found = state.ops.find(type);
    // The pointer outlives the lock. That works because std::unordered_map keeps its elements
    // where they are when it rehashes, so adding other types does not move this one. Erasing an
    // entry would break it.
    return found == state.ops.end() ? nullptr : &found->second;
}

// --- markers -------------------------------------------------------------------------------------------------------

Engine::DateTime JsonDate::Parse(std::string_view dateTimeStr) const {
    Engine::DateTime date;
    // A missing or empty pattern and a failed parse both give a default date; whatever the parser
    // had already put into the local date is dropped.
    if (!_format || !*_format || !JsonFormat::ParseDateExact(dateTimeStr, _format, date)) return Engine::DateTime();
    return date;
}

// --- JsonObject ----------------------------------------------------------------------------------------------------

namespace {

// Cuts the fraction off and clamps to the range of I, since casting a double outside that range is
// undefined. For 32 bits, 3.9 gives 3, -3.9 gives -3 and 3e9 gives 2147483647; NaN gives 0.
template <class I>
I TruncateToward(double d) {
    if (std::isnan(d)) return 0;
    double t = std::trunc(d);
    if (t <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    // The largest 64-bit integer has no exact double and rounds up to 2^63. The test must
    // therefore be >=, or 2^63 itself would reach the cast.
    if (t >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(t);
}

// Keeps the low 32 bits and lets the rest go: 4294967297 becomes 1, and 3000000000 becomes
// -1294967296.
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

// Writes over the payload without releasing what was there, so the value must not own a block when
// this is called.
void JsonObject::SetText(std::string_view text) {
    if (text.size() <= ShortText) {
        char* bytes = reinterpret_cast<char*>(this);
        if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
        // The length sits in a byte behind the characters, and TextIf reads it back from the same
        // place. ShortText must stay small enough for the text not to reach this byte.
        _extra.bytes[6] = static_cast<unsigned char>(text.size());
        SetTag(Tag::ShortText);
        return;
    }
    // The characters follow the head in the same block, with no terminating zero. Drop has to give
    // back exactly this size, which it works out again from head->size. The count starts at one,
    // for this value.
    auto* head = static_cast<TextHead*>(BlockCache::Allocate(sizeof(TextHead) + text.size()));
    ::new (static_cast<void*>(head)) TextHead{{1}, text.size()};
    std::memcpy(const_cast<char*>(head->Data()), text.data(), text.size());
    _payload.block = head;
    SetTag(Tag::LongText);
}

namespace {
template <class Box, class... A>
Box* NewJsonValueBox(A&&... args) {
    void* memory = BlockCache::Allocate(sizeof(Box));
    try {
        return ::new (memory) Box(std::forward<A>(args)...);
    } catch (...) {
        // When the constructor throws, no box exists that could free the memory later, so it goes
        // back here before the exception moves on.
        BlockCache::Release(memory, sizeof(Box));
        throw;
    }
}
// Box must be the very type the block was made with, since it decides both the destructor and the
// size handed back to BlockCache.
template <class Box>
void FreeJsonValueBox(void* block) noexcept {
    auto* box = static_cast<Box*>(block);
    box->~Box();
    BlockCache::Release(box, sizeof(Box));
}
}  // namespace

JsonObject JsonObject::NewMap() {
    JsonObject made;
    made._payload.block = NewJsonValueBox<OwnBox<JsonMap>>();
    // Set after the allocation, so that a throw there cannot leave a tag that promises a block.
    made.SetTag(Tag::OwnMap);
    return made;
}

JsonObject JsonObject::NewArray() {
    JsonObject made;
    made._payload.block = NewJsonValueBox<OwnBox<JsonArray>>();
    made.SetTag(Tag::OwnArray);
    return made;
}

JsonObject::JsonObject(JsonArray value) {
    _payload.block = NewJsonValueBox<OwnBox<JsonArray>>(std::move(value));
    SetTag(Tag::OwnArray);
}

JsonObject::JsonObject(JsonMap value) {
    _payload.block = NewJsonValueBox<OwnBox<JsonMap>>(std::move(value));
    SetTag(Tag::OwnMap);
}

// A null pointer becomes a none value, not an empty array. Otherwise the box holds the shared
// pointer itself, so changes made by its other owners show through this value.
JsonObject::JsonObject(std::shared_ptr<JsonArray> value) {
    SetTag(Tag::None);
    if (!value) return;
    _payload.block = NewJsonValueBox<SharedBox<JsonArray>>(std::move(value));
    SetTag(Tag::SharedArray);
}

JsonObject::JsonObject(std::shared_ptr<JsonMap> value) {
    SetTag(Tag::None);
    if (!value) return;
    _payload.block = NewJsonValueBox<SharedBox<JsonMap>>(std::move(value));
    SetTag(Tag::SharedMap);
}

// Gives up one reference and frees the block with the last one. It may be called only while the
// tag names a block, because the payload is read as a counter straight away. If two threads both
// load 2, one fetch_sub returns 2 and that thread leaves, while the other gets 1 and frees the
// block.
void JsonObject::Drop() noexcept {
    auto* counted = static_cast<Counted*>(_payload.block);
    // A count of one is this value's own: no other thread holds a reference that could raise it meanwhile.
    if (counted->refs.load(std::memory_order_acquire) != 1 &&
        counted->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    switch (GetTag()) {
        case Tag::LongText: {
            auto* head = static_cast<TextHead*>(_payload.block);
            BlockCache::Release(head, sizeof(TextHead) + head->size);
            return;
        }
        case Tag::OwnArray: return FreeJsonValueBox<OwnBox<JsonArray>>(_payload.block);
        case Tag::SharedArray: return FreeJsonValueBox<SharedBox<JsonArray>>(_payload.block);
        case Tag::OwnMap: return FreeJsonValueBox<OwnBox<JsonMap>>(_payload.block);
        case Tag::SharedMap: return FreeJsonValueBox<SharedBox<JsonMap>>(_payload.block);
        default: return;
    }
}

// A short text is viewed inside this very object, so the view ends when the object is changed,
// moved or destroyed. A view of a long text points into the block and lasts as long as some value
// holds that block.
std::optional<std::string_view> JsonObject::TextIf() const {
    switch (GetTag()) {
        case Tag::ShortText: return std::string_view(reinterpret_cast<const char*>(this), _extra.bytes[6]);
        case Tag::LongText: {
            const auto* head = static_cast<const TextHead*>(_payload.block);
            return std::string_view(head->Data(), head->size);
        }
        default: return std::nullopt;
    }
}

// Const covers the value and not the array behind it, so an edit through this pointer is seen by
// every value that shares the box. Other kinds give null.
JsonArray* JsonObject::MutableArray() const {
    switch (GetTag()) {
        case Tag::OwnArray: return &static_cast<OwnBox<JsonArray>*>(_payload.block)->value;
        case Tag::SharedArray: return static_cast<SharedBox<JsonArray>*>(_payload.block)->value.get();
        default: return nullptr;
    }
}

JsonMap* JsonObject::MutableMap() const {
    switch (GetTag()) {
        case Tag::OwnMap: return &static_cast<OwnBox<JsonMap>*>(_payload.block)->value;
        case Tag::SharedMap: return static_cast<SharedBox<JsonMap>*>(_payload.block)->value.get();
        default: return nullptr;
    }
}

const JsonArray* JsonObject::ArrayIf() const { return MutableArray(); }
const JsonMap* JsonObject::MapIf() const { return MutableMap(); }

bool JsonObject::BoolValue() const {
    if (auto b = BoolIf()) return *b;
    // Numbers are true only when they equal 1, so 2 and -1 are false. Texts must match one of
    // three spellings exactly, including case.
    if (auto i = IntegerIf()) return *i == 1;
    if (auto d = FloatIf()) return *d == 1.0;
    if (auto s = TextIf()) return *s == "true" || *s == "on" || *s == "1";
    return false;
}

std::int64_t JsonObject::LongValue() const {
    if (auto b = BoolIf()) return *b ? 1 : 0;
    if (auto i = IntegerIf()) return *i;
    if (auto d = FloatIf()) return TruncateToward<std::int64_t>(*d);
    if (auto s = TextIf()) {
        std::int64_t v = 0;
        // A text that is no integer reads as 0, the same result as for none, arrays and maps.
        return JsonFormat::ParseIntegerText(*s, v) ? v : 0;
    }
    return 0;
}

int JsonObject::IntValue() const {
    // Floats are taken first so that they clamp at 32 bits: 3e9 gives 2147483647. Through
    // LongValue it would stay 3000000000 and then wrap to a negative number in Low32, as an
    // integer of that size does.
    if (auto d = FloatIf()) return TruncateToward<std::int32_t>(*d);
    return Low32(LongValue());
}

double JsonObject::DoubleValue() const {
    if (auto b = BoolIf()) return *b ? 1.0 : 0.0;
    if (auto i = IntegerIf()) return static_cast<double>(*i);
    if (auto d = FloatIf()) return *d;
    if (auto s = TextIf()) {
        double v = 0;
        return JsonFormat::ParseAnyFloatText(*s, v) ? v : 0.0;
    }
    return 0.0;
}

float JsonObject::FloatValue() const {
    // An integer straight to 32 bits: through a double it could round twice.
    if (auto i = IntegerIf()) return static_cast<float>(*i);
    // The remaining kinds share the rules of DoubleValue, so an unreadable text is 0 here too.
    return static_cast<float>(DoubleValue());
}

// None alone gives no text, which keeps it apart from an empty string; ToString folds the two
// together. Arrays and maps come back as JSON text through a serializer of their own.
std::optional<std::string> JsonObject::StringValue() const {
    if (IsNone()) return std::nullopt;
    if (auto b = BoolIf()) return std::string(*b ? "True" : "False");
    if (auto i = IntegerIf()) return std::to_string(*i);
    if (auto d = FloatIf()) return JsonFormat::General(*d, 15);
    if (auto s = TextIf()) return std::string(*s);
    return detail::CompactText(*this);
}

std::string JsonObject::ToString() const { return StringValue().value_or(std::string()); }

const JsonArray& JsonObject::ArrayValue() const {
    if (const JsonArray* a = MutableArray()) return *a;
    // The shared empty array lets callers loop without a check, but they cannot tell an empty
    // array from a value of another kind; ArrayIf can.
    return EmptyArray();
}

const JsonMap& JsonObject::DictValue() const {
    if (const JsonMap* m = MutableMap()) return *m;
    return EmptyMap();
}

// The result points at the array this value uses and not at a copy, so edits on either side are
// seen by the other.
std::shared_ptr<JsonArray> JsonObject::ArrayPointer() const {
    if (GetTag() == Tag::SharedArray) return static_cast<SharedBox<JsonArray>*>(_payload.block)->value;
    JsonArray* array = MutableArray();
    if (!array) return nullptr;
    // The pointer keeps a copy of this value, and with it the box.
    return std::shared_ptr<JsonArray>(array, [keep = *this](JsonArray*) {});
}

std::shared_ptr<JsonMap> JsonObject::MapPointer() const {
    if (GetTag() == Tag::SharedMap) return static_cast<SharedBox<JsonMap>*>(_payload.block)->value;
    JsonMap* map = MutableMap();
    if (!map) return nullptr;
    // Works as in ArrayPointer: the captured value keeps the map's box alive.
    return std::shared_ptr<JsonMap>(map, [keep = *this](JsonMap*) {});
}

bool operator==(const JsonObject& a, const JsonObject& b) {
    using Kind = JsonObject::Kind;
    const Kind kind = a.GetKind();
    // Kinds are compared before contents, so the integer 1 and the float 1.0 differ. An owned and
    // a shared array are both read through ArrayValue and can be equal.
    if (kind != b.GetKind()) return false;
    switch (kind) {
        case Kind::None: return true;
        case Kind::Bool: return *a.BoolIf() == *b.BoolIf();
        case Kind::Integer: return *a.IntegerIf() == *b.IntegerIf();
        // Follows floating-point rules, so a tree that contains NaN is not equal to its own copy.
        case Kind::Float: return *a.FloatIf() == *b.FloatIf();
        case Kind::String: return *a.TextIf() == *b.TextIf();
        case Kind::Array: return a.ArrayValue() == b.ArrayValue();
        case Kind::Map: return a.DictValue() == b.DictValue();
    }
    return false;
}

// --- writer --------------------------------------------------------------------------------------------------------

void Serializer::SerializeJson(const JsonObject& value) {
    // The tree's own kinds written directly, as SerializeValue writes the value it holds.
    switch (value.GetKind()) {
        case JsonObject::Kind::None: _out.Put("null"); return;
        case JsonObject::Kind::Bool: _out.Put(*value.BoolIf() ? std::string_view("True") : std::string_view("False")); return;
        case JsonObject::Kind::Integer: WriteInteger(*value.IntegerIf()); return;
        case JsonObject::Kind::Float: WriteGeneral(*value.FloatIf(), 15); return;
        case JsonObject::Kind::String: SerializeString(*value.TextIf()); return;
        case JsonObject::Kind::Array: return SerializeEnumerable(*value.ArrayIf());
        case JsonObject::Kind::Map: return SerializeDictionary(*value.MapIf());
    }
}

void Serializer::SerializeDateTime(const Engine::DateTime& value, const char* format) {
    _out.Put('"');
    if (format && *format) {
        _out.Put(JsonFormat::FormatDate(value, format));
    } else {
        // Without a pattern the packed number is written inside the quotes, as text.
        // ConvertDateTime gets it back through LongValue, which parses integers out of texts.
        WriteInteger(value.ToBinary());
    }
    _out.Put('"');
}

void Serializer::SerializeCharacter(std::uint32_t unit) {
    // A character is written as a one-character string, which reads back into a character member.
    if (unit < 0x80) {
        // Units below 0x80 are a whole UTF-8 character in one byte, so they can take the normal
        // path for texts.
        char c = static_cast<char>(unit);
        SerializeString(std::string_view(&c, 1));
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    // Four hex digits, highest first: unit 0x00E9 gives the digits 0, 0, e, 9. Writing the escape
    // avoids encoding UTF-8 and also works for one half of a surrogate pair, which has no UTF-8
    // form. The array has no terminating zero, so its length of 8 is passed along.
    char buf[8] = {'"', '\\', 'u', hex[(unit >> 12) & 0xF], hex[(unit >> 8) & 0xF], hex[(unit >> 4) & 0xF],
                   hex[unit & 0xF], '"'};
    _out.Put(std::string_view(buf, 8));
}

// --- converter -----------------------------------------------------------------------------------------------------

void UnsafeConverter::ConvertDateTime(const JsonObject& source, Engine::DateTime& target, const FieldMeta* field) {
    if (field && field->hasDate && field->dateFormat && *field->dateFormat) {
        // A none value is parsed as an empty text, and a text that does not fit the pattern sets
        // the target to the default date instead of leaving its old value.
        target = JsonDate(field->dateFormat).Parse(source.StringValue().value_or(std::string()));
        return;
    }
    // A date marker without a pattern writes the packed number, so it reads the packed number too.
    target = Engine::DateTime::FromBinary(source.LongValue());
}

void UnsafeConverter::ConvertColor(const JsonObject& source, Engine::Color& target) {
    std::string text = source.StringValue().value_or(std::string());
    Engine::Color color;
    // The text is tried as it stands and then with a leading #, so bare digits such as FF0000 are
    // read as #FF0000.
    if (JsonFormat::ParseHtmlColor(text, color) || JsonFormat::ParseHtmlColor("#" + text, color)) {
        target = color;
    } else {
        // Unreadable text sets all four channels to zero; the target does not keep its earlier
        // color.
        target = Engine::Color{0, 0, 0, 0};
    }
}

namespace detail {

std::string CompactText(const JsonObject& value) {
    Serializer serializer(TamberJson::BINDING_FLAGS);
    // Goes straight to the tree writer and not through StringValue, which calls this function for
    // arrays and maps.
    serializer.SerializeJson(value);
    return serializer.Text();
}

Engine::Quaternion EulerToQuaternion(float x, float y, float z) {
    constexpr float toRadians = 0.017453292f;
    // A quaternion holds the cosine and sine of half the angle. For 90 degrees about y the half is
    // about 0.785 radians, giving (0, 0.707, 0, 0.707); an angle of 0 gives (0, 0, 0, 1), which
    // changes nothing in the product.
    auto axis = [&](float degrees, int which) {
        float half = degrees * toRadians * 0.5f;
        Engine::Quaternion q{0, 0, 0, std::cos(half)};
        float s = std::sin(half);
        if (which == 0) q.x = s;
        if (which == 1) q.y = s;
        if (which == 2) q.z = s;
        return q;
    };
    // The product depends on the order of its factors: rotating by a times b applies b first and
    // then a.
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
    // Counts the run of backslashes back from the quote and stops at the start of the text. One
    // backslash means an escaped quote that does not toggle; two are an escaped backslash, so the
    // quote after them does.
    std::size_t count = 0;
    while (count < at && json[at - 1 - count] == '\\') ++count;
    return count % 2 == 0;
}

void Tabs(std::string& out, int n) {
    // More closing than opening brackets drive the depth below zero. Without this check a negative
    // depth would turn into a huge unsigned length.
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
            // Brackets, commas and spaces inside a string are copied untouched. If a string is
            // never closed, the rest of the text is copied this way.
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
    // The reserved size is half as much again as the input, an estimate that deep nesting can
    // exceed; the string then grows by itself.
    return ReformatOutsideStrings(json, json.size() + json.size() / 2, [&](std::string& out, char c) {
        switch (c) {
            case '{':
            case '[':
                out += c;
                out += '\n';
                // The depth goes up before the tabs are written, so the first item stands one
                // level deeper than its bracket.
                Tabs(out, ++indent);
                break;
            case '}':
            case ']':
                out += '\n';
                // The depth goes down first, which lines the closing bracket up with the line that
                // opened it. For {"a":1} the depth goes 0, 1, 0, and the last bracket gets no tab.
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
            // Whitespace already in the input is copied as well and adds to the new layout, so
            // compact text gives the even result.
            default: out += c; break;
        }
    });
}

std::string TamberJson::Uglify(std::string_view json) {
    // Characters are only dropped here, so the input's length is enough room for the whole result.
    return ReformatOutsideStrings(json, json.size(), [](std::string& out, char c) {
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    });
}

}  // namespace Kovrin::Tamber::Tools
