/*
 * Maps web request outcomes to the result kinds of the download reports, and converts a bundle
 * record from its older text fields and into pipe-separated text.
 */
#include "Tamber/AssetBundles/AssetBundleTypes.h"

#include <algorithm>
#include <cctype>

#include "Tamber/Json/JsonFormat.h"

namespace Kovrin::Tamber::Tools {

RequestResult ToRequestResult(Engine::HttpResult::Status status) {
    using Status = Engine::HttpResult::Status;
    // A status without a case of its own is reported as UnknownError, so a new engine status needs
    // a case here to be told apart.
    switch (status) {
        case Status::Success: return RequestResult::Success;
        case Status::ConnectionError:
        case Status::Timeout: return RequestResult::ConnectionError;
        case Status::ProtocolError: return RequestResult::ProtocolError;
        case Status::DataProcessingError: return RequestResult::DataProcessingError;
        default: return RequestResult::UnknownError;
    }
}

namespace Internal {

BundleData::BundleData(const std::string& hash, const std::string& lastUsage, const std::string& lastRefresh,
                       const std::string& isPersistent)
    : Hash(hash),
      LastUsage(JsonDate("yyyyMMdd").Parse(lastUsage)),
      LastRefresh(JsonDate("yyyyMMdd").Parse(lastRefresh)) {
    // Only the word "true" in any casing gives true; "1" or an empty text quietly gives false. The
    // lambda takes unsigned char because std::tolower is undefined for negative values.
    std::string lower = isPersistent;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    IsPersistent = lower == "true";
}

std::string BundleData::ToString() const {
    return Hash + "|" + JsonFormat::FormatDate(LastUsage, "yyyyMMdd") + "|" + JsonFormat::FormatDate(LastRefresh, "yyyyMMdd") +
           (IsPersistent ? "|true" : "|false");
}

}  // namespace Internal

}  // namespace Kovrin::Tamber::Tools
