#pragma once
// The game's custom merge combinators, found by the text a Custom rule names. A combinator receives the cloud's and
// the device's texts and, when it merges them, the value to keep and a short reason for the conflict report.
//
//   const DataCombinatorRegistration maxDate{"Lexaline.LatestDate", [] { return std::make_unique<LatestDate>(); }};

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kovrin::Tamber::Core {

class IDataCombinator {
public:
    virtual ~IDataCombinator() = default;
    // True when a merged value was produced: finalValue is then the value to keep (none is an error).
    virtual bool Combine(const std::optional<std::string>& serverValue, const std::string& localValue,
                         std::optional<std::string>& finalValue, std::string& reason) = 0;
};

class DataCombinatorRegistry {
public:
    using Factory = std::function<std::unique_ptr<IDataCombinator>()>;

    DataCombinatorRegistry() = delete;
    // A later registration of a name replaces the earlier one.
    static void Register(const std::string& name, Factory factory);
    static void Unregister(const std::string& name);
    // The factory of the name, or null.
    static Factory Find(const std::string& name);
};

// Registers a combinator before main, beside its class.
class DataCombinatorRegistration {
public:
    DataCombinatorRegistration(const std::string& name, DataCombinatorRegistry::Factory factory) {
        DataCombinatorRegistry::Register(name, std::move(factory));
    }
};

}  // namespace Kovrin::Tamber::Core
