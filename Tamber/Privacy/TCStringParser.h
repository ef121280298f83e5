#pragma once
// Reads two fields of the IAB TCF v2 TC string that the consent form stored: when it was last updated and which
// consent-management platform wrote it. Only the core segment (the text before the first ".") is decoded, as
// base64url with or without padding; the bits are read most significant first.
//
//   std::optional<Engine::DateTime> updated = TCStringParser::GetTCStringLastUpdateTime(text);
//   if (!updated) { /* unreadable: the caller asks for consent again */ }
//
// Every read is bounds-checked: a text that is not base64url, or whose core segment is shorter than the bits a field
// needs, reads as none and touches nothing beyond the decoded bytes. The forms without a text argument read the
// device's TC string (NativeData::TCString) again at every call. Pure functions otherwise; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Privacy {

class TCStringParser {
public:
    // Bit offsets and widths of the fields read, from the start of the core segment.
    static constexpr int LastUpdatedOffset = 42;
    static constexpr int LastUpdatedBits = 36;
    static constexpr int CmpIdOffset = 78;
    static constexpr int CmpIdBits = 12;

    TCStringParser() = delete;

    // 1970-01-01 00:00:00 UTC plus LastUpdated deciseconds; none when the text does not read.
    static std::optional<Engine::DateTime> GetTCStringLastUpdateTime(std::string_view tcString);
    static std::optional<std::int64_t> GetCMPId(std::string_view tcString);
    // The `length` bits (0 to 63) from bit `start` of the decoded core segment; none when they lie outside it.
    static std::optional<std::int64_t> GetField(std::string_view tcString, int start, int length);
    // The bits of the decoded core segment; none when it is not base64url.
    static std::optional<std::vector<bool>> GetBitArray(std::string_view tcString);
    // The bytes of a base64url text ("-" and "_" for "+" and "/", padding optional); none when it does not decode.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view value);
    // The bits as an unsigned number, first bit most significant; 0 for none. At most 63 bits are meaningful.
    static std::int64_t BitArrayToLong(const std::vector<bool>& bits);

    // The same reads of the device's TC string.
    static std::optional<Engine::DateTime> GetTCStringLastUpdateTime();
    static std::optional<std::int64_t> GetCMPId();
    static std::optional<std::int64_t> GetField(int start, int length);
    static std::optional<std::vector<bool>> GetBitArray();
};

}  // namespace Kovrin::Tamber::Privacy
