/*
 * Registers the logger classes and implements them: the console one turns a change with a reason
 * into a line of the engine log, and the other discards its input.
 */
#include "Quillon/Inventory/ItemLogger.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Quillon::Inventory {

namespace {
const Engine::TypeRegistrar<ItemLogger> regLogger{"Kovrin.Quillon.Inventory.ItemLogger", "Quillon"};
const Engine::TypeRegistrar<ConsoleLogger, ItemLogger> regConsole{"Kovrin.Quillon.Inventory.ConsoleLogger", "Quillon"};
const Engine::TypeRegistrar<FirebaseLogger, ItemLogger> regFirebase{"Kovrin.Quillon.Inventory.FirebaseLogger",
                                                                    "Quillon"};
}  // namespace

void ConsoleLogger::Log(const std::string& id, int diff, int finalAmount, const std::optional<std::string>& reason) {
    // Tests whether a reason was given, not its text: an empty string still produces a line.
    if (!reason) return;
    Engine::Debug::Log(id + " is changed by " + std::to_string(diff) + " to " + std::to_string(finalAmount) +
                       " because of " + *reason);
}

// The parameters are unnamed because none is read.
void FirebaseLogger::Log(const std::string&, int, int, const std::optional<std::string>&) {}

}  // namespace Kovrin::Quillon::Inventory
