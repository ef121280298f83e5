/*
 * Builds each operator table once, at its first request, from a single order function, and hands
 * callers a const reference to that same table.
 */
#include "Tamber/RemoteConfig/BaseTestConfig.h"

#include "Tamber/Json/TamberParser.h"

namespace Kovrin::Tamber::Core {

namespace {

// The six operators over an order function (negative, zero, positive).
template <class Map, class Order>
Map OperatorTable(Order order) {
    // Each entry holds its own copy of order, so the table outlives the argument. One result
    // drives six answers: -1 makes "<", "<=" and "!=" true and the other three false.
    return Map{
        {"<", [order](const auto& a, const auto& b) { return order(a, b) < 0; }},
        {"<=", [order](const auto& a, const auto& b) { return order(a, b) <= 0; }},
        {">", [order](const auto& a, const auto& b) { return order(a, b) > 0; }},
        {">=", [order](const auto& a, const auto& b) { return order(a, b) >= 0; }},
        {"==", [order](const auto& a, const auto& b) { return order(a, b) == 0; }},
        {"!=", [order](const auto& a, const auto& b) { return order(a, b) != 0; }},
    };
}

}  // namespace

const std::map<std::string, BaseTestConfig::VersionComparison, std::less<>>& BaseTestConfig::VersionComparisonFunctions() {
    static const auto table = OperatorTable<std::map<std::string, VersionComparison, std::less<>>>(
        [](std::string_view a, std::string_view b) { return Tools::TamberParser::CompareVersions(a, b); });
    return table;
}

const std::map<std::string, BaseTestConfig::DateTimeComparison, std::less<>>& BaseTestConfig::DateTimeComparisonFunctions() {
    // Needs only "<" from the date-time: when neither value is below the other the result is 0,
    // and they count as equal.
    static const auto table = OperatorTable<std::map<std::string, DateTimeComparison, std::less<>>>(
        [](const Engine::DateTime& a, const Engine::DateTime& b) { return a < b ? -1 : (b < a ? 1 : 0); });
    return table;
}

}  // namespace Kovrin::Tamber::Core
