#pragma once
// The escaping of every part of a "mailto:" link: a form encoding of the text's UTF-8 bytes. A space becomes "%20";
// every byte below 32 or above 126 and each of  @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] `  becomes "%" and
// two lower-case hex digits ("+" gives "%2b", "é" gives "%c3%a9"); every other byte stays. Pure and total: any byte
// sequence is accepted, and the result holds only printable ASCII without a space, "&", "#", "?" or "=".

#include <string>
#include <string_view>

namespace Kovrin::Tamber::Support {

std::string FormEscape(std::string_view text);

}  // namespace Kovrin::Tamber::Support
