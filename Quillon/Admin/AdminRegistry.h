#pragma once
// The admin mode's two process-wide registries. When a context injects an object (and again in the late pass below),
// the members its class declares (AdminMembers.h) are entered with the object and the context:
//   AdminValueRegistry    member descriptor -> AdminValueData  (one entry per member of a class; the last object wins)
//   AdminMethodRegistry   menu path         -> AdminMethodData (one entry per path; the last method wins)
// Both keep registration order (a replaced entry keeps its place), which the admin page's menus follow. A context's
// teardown removes its entries, unpinning them from the pin strip first.
//
// Entries are made only while the admin mode is on (Tamber::SuperUser::IsActive()). The first attempt while it is
// off arms, once per process, a hook on the admin-activated event that re-scans the components of every active
// context (QuillonAdminLateRegistry); plain-object services are not re-scanned and appear only when their context is
// created again with the mode on.
//
// An entry whose object is a component reads as having no object once the component is destroyed: its value reads
// as absent and writes are refused, instead of touching a destroyed object.
//
// Main thread only.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Quillon/Admin/AdminMembers.h"
#include "Quillon/ServiceLocator/Fwd.h"

namespace Kovrin::Quillon::Admin {

// The slots of the pin strip; None: the first free one.
enum class AdminPinPosition { Left = 0, Middle = 1, Right = 2, None = 3 };

// Where an entry's object lives: a plain pointer, or a component that may be destroyed.
class AdminInstance {
public:
    AdminInstance() = default;
    AdminInstance(void* object, Engine::Component* component) : _object(object), _component(component) {
        _isComponent = component != nullptr;
    }
    // The object, or null once its component is gone.
    void* Get() const { return _isComponent && !_component.Get() ? nullptr : _object; }

private:
    void* _object = nullptr;
    Engine::WeakHandle<Engine::Component> _component;
    bool _isComponent = false;
};

struct AdminValueData {
    std::string Path;
    AdminChoices Choices;
    AdminInstance Instance;
    ServiceLocator::Context* Context = nullptr;
};

struct AdminMethodData {
    AdminInstance Instance;
    const AdminMethodInfo* MethodInfo = nullptr;
    std::vector<AdminValue> Arguments;
    ServiceLocator::Context* Context = nullptr;
};

class AdminValueRegistry {
public:
    using Entry = std::pair<const AdminMemberInfo*, AdminValueData>;

    static const std::vector<Entry>& MemberData();
    static void RegisterMember(const AdminMemberInfo* memberInfo, std::string path, AdminChoices choices,
                               AdminInstance obj, ServiceLocator::Context* context);
    static const AdminValueData* TryGetMember(const AdminMemberInfo* memberInfo);
    // The member's current value; nothing when not registered or its object is gone.
    static std::optional<AdminValue> GetInstance(const AdminMemberInfo* memberInfo);
    static const AdminChoices* GetChoices(const AdminMemberInfo* memberInfo);
    // False when not registered or the object is gone; otherwise converts and assigns, and returns true. A value
    // that does not convert throws (FormatException, OverflowException, ArgumentException) and the member keeps its
    // value.
    static bool TrySetValue(const AdminMemberInfo* memberInfo, const AdminValue& newValue);
    // The first member, in registration order, whose path is exactly `path`; null when none.
    static const AdminMemberInfo* GetMemberByPath(const std::string& path);
    static void RemoveByContext(ServiceLocator::Context* context);

    static void ResetForTesting();
};

class AdminMethodRegistry {
public:
    using Entry = std::pair<std::string, AdminMethodData>;

    static const std::vector<Entry>& MethodData();
    static void RegisterMethod(AdminInstance instance, const AdminMethodInfo* methodInfo, std::string path,
                               ServiceLocator::Context* context, std::vector<AdminValue> arguments);
    static const AdminMethodData* TryGetMethod(const std::string& path);
    // Each parameter name with the stored argument at its position (nothing past the stored ones); nothing when the
    // path is not registered.
    static std::optional<std::vector<std::pair<std::string, AdminValue>>> GetCurrentArguments(const std::string& path);
    // Calls the method with the stored arguments; its result (nothing for a method without one). Nothing when not
    // registered. The method's failure, or arguments that do not fit, propagate.
    static std::optional<AdminValue> CallMethod(const std::string& path);
    static void RemoveByContext(ServiceLocator::Context* context);

    static void ResetForTesting();
};

class QuillonAdminLateRegistry {
public:
    // Arms the late pass once per process: it follows the admin-activated event.
    static void AddAdminListener();
    // The late pass: every active context registers the admin members of its components.
    static void AdjustAllAdminAttributes();
    static bool IsAdminListenerAdded();

    // Forgets that the hook was armed (the listener given to the facade is the test's to drop).
    static void ResetForTesting();
};

// Registers the declared members of `object` (run-time class `type`) for `context`; true when the class or a base
// declares any. What the container calls for each object it injects.
bool RegisterAdminMembers(void* object, const Engine::TypeInfo& type, ServiceLocator::Context& context);

}  // namespace Kovrin::Quillon::Admin
