#pragma once
// The reader of a remote-config answer's body: a JSON object whose members are all texts (key -> value), in the
// body's order. Anything else is refused (none), and so is a key or value that would break the stored value-set
// text: a key with a line feed or U+222B, a value with U+222B. Pure; never throws.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kovrin::Tamber::Data {

using RemoteConfigValues = std::vector<std::pair<std::string, std::string>>;

std::optional<RemoteConfigValues> ReadRemoteConfigBody(std::string_view body);

}  // namespace Kovrin::Tamber::Data
