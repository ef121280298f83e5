/*
 * Keeps the declared member tables and the live entries made from them, and ties both to the
 * contexts that inject objects. RegisterAdminMembers walks an object's class and bases, finds each
 * declared table and enters its rows into the value and method registries. Entries point at
 * descriptors owned by the tables, so a table has to stay in place while entries made from it
 * exist. With the admin mode off, registering only arms a listener that later asks the contexts to
 * register again. The state is process-wide and has no locking.
 */
#include "Quillon/Admin/AdminRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "Quillon/Admin/PinnedAdminValues.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Tamber/SuperUser.h"

namespace Kovrin::Quillon::Admin {

namespace {

using Tamber::SuperUser;

// The containers are function-local statics, built on first use, because registrars in other
// source files may run before this file's own globals are initialised.
std::vector<AdminValueRegistry::Entry>& Values() {
    static std::vector<AdminValueRegistry::Entry> values;
    return values;
}
std::vector<AdminMethodRegistry::Entry>& Methods() {
    static std::vector<AdminMethodRegistry::Entry> methods;
    return methods;
}
std::unordered_map<const Engine::TypeInfo*, AdminMemberTable>& Tables() {
    static std::unordered_map<const Engine::TypeInfo*, AdminMemberTable> tables;
    return tables;
}
bool adminListenerAdded = false;

// A linear search, since the vectors keep registration order. It serves both registries: the key
// is a descriptor pointer for values and a path for methods. The iterator it returns lasts only
// until the vector next changes.
template <class Vec, class Key>
auto FindEntry(Vec& entries, const Key& key) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
}

// The container's hooks: registration at injection, removal at teardown.
const bool hooksInstalled = [] {
    ServiceLocator::AdminRegistryHooks& hooks = ServiceLocator::Context::AdminHooks();
    hooks.registerMembers = &RegisterAdminMembers;
    // The hook takes a reference while the registries compare addresses; the context serves here
    // only as an identity.
    hooks.removeByContext = [](ServiceLocator::Context& context) {
        AdminValueRegistry::RemoveByContext(&context);
        AdminMethodRegistry::RemoveByContext(&context);
    };
    return true;
}();

}  // namespace

const AdminMemberTable* AdminMemberTable::Of(const Engine::TypeInfo& type) {
    auto it = Tables().find(&type);
    return it == Tables().end() ? nullptr : &it->second;
}

// Runs during start-up through AdminMemberRegistrar. Naming hooksInstalled has no run-time effect,
// but it counts as a use of a constant that is otherwise only initialised. Declaring a type again
// replaces its table and lets go of the old descriptors.
void AdminMemberTable::Declare(const Engine::TypeInfo& type, AdminMemberTable table) {
    (void)hooksInstalled;
    Tables()[&type] = std::move(table);
}

// ---- values ----

const std::vector<AdminValueRegistry::Entry>& AdminValueRegistry::MemberData() { return Values(); }

// While the admin mode is off the arguments are dropped, not queued; the entry has to come from a
// later registration.
void AdminValueRegistry::RegisterMember(const AdminMemberInfo* memberInfo, std::string path, AdminChoices choices,
                                        AdminInstance obj, ServiceLocator::Context* context) {
    if (!SuperUser::IsActive()) {
        QuillonAdminLateRegistry::AddAdminListener();
        return;
    }
    AdminValueData data{std::move(path), std::move(choices), obj, context};
    auto& values = Values();
    if (auto it = FindEntry(values, memberInfo); it != values.end()) {
        // The new data carries the new context too, so a later teardown of the earlier context
        // leaves this entry alone.
        it->second = std::move(data);
    } else {
        values.emplace_back(memberInfo, std::move(data));
    }
}

const AdminValueData* AdminValueRegistry::TryGetMember(const AdminMemberInfo* memberInfo) {
    auto& values = Values();
    auto it = FindEntry(values, memberInfo);
    return it == values.end() ? nullptr : &it->second;
}

// The lookup comes first, so memberInfo is not dereferenced unless it is a registered key.
std::optional<AdminValue> AdminValueRegistry::GetInstance(const AdminMemberInfo* memberInfo) {
    const AdminValueData* data = TryGetMember(memberInfo);
    if (!data || !memberInfo->get) return std::nullopt;
    void* object = data->Instance.Get();
    if (!object) return std::nullopt;
    return memberInfo->get(object);
}

// The pointer leads into the registry's vector and is good only until entries are added or
// removed. A list that was given but is empty still counts as choices.
const AdminChoices* AdminValueRegistry::GetChoices(const AdminMemberInfo* memberInfo) {
    const AdminValueData* data = TryGetMember(memberInfo);
    return data && data->Choices ? &data->Choices : nullptr;
}

bool AdminValueRegistry::TrySetValue(const AdminMemberInfo* memberInfo, const AdminValue& newValue) {
    const AdminValueData* data = TryGetMember(memberInfo);
    if (!data) return false;
    void* object = data->Instance.Get();
    if (!object) return false;
    // Convert before calling set: a throw here happens before the object is touched, and set
    // expects a value already in the member's kind. For a 32-bit signed field the text "12"
    // becomes the std::int64_t 12.
    const AdminValue converted = ConvertAdminValue(newValue, memberInfo->type);
    memberInfo->set(object, converted);
    return true;
}

const AdminMemberInfo* AdminValueRegistry::GetMemberByPath(const std::string& path) {
    for (const auto& [member, data] : Values()) {
        if (data.Path == path) return member;
    }
    return nullptr;
}

// Unpinning runs while the entries still exist, and erasing waits for a second pass because the
// loop holds references into the vector. The pinned list is fetched anew for each entry, as the
// previous unpinning may have changed it.
void AdminValueRegistry::RemoveByContext(ServiceLocator::Context* context) {
    if (!SuperUser::IsActive()) return;
    auto& values = Values();
    for (const auto& [member, data] : values) {
        if (data.Context != context) continue;
        const auto& pinned = PinnedAdminValues::PinnedPaths();
        if (std::find(pinned.begin(), pinned.end(), data.Path) != pinned.end()) {
            PinnedAdminValues::RemovePinnedField(data.Path);
        }
    }
    std::erase_if(values, [&](const Entry& e) { return e.second.Context == context; });
}

void AdminValueRegistry::ResetForTesting() { Values().clear(); }

// ---- methods ----

const std::vector<AdminMethodRegistry::Entry>& AdminMethodRegistry::MethodData() { return Methods(); }

void AdminMethodRegistry::RegisterMethod(AdminInstance instance, const AdminMethodInfo* methodInfo, std::string path,
                                         ServiceLocator::Context* context, std::vector<AdminValue> arguments) {
    if (!SuperUser::IsActive()) {
        QuillonAdminLateRegistry::AddAdminListener();
        return;
    }
    AdminMethodData data{instance, methodInfo, std::move(arguments), context};
    auto& methods = Methods();
    // The path is the key here, so a method from another class or context under the same path
    // takes over the entry.
    if (auto it = FindEntry(methods, path); it != methods.end()) {
        it->second = std::move(data);
    } else {
        methods.emplace_back(std::move(path), std::move(data));
    }
}

const AdminMethodData* AdminMethodRegistry::TryGetMethod(const std::string& path) {
    auto& methods = Methods();
    auto it = FindEntry(methods, path);
    return it == methods.end() ? nullptr : &it->second;
}

// Pairs names with arguments up to the shorter list: names amount and arg1 with the single stored
// value 100 give one pair, amount = 100.
std::optional<std::vector<std::pair<std::string, AdminValue>>> AdminMethodRegistry::GetCurrentArguments(
    const std::string& path) {
    const AdminMethodData* data = TryGetMethod(path);
    if (!data) return std::nullopt;
    std::vector<std::pair<std::string, AdminValue>> out;
    const auto& names = data->MethodInfo->parameterNames;
    for (std::size_t i = 0; i < names.size() && i < data->Arguments.size(); ++i) {
        out.emplace_back(names[i], data->Arguments[i]);
    }
    return out;
}

std::optional<AdminValue> AdminMethodRegistry::CallMethod(const std::string& path) {
    const AdminMethodData* found = TryGetMethod(path);
    if (!found) return std::nullopt;
    const AdminMethodData data = *found;  // the method may change the registry
    void* object = data.Instance.Get();
    // A destroyed object throws here, unlike in the value registry, where it reads as absent.
    if (!object) throw Engine::NullReferenceException("The method's object has been destroyed.");
    AdminValue result = data.MethodInfo->invoke(object, data.Arguments);
    // A method without a result and an unregistered path both come back as nothing; a caller that
    // must tell them apart has to use TryGetMethod first.
    if (std::holds_alternative<std::monostate>(result)) return std::nullopt;
    return result;
}

void AdminMethodRegistry::RemoveByContext(ServiceLocator::Context* context) {
    if (!SuperUser::IsActive()) return;
    auto& methods = Methods();
    for (const auto& [path, data] : methods) {
        if (data.Context != context) continue;
        const auto& pinned = PinnedAdminValues::PinnedPaths();
        if (std::find(pinned.begin(), pinned.end(), path) != pinned.end()) PinnedAdminValues::RemovePinnedButton(path);
    }
    std::erase_if(methods, [&](const Entry& e) { return e.second.Context == context; });
}

void AdminMethodRegistry::ResetForTesting() { Methods().clear(); }

// ---- late pass ----

void QuillonAdminLateRegistry::AddAdminListener() {
    // Each registration attempted while the mode is off comes through here; the flag keeps that to
    // one listener instead of one per member.
    if (adminListenerAdded) return;
    adminListenerAdded = true;
    SuperUser::AddAdminActivatedListener(ENGINE_STATIC_CALLBACK(QuillonAdminLateRegistry::AdjustAllAdminAttributes));
}

void QuillonAdminLateRegistry::AdjustAllAdminAttributes() { ServiceLocator::Context::AdjustAllAdminAttributes(); }

bool QuillonAdminLateRegistry::IsAdminListenerAdded() { return adminListenerAdded; }

void QuillonAdminLateRegistry::ResetForTesting() { adminListenerAdded = false; }

// ---- the container's scan ----

bool RegisterAdminMembers(void* object, const Engine::TypeInfo& type, ServiceLocator::Context& context) {
    if (!object) return false;
    Engine::Component* component = nullptr;
    const Engine::TypeInfo& componentType = Engine::TypeOf<Engine::Component>();
    // Components are also kept as an Engine::Component pointer, from which AdminInstance makes its
    // weak handle. For other objects it stays null and the entry relies on the plain pointer.
    if (type.IsAssignableTo(componentType)) component = static_cast<Engine::Component*>(type.CastTo(object, componentType));
    // The run-time class comes first, so its own members precede those of its bases in the
    // registries.
    std::vector<const Engine::TypeInfo*> chain{&type};
    for (const Engine::TypeInfo* base : type.AllBases()) chain.push_back(base);
    bool found = false;
    for (const Engine::TypeInfo* declaring : chain) {
        const AdminMemberTable* table = AdminMemberTable::Of(*declaring);
        if (!table) continue;
        // A base part may lie at a different address than the whole object, and the descriptors
        // cast the void pointer straight to the declaring class, so each table needs its own
        // adjusted pointer.
        void* at = declaring == &type ? object : type.CastTo(object, *declaring);
        if (!at) continue;
        const AdminInstance instance(at, component);
        for (const auto& value : table->values) {
            // Set even when the mode is off and no entry is made: the result says that members are
            // declared, not that they were entered.
            found = true;
            AdminValueRegistry::RegisterMember(value.member.get(), value.path, value.choices, instance, &context);
        }
        for (const auto& method : table->methods) {
            found = true;
            AdminMethodRegistry::RegisterMethod(instance, method.method.get(), method.path, &context, method.arguments);
        }
    }
    return found;
}

}  // namespace Kovrin::Quillon::Admin
