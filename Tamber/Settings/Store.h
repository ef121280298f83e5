#pragma once
// The store a build is made for, and the project's environment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Core {

enum class Store : int32_t {
    Unknown = -9999,
    Arcade = -2,
    AppStore = -1,
    PlayStore = 0,
    Amazon = 1,
    Huawei = 2,
    Samsung = 3,
    Xiaomi = 4,
    Oppo = 5,
    RuStore = 6,
};

enum class ProjectEnvironment : int32_t {
    Dev = 0,
    PreProd = 1,
    Prod = 2,
};

// The enumerator's name ("PlayStore"); the number for a value without one.
std::string ToString(Store store);
std::string ToString(ProjectEnvironment environment);
// The value of a name (any letter case) or of its number; none for anything else.
std::optional<Store> ParseStore(std::string_view text);
std::optional<ProjectEnvironment> ParseProjectEnvironment(std::string_view text);

}  // namespace Kovrin::Tamber::Core
