/*
 * Keeps one entry for each C++ type and answers questions about names, ancestry, creation and
 * casts. Ensure makes an entry under its demangled name; a TypeRegistrar then fills in flags and
 * bases and calls SetName, which makes it findable by name. _byIndex owns the entries and _byName
 * merely points at them. One recursive mutex guards both maps, while the walks over _bases take no
 * lock.
 */
#include "Engine/Core/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace Engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter. On failure the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && raw) ? std::string(raw.get()) : std::string(type.name());
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    // Done after the "::" replacement because the pattern ends in a dot: "Engine.(anonymous
    // namespace).Foo" becomes "Engine.Foo".
    const std::string anon = "(anonymous namespace).";
    for (std::size_t at = out.find(anon); at != std::string::npos; at = out.find(anon)) out.erase(at, anon.size());
    return out;
}

TypeInfo::TypeInfo(std::type_index index) : _index(index) {}

std::string TypeInfo::Name() const {
    std::size_t cut = _fullName.find_last_of(".+");
    // A generic argument list may hold dots of its own: cut before it.
    std::size_t generic = _fullName.find('<');
    // "Ns.Box<Ns.Item>" gives "Box<Ns.Item>"; cutting at the last dot of the whole name would give
    // "Item>".
    if (generic != std::string::npos) {
        std::size_t inner = _fullName.substr(0, generic).find_last_of(".+");
        return inner == std::string::npos ? _fullName : _fullName.substr(inner + 1);
    }
    return cut == std::string::npos ? _fullName : _fullName.substr(cut + 1);
}

std::string TypeInfo::QualifiedName() const { return _module.empty() ? _fullName : _fullName + ", " + _module; }

// Looks at ancestors only; IsComponent and IsContext test the type's own flags first.
bool TypeInfo::InheritsFlag(TypeFlags flag) const {
    for (const TypeInfo* base : _bases) {
        if (HasFlag(base->_flags, flag) || base->InheritsFlag(flag)) return true;
    }
    return false;
}

// Comparing addresses is enough because a type has a single entry. C++ bases that were not
// declared to the registrar do not count.
bool TypeInfo::IsAssignableTo(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const TypeInfo* base : _bases) {
        if (base->IsAssignableTo(other)) return true;
    }
    return false;
}

std::vector<const TypeInfo*> TypeInfo::AllBases() const {
    std::vector<const TypeInfo*> out;
    std::vector<const TypeInfo*> pending(_bases.begin(), _bases.end());
    // Breadth-first, by index because the list grows during the loop. If D has bases B and C, both
    // derived from A, pending becomes B, C, A, A and the result B, C, A.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const TypeInfo* t = pending[i];
        if (std::find(out.begin(), out.end(), t) != out.end()) continue;
        out.push_back(t);
        pending.insert(pending.end(), t->_bases.begin(), t->_bases.end());
    }
    return out;
}

std::shared_ptr<void> TypeInfo::CreateRaw() const { return _create ? _create() : nullptr; }

void* TypeInfo::CastTo(void* self, const TypeInfo& target) const {
    if (!self) return nullptr;
    if (this == &target) return self;
    for (std::size_t i = 0; i < _bases.size(); ++i) {
        // Each step must go through the matching upcast, since a second base usually lies at
        // another address than the object itself. The first path found in declared order wins.
        if (void* found = _bases[i]->CastTo(_upcasts[i](self), target)) return found;
    }
    return nullptr;
}

// Built on the first call, so registrars in any source file can use it during static
// initialisation, whatever their order.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry* registry = new TypeRegistry();  // never destroyed: registrations outlive static teardown
    return *registry;
}

TypeInfo& TypeRegistry::Ensure(const std::type_info& type) {
    std::lock_guard lock(_mutex);
    std::type_index index(type);
    auto it = _byIndex.find(index);
    if (it != _byIndex.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>(index);
    info->_fullName = DemangledName(type);
    TypeInfo& ref = *info;
    // The entry sits behind a unique_ptr, so the returned reference stays valid when the map
    // rehashes. The name is not added to _byName here.
    _byIndex.emplace(index, std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::type_index index) const {
    std::lock_guard lock(_mutex);
    auto it = _byIndex.find(index);
    return it == _byIndex.end() ? nullptr : it->second.get();
}

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    std::lock_guard lock(_mutex);
    // "System.TimeoutException, mscorlib, Version=1" is split into the name and "mscorlib"; the
    // text after the second comma is ignored. Without a comma the module is not compared.
    std::size_t comma = name.find(',');
    std::string_view fullName = Trim(name.substr(0, comma));
    auto it = _byName.find(std::string(fullName));
    if (it == _byName.end()) return nullptr;
    if (comma == std::string_view::npos) return it->second;
    std::string_view rest = name.substr(comma + 1);
    std::string_view module = Trim(rest.substr(0, rest.find(',')));
    return it->second->_module == module ? it->second : nullptr;
}

void TypeRegistry::SetName(TypeInfo& info, std::string fullName, std::string module) {
    std::lock_guard lock(_mutex);
    if (!info._fullName.empty()) {
        auto old = _byName.find(info._fullName);
        // The old key is removed only if it still points at this entry, because another type may
        // have registered the same name since; the latest registration holds the key.
        if (old != _byName.end() && old->second == &info) _byName.erase(old);
    }
    info._fullName = std::move(fullName);
    info._module = std::move(module);
    _byName[info._fullName] = &info;
}

}  // namespace Engine
