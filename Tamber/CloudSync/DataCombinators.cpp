/*
 * Keeps the combinator factories in one process-wide map that registration objects fill and Find
 * reads.
 */
#include "Tamber/CloudSync/DataCombinators.h"

#include <map>


namespace Kovrin::Tamber::Core {

namespace {
// A function-local static is built on first use, so registrations running during static
// initialisation find the map ready whatever the order of source files.
std::map<std::string, DataCombinatorRegistry::Factory>& Factories() {
    static std::map<std::string, DataCombinatorRegistry::Factory> factories;
    return factories;
}
}  // namespace

void DataCombinatorRegistry::Register(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

void DataCombinatorRegistry::Unregister(const std::string& name) { Factories().erase(name); }

DataCombinatorRegistry::Factory DataCombinatorRegistry::Find(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? Factory{} : it->second;
}

}  // namespace Kovrin::Tamber::Core
