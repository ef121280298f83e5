#pragma once
// The reading of one link, kept apart from the manager so that it stands alone (and is fuzzed alone): the text after
// the first "://" (or all of it) gives "path", the part before the first "?", and one entry per "key=value" part of
// the query after it, a later key replacing an earlier one. Parts without "=" are skipped; anything after a second
// "=" in a part or a second "?" is dropped. The path, keys and values are percent-decoded here, after the splitting,
// so an escaped "&", "=" or "?" never splits. An escape that is malformed, or would give a control character, stays
// as written.
//
//   LinkData data = DeeplinkParser::Parse("app://store_event?name=spring%20sale");   // path, name

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Tools {

using LinkData = std::map<std::string, std::string>;

class DeeplinkParser {
public:
    static constexpr const char* PATH_KEY = "path";

    DeeplinkParser() = delete;

    static LinkData Parse(std::string_view absoluteURL);
    static std::string DecodePercent(std::string_view text);
    // How many "&"-separated parts the query holds (0 without a query).
    static std::size_t QueryPartCount(std::string_view absoluteURL);
};

}  // namespace Kovrin::Tamber::Tools
