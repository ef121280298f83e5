// The TC string reader's forms that read the device's TC string, once per call.

#include "Tamber/Privacy/TCStringParser.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Privacy {

std::optional<Engine::DateTime> TCStringParser::GetTCStringLastUpdateTime() {
    return GetTCStringLastUpdateTime(Tools::NativeData::TCString());
}

std::optional<std::int64_t> TCStringParser::GetCMPId() { return GetCMPId(Tools::NativeData::TCString()); }

std::optional<std::int64_t> TCStringParser::GetField(int start, int length) {
    return GetField(Tools::NativeData::TCString(), start, length);
}

std::optional<std::vector<bool>> TCStringParser::GetBitArray() { return GetBitArray(Tools::NativeData::TCString()); }

}  // namespace Kovrin::Tamber::Privacy
