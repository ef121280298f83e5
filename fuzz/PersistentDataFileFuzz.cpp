// libFuzzer entry for reading a persistent-data domain file: decipher, gunzip (or read as it stands), decode, parse.
// The first byte chooses what the rest is, so that the search can steer every stage: 0 the file as it lies on disk,
// 1 the map's text (enciphered and gzipped here, as a save does), 2 the gzip bytes (enciphered here).
//
// Properties: reading returns a map, nothing, or throws one of the engine's exceptions (never anything else, never a
// crash); a map that was read and saved reads back, and once saved it reads back as itself.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Persistence/GZip.h"
#include "Tamber/Persistence/PersistentDataCodec.h"
#include "fuzz/FuzzEntry.h"

namespace {

namespace Core = Kovrin::Tamber::Core;
using Kovrin::Tamber::Tools::TamberEncryption;

// The key of a domain named "Default" without a salt.
constexpr std::string_view Key = "RGVmYXVsdA==";

Core::GZip::Bytes Saved(std::string_view text) { return TamberEncryption::Encrypt(Core::GZip::Compress(text), Key); }

// The map's text as a save writes it, read back the way a load reads it, and written out again.
std::string SavedAndReadBack(const std::string& written) {
    std::optional<Core::PersistentValueMap> map;
    try {
        map = Core::PersistentDataCodec::ReadFile(Saved(written), Key, [](const std::string&) {});
    } catch (const std::exception& error) {
        Fail(std::string("a saved map does not read back: ") + error.what());
    }
    if (!map) Fail("a saved map reads as nothing: " + written);
    return Core::PersistentDataCodec::WriteMap(*map);
}

}  // namespace

LEXALINE_FUZZ_ENTRY(input) {
    if (size == 0) return;
    const std::string_view rest = input.substr(1);
    Core::GZip::Bytes file;
    switch (data[0] % 3) {
        case 0: file.assign(data + 1, data + size); break;
        case 1: file = Saved(rest); break;
        default: file = TamberEncryption::Encrypt(Core::GZip::Bytes(data + 1, data + size), Key); break;
    }
    std::optional<Core::PersistentValueMap> map;
    try {
        map = Core::PersistentDataCodec::ReadFile(file, Key, [](const std::string&) {});
    } catch (const Engine::Exception&) {
        return;
    } catch (const std::exception& error) {
        Fail(std::string("reading threw a non-engine exception: ") + error.what());
    }
    if (!map) return;
    // A key or text the lenient reader took with ill-formed UTF-8 is written with U+FFFD in its place, so the first
    // save may change it; from then on the saved text reads back as itself.
    const std::string written = SavedAndReadBack(Core::PersistentDataCodec::WriteMap(*map));
    const std::string again = SavedAndReadBack(written);
    if (again != written) Fail("a saved map reads back differently: " + written + " / " + again);
}
