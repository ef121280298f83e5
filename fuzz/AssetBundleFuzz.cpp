// libFuzzer entry for the two readers of downloaded asset-bundle content: the manifest's version-hash line and the
// bundle container. Properties: no input makes either fail or read out of bounds; a hash read from a manifest is a
// single line that stands in the text right after "Hash: " and right before "\n  TypeTreeHash:"; a container that
// reads is the one its own entries write, byte for byte, and its header announces that many entries.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/AssetCache/AssetBundle.h"
#include "Tamber/AssetBundles/ManifestReader.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(bytes) {
    const std::string hash = Kovrin::Tamber::Tools::ReadManifestHash(bytes);
    if (hash.find('\n') != std::string::npos) Fail("the hash runs over its line");
    if (!hash.empty() && bytes.find("Hash: " + hash + "\n  TypeTreeHash:") == std::string_view::npos) {
        Fail("the hash is not the line before TypeTreeHash");
    }

    const auto bundle = Engine::AssetBundle::Read(bytes);
    if (bundle) {
        const auto count = Engine::AssetBundle::ReadHeader(bytes);
        if (!count || *count != bundle->Entries().size()) Fail("the header disagrees with the entries");
        if (Engine::AssetBundle::Write(bundle->Entries()) != bytes) Fail("the entries do not write the same bytes");
    }
}
