#pragma once
// Where an inventory writes the changes of its loggable items (ILoggable): id, change, amount after it and reason.
// An inventory logs only when a derived class returns a logger from Inventory::logger().

#include <optional>
#include <string>

namespace Kovrin::Quillon::Inventory {

class ItemLogger {
public:
    virtual ~ItemLogger() = default;
    virtual void Log(const std::string& id, int diff, int finalAmount, const std::optional<std::string>& reason) = 0;
};

// One line to the engine log per change that has a reason: "<id> is changed by <diff> to <final> because of
// <reason>". A change without a reason writes nothing.
class ConsoleLogger : public ItemLogger {
public:
    void Log(const std::string& id, int diff, int finalAmount, const std::optional<std::string>& reason) override;
};

// The analytics back-end's logger: writes nothing.
class FirebaseLogger : public ItemLogger {
public:
    void Log(const std::string& id, int diff, int finalAmount, const std::optional<std::string>& reason) override;
};

}  // namespace Kovrin::Quillon::Inventory
