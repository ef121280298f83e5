#pragma once
// The project's asset bundle: a data-only container of named, typed assets. It never carries code: an asset is a
// name, a type name and bytes, and nothing in it is ever run.
//
//   std::string bytes = AssetBundle::Write({{"title", "TextAsset", "Hello"}});
//   std::shared_ptr<AssetBundle> bundle = AssetBundle::Read(bytes);     // null when the bytes are not a bundle
//   const std::string* data = bundle->LoadAsset("title", "TextAsset");
//
// Layout (integers little-endian): the 8-byte magic "LXBUNDL1", the asset count (u32), then per asset the name
// length (u32) and name, the type length (u32) and type, the data length (u64) and data. Names and types are at
// most MaxNameLength bytes and not empty; the count is at most MaxAssetCount; every length must fit the bytes left
// and nothing may follow the last asset. ReadHeader checks only the magic and the count.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetBundle {
public:
    struct Entry {
        std::string name;
        std::string type;
        std::string data;
    };

    static constexpr std::string_view Magic = "LXBUNDL1";
    static constexpr std::size_t MaxNameLength = 1024;
    static constexpr std::uint32_t MaxAssetCount = 65536;

    // The asset count the header announces; none when the bytes do not start with a valid header.
    static std::optional<std::uint32_t> ReadHeader(std::string_view bytes);
    static std::shared_ptr<AssetBundle> Read(std::string_view bytes);
    static std::string Write(const std::vector<Entry>& entries);

    // The data of the asset of this name and type; null when there is none or the bundle was unloaded.
    const std::string* LoadAsset(std::string_view name, std::string_view type) const;
    std::vector<std::string> AssetNames() const;
    const std::vector<Entry>& Entries() const { return _entries; }
    // Drops the assets (with the loaded objects when `unloadAllLoadedObjects`: here both drop the data).
    void Unload(bool unloadAllLoadedObjects);
    bool IsLoaded() const { return _loaded; }

private:
    std::vector<Entry> _entries;
    bool _loaded = true;
};

// An asset type a bundle can hand out: its type name and how it is made from the stored bytes.
template <class T>
concept BundleAsset = requires(std::string bytes) {
    { T::TypeName } -> std::convertible_to<std::string_view>;
    { T::FromBytes(bytes) } -> std::same_as<T>;
};

// Text, the simplest asset type.
struct BundleText {
    static constexpr std::string_view TypeName = "TextAsset";
    std::string text;
    static BundleText FromBytes(std::string bytes) { return BundleText{std::move(bytes)}; }
};

}  // namespace Engine
