#pragma once
// Text forms shared by the lifecycle services' log lines.

#include <string>

namespace Kovrin::Tamber::Core::Internal {

// The default decimal text of a 32-bit float: the shortest form that reads back as the same value ("1.5", "0",
// "12.25", "1E-05").
std::string FloatText(float value);

}  // namespace Kovrin::Tamber::Core::Internal
