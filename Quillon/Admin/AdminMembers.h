#pragma once
// How a class exposes members to the admin mode: a table declared beside the class, one call per field, property or
// method, each with its menu path ("Root/Sub/Label"). The context that injects an object of the class enters the
// table's members into the admin registries (AdminRegistry.h) with that object.
//
//   class Wallet : public Engine::Component {
//   public:
//       static void DeclareAdminMembers(Admin::AdminMembers<Wallet>& m) {
//           m.Value("Coin/Amount", &Wallet::_amount, "_amount");                          // a field
//           m.Value("Coin/Mode", &Wallet::_mode, "_mode", {std::string("a"), std::string("b")});  // with choices
//           m.Property("Coin/Target", &Wallet::Target, &Wallet::SetTarget, "Target");     // getter and setter
//           m.Method("Coin/Add Coins", &Wallet::AddCoins, "AddCoins", {100}, {"amount"}); // stored arguments
//       }
//   };
//   QUILLON_ADMIN_MEMBERS(Wallet);   // in the class's .cpp, beside its type registration
//
// A method may be declared under several paths (one menu entry each). The table of a class lists only what the class
// declares itself; an object's entries are those of its run-time class and then of each registered base.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Admin/AdminValue.h"

namespace Kovrin::Quillon::Admin {

// A field or property of a class: its declared type, how to read it and how to write a converted value.
// `object` points at an object of the declaring class.
struct AdminMemberInfo {
    std::string name;
    const Engine::TypeInfo* declaringType = nullptr;
    bool isProperty = false;
    AdminValueType type;
    std::function<AdminValue(void* object)> get;
    std::function<void(void* object, const AdminValue& converted)> set;
};

// A method of a class: its parameter names and how to call it with admin values (converted to the parameter types;
// a count or type mismatch throws). The result is nothing for a method without one.
struct AdminMethodInfo {
    std::string name;
    const Engine::TypeInfo* declaringType = nullptr;
    std::vector<std::string> parameterNames;
    std::function<AdminValue(void* object, const std::vector<AdminValue>& arguments)> invoke;
};

using AdminChoices = std::optional<std::vector<AdminValue>>;

// What one class declares, in declaration order.
struct AdminMemberTable {
    struct Value {
        std::shared_ptr<const AdminMemberInfo> member;
        std::string path;
        AdminChoices choices;
    };
    struct Method {
        std::shared_ptr<const AdminMethodInfo> method;
        std::string path;
        std::vector<AdminValue> arguments;
    };
    std::vector<Value> values;
    std::vector<Method> methods;

    // The table declared by exactly `type`, or null.
    static const AdminMemberTable* Of(const Engine::TypeInfo& type);
    static void Declare(const Engine::TypeInfo& type, AdminMemberTable table);
};

template <class T>
class AdminMembers {
public:
    // A field. `choices`, when given, are the values a choice editor offers.
    template <class V>
    AdminMembers& Value(std::string path, V T::*field, std::string name, AdminChoices choices = std::nullopt) {
        auto info = std::make_shared<AdminMemberInfo>();
        info->name = std::move(name);
        info->declaringType = &Engine::TypeOf<T>();
        info->type = AdminTypeOf<V>();
        info->get = [field](void* object) { return ToAdminValue(static_cast<T*>(object)->*field); };
        info->set = [field](void* object, const AdminValue& v) { static_cast<T*>(object)->*field = AdminValueAs<V>(v); };
        _table.values.push_back({std::move(info), std::move(path), std::move(choices)});
        return *this;
    }

    // A property: a getter and a setter (member functions).
    template <class G, class S>
    AdminMembers& Property(std::string path, G getter, S setter, std::string name, AdminChoices choices = std::nullopt) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, T*>>;
        auto info = std::make_shared<AdminMemberInfo>();
        info->name = std::move(name);
        info->declaringType = &Engine::TypeOf<T>();
        info->isProperty = true;
        info->type = AdminTypeOf<V>();
        info->get = [getter](void* object) { return ToAdminValue(std::invoke(getter, static_cast<T*>(object))); };
        info->set = [setter](void* object, const AdminValue& v) {
            std::invoke(setter, static_cast<T*>(object), AdminValueAs<V>(v));
        };
        _table.values.push_back({std::move(info), std::move(path), std::move(choices)});
        return *this;
    }

    // A method, called with `arguments` (in parameter order) when its button is tapped.
    template <class R, class... P>
    AdminMembers& Method(std::string path, R (T::*method)(P...), std::string name,
                         std::vector<AdminValue> arguments = {}, std::vector<std::string> parameterNames = {}) {
        auto info = std::make_shared<AdminMethodInfo>();
        info->name = std::move(name);
        info->declaringType = &Engine::TypeOf<T>();
        for (std::size_t i = parameterNames.size(); i < sizeof...(P); ++i) {
            parameterNames.push_back("arg" + std::to_string(i));
        }
        parameterNames.resize(sizeof...(P));
        info->parameterNames = std::move(parameterNames);
        info->invoke = [method](void* object, const std::vector<AdminValue>& args) -> AdminValue {
            if (args.size() != sizeof...(P)) throw Engine::ArgumentException("Parameter count mismatch.");
            return Call(static_cast<T*>(object), method, args, std::index_sequence_for<P...>{});
        };
        _table.methods.push_back({std::move(info), std::move(path), std::move(arguments)});
        return *this;
    }

    AdminMemberTable Take() { return std::move(_table); }

private:
    template <class R, class... P, std::size_t... I>
    static AdminValue Call(T* object, R (T::*method)(P...), const std::vector<AdminValue>& args,
                           std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (object->*method)(AdminValueAs<std::remove_cvref_t<P>>(args[I])...);
            return std::monostate{};
        } else {
            return ToAdminValue((object->*method)(AdminValueAs<std::remove_cvref_t<P>>(args[I])...));
        }
    }

    AdminMemberTable _table;
};

// Enters T's declaration (T::DeclareAdminMembers) into the tables at start-up.
template <class T>
struct AdminMemberRegistrar {
    AdminMemberRegistrar() {
        AdminMembers<T> members;
        T::DeclareAdminMembers(members);
        AdminMemberTable::Declare(Engine::TypeOf<T>(), members.Take());
    }
};

}  // namespace Kovrin::Quillon::Admin

#define QUILLON_ADMIN_MEMBERS_JOIN2(a, b) a##b
#define QUILLON_ADMIN_MEMBERS_JOIN(a, b) QUILLON_ADMIN_MEMBERS_JOIN2(a, b)
#define QUILLON_ADMIN_MEMBERS(Type)                                                                          \
    static const ::Kovrin::Quillon::Admin::AdminMemberRegistrar<Type> QUILLON_ADMIN_MEMBERS_JOIN(          \
        quillonAdminMembers_, __LINE__) {}
