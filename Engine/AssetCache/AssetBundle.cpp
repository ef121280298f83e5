/*
 * Turns bundle bytes into a list of entries and back, and looks entries up by name and type.
 * Parsing runs through a cursor that checks the bytes left before each step, and one refusal makes
 * the whole parse return null, so a partly filled bundle never gets out. Writing repeats the same
 * field order and widths, so the two sides must change together.
 */
#include "Engine/AssetCache/AssetBundle.h"

namespace Engine {

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    std::size_t Left() const { return _bytes.size() - _at; }
    bool Integer(std::uint64_t& value, int size) {
        if (Left() < static_cast<std::size_t>(size)) return false;
        value = 0;
        // Starts at the last byte and shifts it up, so the bytes 05 01 00 00 give 0x0105 = 261 on
        // a machine of either byte order.
        for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(_bytes[_at + static_cast<std::size_t>(i)]);
        _at += static_cast<std::size_t>(size);
        return true;
    }
    bool Text(std::string& out, std::uint64_t length) {
        // Compares the full 64-bit length before it is narrowed or added to _at, so a huge
        // announced length can neither wrap round nor cause an allocation.
        if (length > Left()) return false;
        out.assign(_bytes.substr(_at, static_cast<std::size_t>(length)));
        _at += static_cast<std::size_t>(length);
        return true;
    }
    bool Name(std::string& out) {
        std::uint64_t length = 0;
        return Integer(length, 4) && length > 0 && length <= AssetBundle::MaxNameLength && Text(out, length);
    }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

void PutInteger(std::string& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::optional<std::uint32_t> AssetBundle::ReadHeader(std::string_view bytes) {
    // substr clips to what is there, so input shorter than the magic compares unequal instead of
    // throwing.
    if (bytes.substr(0, Magic.size()) != Magic) return std::nullopt;
    Reader reader(bytes.substr(Magic.size()));
    std::uint64_t count = 0;
    if (!reader.Integer(count, 4) || count > MaxAssetCount) return std::nullopt;
    return static_cast<std::uint32_t>(count);
}

std::shared_ptr<AssetBundle> AssetBundle::Read(std::string_view bytes) {
    const std::optional<std::uint32_t> count = ReadHeader(bytes);
    if (!count) return nullptr;
    // ReadHeader has already proved that these 12 bytes exist; substr throws when its start lies
    // past the end.
    Reader reader(bytes.substr(Magic.size() + 4));
    auto bundle = std::make_shared<AssetBundle>();
    for (std::uint32_t i = 0; i < *count; ++i) {
        Entry entry;
        std::uint64_t length = 0;
        if (!reader.Name(entry.name) || !reader.Name(entry.type) || !reader.Integer(length, 8) ||
            !reader.Text(entry.data, length)) {
            return nullptr;
        }
        bundle->_entries.push_back(std::move(entry));
    }
    if (reader.Left() != 0) return nullptr;
    return bundle;
}

std::string AssetBundle::Write(const std::vector<Entry>& entries) {
    std::string out(Magic);
    PutInteger(out, entries.size(), 4);
    for (const Entry& entry : entries) {
        PutInteger(out, entry.name.size(), 4);
        out += entry.name;
        PutInteger(out, entry.type.size(), 4);
        out += entry.type;
        PutInteger(out, entry.data.size(), 8);
        out += entry.data;
    }
    return out;
}

// The first match wins when a name and type occur twice. The pointer leads into _entries, so it is
// valid only until Unload or the end of the bundle.
const std::string* AssetBundle::LoadAsset(std::string_view name, std::string_view type) const {
    if (!_loaded) return nullptr;
    for (const Entry& entry : _entries) {
        if (entry.name == name && entry.type == type) return &entry.data;
    }
    return nullptr;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : _entries) names.push_back(entry.name);
    return names;
}

void AssetBundle::Unload(bool) {
    _entries.clear();
    _loaded = false;
}

}  // namespace Engine
