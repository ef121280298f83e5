/*
 * Walks the manifest line by line through views of the caller's text and copies only the hash it
 * returns.
 */
#include "Tamber/AssetBundles/ManifestReader.h"

namespace Kovrin::Tamber::Tools {

std::string ReadManifestHash(std::string_view manifest) {
    static constexpr std::string_view Label = "Hash: ";
    static constexpr std::string_view Next = "\n  TypeTreeHash:";
    std::size_t start = 0;
    while (start < manifest.size()) {
        const std::size_t end = manifest.find('\n', start);
        if (end == std::string_view::npos) break;  // the last line has no line after it
        const std::string_view line = manifest.substr(start, end - start);
        // The comparison starts at the current line's own line break, so it tests the next line
        // without advancing; substr shortens itself near the end of the text.
        if (manifest.substr(end, Next.size()) == Next) {
            const std::size_t at = line.find(Label);
            if (at != std::string_view::npos) return std::string(line.substr(at + Label.size()));
        }
        start = end + 1;
    }
    return {};
}

}  // namespace Kovrin::Tamber::Tools
