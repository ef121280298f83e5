#pragma once
// A base for test-configuration records: two shared operator tables keyed "<", "<=", ">", ">=", "==" and "!=", one
// comparing version texts (by the SDK's version order: "1.10" is above "1.9"), one comparing date-times (by their
// ticks). "<=" and ">=" hold when the values are ordered so or equal. The tables are not fields of a record: they
// are never written or read by the JSON reader.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Core {

class BaseTestConfig {
public:
    using VersionComparison = std::function<bool(std::string_view, std::string_view)>;
    using DateTimeComparison = std::function<bool(const Engine::DateTime&, const Engine::DateTime&)>;

    static const std::map<std::string, VersionComparison, std::less<>>& VersionComparisonFunctions();
    static const std::map<std::string, DateTimeComparison, std::less<>>& DateTimeComparisonFunctions();

protected:
    BaseTestConfig() = default;
};

}  // namespace Kovrin::Tamber::Core
