// The pure reads of the TC string reader. The device-reading forms live in TCStringParserDevice.cpp, so that this
// file builds with nothing but the Base64 decoder (the fuzz target compiles it alone).

#include "Tamber/Privacy/TCStringParser.h"

#include <exception>
#include <string>

#include "Tamber/Crypto/Base64.h"

namespace Kovrin::Tamber::Privacy {

namespace {

std::string_view CoreSegment(std::string_view tcString) {
    const std::size_t dot = tcString.find('.');
    return dot == std::string_view::npos ? tcString : tcString.substr(0, dot);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> TCStringParser::Decode(std::string_view value) {
    std::string text;
    text.reserve(value.size() + 3);
    for (char c : value) {
        // The standard alphabet only: white space and padding inside the text are not base64url.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (c == '-') text += '+';
        else if (c == '_') text += '/';
        else if (plain || c == '+' || c == '/') text += c;
        else if (c == '=') text += c;
        else return std::nullopt;
    }
    while (text.size() % 4 != 0) text += '=';
    try {
        return Tools::Base64::Decode(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<bool>> TCStringParser::GetBitArray(std::string_view tcString) {
    std::optional<std::vector<std::uint8_t>> bytes = Decode(CoreSegment(tcString));
    if (!bytes) return std::nullopt;
    std::vector<bool> bits;
    bits.reserve(bytes->size() * 8);
    for (std::uint8_t byte : *bytes) {
        for (int i = 7; i >= 0; --i) bits.push_back(((byte >> i) & 1) != 0);
    }
    return bits;
}

std::int64_t TCStringParser::BitArrayToLong(const std::vector<bool>& bits) {
    std::uint64_t value = 0;
    for (bool bit : bits) value = (value << 1) | (bit ? 1u : 0u);
    return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> TCStringParser::GetField(std::string_view tcString, int start, int length) {
    if (start < 0 || length < 0 || length > 63) return std::nullopt;
    std::optional<std::vector<bool>> bits = GetBitArray(tcString);
    if (!bits) return std::nullopt;
    const std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(length);
    if (end > bits->size()) return std::nullopt;
    return BitArrayToLong(std::vector<bool>(bits->begin() + start, bits->begin() + static_cast<std::ptrdiff_t>(end)));
}

std::optional<Engine::DateTime> TCStringParser::GetTCStringLastUpdateTime(std::string_view tcString) {
    std::optional<std::int64_t> deciseconds = GetField(tcString, LastUpdatedOffset, LastUpdatedBits);
    if (!deciseconds) return std::nullopt;
    // 36 bits of deciseconds stay below the year 2188, well inside the date range.
    constexpr std::int64_t TicksPerDecisecond = 100 * Engine::TimeSpan::TicksPerMillisecond;
    return Engine::DateTime(Engine::DateTime::UnixEpochTicks + *deciseconds * TicksPerDecisecond,
                            Engine::DateTimeKind::Utc);
}

std::optional<std::int64_t> TCStringParser::GetCMPId(std::string_view tcString) {
    return GetField(tcString, CmpIdOffset, CmpIdBits);
}

}  // namespace Kovrin::Tamber::Privacy
