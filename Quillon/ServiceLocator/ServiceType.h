#pragma once
// The key of a registration: a type and an optional text id. An absent id equals only an absent id (an empty id is
// a different key). Text form: the type's full name ("(None)" without a type), then " (id)" when there is an id.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Quillon::ServiceLocator {

struct ServiceType {
    const Engine::TypeInfo* Type = nullptr;
    std::optional<std::string> _id;

    ServiceType() = default;
    explicit ServiceType(const Engine::TypeInfo* type, std::optional<std::string> id = std::nullopt)
        : Type(type), _id(std::move(id)) {}

    template <class T>
    static ServiceType Of(std::optional<std::string> id = std::nullopt) {
        return ServiceType(&Engine::TypeOf<T>(), std::move(id));
    }

    const std::optional<std::string>& Id() const { return _id; }

    std::string ToString() const {
        std::string text = Type ? Type->FullName() : std::string("(None)");
        if (_id) {
            text += " (";
            text += *_id;
            text += ')';
        }
        return text;
    }

    friend bool operator==(const ServiceType& a, const ServiceType& b) { return a.Type == b.Type && a._id == b._id; }
};

struct ServiceTypeHash {
    std::size_t operator()(const ServiceType& key) const noexcept {
        std::size_t h = std::hash<const void*>{}(key.Type);
        if (key._id) h ^= std::hash<std::string>{}(*key._id) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

}  // namespace Kovrin::Quillon::ServiceLocator
