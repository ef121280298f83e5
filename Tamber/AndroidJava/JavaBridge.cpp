#include "Tamber/AndroidJava/JavaBridge.h"

#include <type_traits>
#include <utility>

#include "Tamber/AndroidJava/FakeJvm.h"

namespace Kovrin::Tamber::Java {

namespace {
const char* TypeName(const JValue& value) {
    static const char* const names[] = {"null", "boolean", "int", "long", "float", "double", "String", "byte[]",
                                        "Object"};
    return names[value.index()];
}

[[noreturn]] void CastFailure(const JValue& value, const char* wanted) {
    throw JavaException("java.lang.ClassCastException",
                        std::string(TypeName(value)) + " cannot be cast to " + wanted);
}
}  // namespace

JavaException::JavaException(std::string javaClass, std::string message)
    : std::runtime_error(javaClass + ": " + message), _javaClass(std::move(javaClass)), _message(std::move(message)) {}

template <class R>
R FromJValue(const JValue& value) {
    if constexpr (std::is_same_v<R, JValue>) {
        return value;
    } else if constexpr (std::is_same_v<R, JObject>) {
        if (std::holds_alternative<std::monostate>(value)) return JObject();
        if (const JRef* ref = std::get_if<JRef>(&value)) return JObject(*ref);
        CastFailure(value, "Object");
    } else if constexpr (std::is_same_v<R, JRef>) {
        if (std::holds_alternative<std::monostate>(value)) return nullptr;
        if (const JRef* ref = std::get_if<JRef>(&value)) return *ref;
        CastFailure(value, "Object");
    } else if constexpr (std::is_same_v<R, std::int64_t> || std::is_same_v<R, float> || std::is_same_v<R, double>) {
        if (const auto* exact = std::get_if<R>(&value)) return *exact;
        if (const auto* narrow = std::get_if<std::int32_t>(&value)) return static_cast<R>(*narrow);
        CastFailure(value, std::is_same_v<R, std::int64_t> ? "long" : std::is_same_v<R, float> ? "float" : "double");
    } else {
        if (const auto* exact = std::get_if<R>(&value)) return *exact;
        CastFailure(value, std::is_same_v<R, bool>           ? "boolean"
                           : std::is_same_v<R, std::int32_t> ? "int"
                           : std::is_same_v<R, std::string>  ? "String"
                                                             : "byte[]");
    }
}

template bool FromJValue<bool>(const JValue&);
template std::int32_t FromJValue<std::int32_t>(const JValue&);
template std::int64_t FromJValue<std::int64_t>(const JValue&);
template float FromJValue<float>(const JValue&);
template double FromJValue<double>(const JValue&);
template std::string FromJValue<std::string>(const JValue&);
template JBytes FromJValue<JBytes>(const JValue&);
template JRef FromJValue<JRef>(const JValue&);
template JObject FromJValue<JObject>(const JValue&);
template JValue FromJValue<JValue>(const JValue&);

// ---- JClass ----

JClass::JClass(std::string className) : _name(std::move(className)) {
    FakeJvm& jvm = FakeJvm::Instance();
    if (!jvm.HasClass(_name)) throw JavaException("java.lang.ClassNotFoundException", _name);
    jvm.AddHandle(_name);
    _live = true;
}

JClass::JClass(JClass&& other) noexcept : _name(std::move(other._name)), _live(std::exchange(other._live, false)) {}

JClass& JClass::operator=(JClass&& other) noexcept {
    if (this != &other) {
        Release();
        _name = std::move(other._name);
        _live = std::exchange(other._live, false);
    }
    return *this;
}

void JClass::Release() {
    if (!_live) return;
    _live = false;
    FakeJvm::Instance().RemoveHandle(_name);
}

JValue JClass::CallStaticValue(const std::string& method, const JArgs& args) const {
    if (!_live) throw JavaException("java.lang.IllegalStateException", "released class handle " + _name);
    return FakeJvm::Instance().CallStatic(_name, method, args);
}

JValue JClass::GetStaticValue(const std::string& field) const {
    if (!_live) throw JavaException("java.lang.IllegalStateException", "released class handle " + _name);
    return FakeJvm::Instance().GetStatic(_name, field);
}

// ---- JObject ----

JObject::JObject(JRef ref) : _ref(std::move(ref)) {
    if (_ref) FakeJvm::Instance().AddHandle(_ref->className);
}

JObject::JObject(JObject&& other) noexcept : _ref(std::move(other._ref)) { other._ref = nullptr; }

JObject& JObject::operator=(JObject&& other) noexcept {
    if (this != &other) {
        Release();
        _ref = std::move(other._ref);
        other._ref = nullptr;
    }
    return *this;
}

JObject JObject::New(const std::string& className, const JArgs& args) {
    return JObject(FakeJvm::Instance().NewObject(className, args));
}

const std::string& JObject::ClassName() const {
    static const std::string none;
    return _ref ? _ref->className : none;
}

void JObject::Release() {
    if (!_ref) return;
    JRef ref = std::move(_ref);
    _ref = nullptr;
    FakeJvm::Instance().RemoveHandle(ref->className);
}

JValue JObject::CallValue(const std::string& method, const JArgs& args) const {
    if (!_ref) throw JavaException("java.lang.NullPointerException", "call of " + method + " on a null object");
    return FakeJvm::Instance().CallMethod(_ref, method, args);
}

JValue JObject::GetValue(const std::string& field) const {
    if (!_ref) throw JavaException("java.lang.NullPointerException", "read of " + field + " on a null object");
    return FakeJvm::Instance().GetField(_ref, field);
}

void JObject::Set(const std::string& field, JValue value) const {
    if (!_ref) throw JavaException("java.lang.NullPointerException", "write of " + field + " on a null object");
    FakeJvm::Instance().SetField(_ref, field, std::move(value));
}

// ---- JProxy ----

JProxy::JProxy(std::string interfaceName, ProxyHandler handler) : _ref(std::make_shared<JInstance>(std::move(interfaceName))) {
    _ref->proxyHandler = std::move(handler);
}

}  // namespace Kovrin::Tamber::Java
