#include "Tamber/Crypto/TamberRandom.h"

#include <mutex>
#include <random>

#include "Tamber/Crypto/PCGRandom.h"

namespace Kovrin::Tamber::Tools {

namespace {
// The global random integer source over 0 to 15.
int GlobalGlyphIndex() {
    static std::mutex mutex;
    static std::mt19937 engine{std::random_device{}()};
    static std::uniform_int_distribution<int> glyphs(0, 15);
    const std::lock_guard lock(mutex);
    return glyphs(engine);
}
}  // namespace

std::string TamberRandom::GetHash(std::size_t length) {
    std::string text(length, ' ');
    for (char& c : text) c = HASH_GLYPHS[GlobalGlyphIndex()];
    return text;
}

std::string TamberRandom::GetHash(std::size_t length, int seed) {
    PCGRandom random(seed);
    std::string text(length, ' ');
    // The top four bits of each draw pick the glyph.
    for (char& c : text) c = HASH_GLYPHS[random.NextUInt32() >> 28];
    return text;
}

}  // namespace Kovrin::Tamber::Tools
