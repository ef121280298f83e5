#pragma once
// The version hash text of a bundle manifest: the rest of the line after the first "Hash: " on a line that is
// directly followed by a line starting with "  TypeTreeHash:". Empty when no line fits. Linear in the text.
//
//   std::string text = ReadManifestHash("ManifestFileVersion: 0\nHash: 0123...\n  TypeTreeHash: ...\n");

#include <string>
#include <string_view>

namespace Kovrin::Tamber::Tools {

std::string ReadManifestHash(std::string_view manifest);

}  // namespace Kovrin::Tamber::Tools
