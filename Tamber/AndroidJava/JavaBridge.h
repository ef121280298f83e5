#pragma once
// The bridge to Java, kept in the shape the Android services are written in: a class handle made from a fully
// qualified class name (static calls and static fields), an object handle (a constructor with arguments, instance
// calls and fields) and an interface proxy (an SDK object that implements a named Java interface and that Java calls
// on one of its own threads). Arguments are lists of values: texts, boxed numbers and booleans, byte arrays and Java
// object references.
//
// The Java side is the simulated world of FakeJvm (FakeJvm.h); no real virtual machine is behind these handles.
// Guarantees:
// - a Java exception thrown by a constructor, method or field access reaches the caller as JavaException (the Java
//   class name and message kept);
// - handles are RAII: each JClass or JObject that refers to something counts as one live handle of its Java class
//   until Release() or its destruction, so tests can tell that nothing leaks, also on failure paths;
// - Java objects are shared and mutable through every handle that refers to them (a method may fill an object it
//   was given as an argument).
// Handles may be used from any thread; the world's tables are locked, a Java method body runs unlocked.
//
//   Java::JObject intent = Java::JObject::New("android.content.Intent", {std::string("android.intent.action.VIEW")});
//   intent.Call<Java::JObject>("addCategory", {std::string("android.intent.category.DEFAULT")});
//   int sdk = Java::JClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT");

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Kovrin::Tamber::Java {

struct JInstance;
// A reference to a Java object, as Java holds it (not a counted handle).
using JRef = std::shared_ptr<JInstance>;
using JBytes = std::vector<std::uint8_t>;
// A Java value: null, a boolean, int, long, float, double, String, byte[] or an object reference.
using JValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JBytes, JRef>;
using JArgs = std::vector<JValue>;

// A Java exception seen from the C++ side.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, std::string message);
    const std::string& JavaClass() const { return _javaClass; }
    const std::string& Message() const { return _message; }

private:
    std::string _javaClass;
    std::string _message;
};

// The body of an interface proxy: called with the Java method's name and arguments, answers its return value.
using ProxyHandler = std::function<JValue(const std::string& method, const JArgs& args)>;

// A Java object. Fields and the preset's Java-side state are guarded by the world's lock (FakeJvm::Field...).
struct JInstance {
    explicit JInstance(std::string javaClass) : className(std::move(javaClass)) {}
    const std::string className;
    std::map<std::string, JValue> fields;
    // Set for an interface proxy: the SDK object's body.
    ProxyHandler proxyHandler;
    // Whatever a class definition keeps beside the fields.
    std::any state;
};

class JObject;

// The C++ value of a Java answer. Throws JavaException("java.lang.ClassCastException") when the answer has another
// type; an int answer widens to long, float and double.
template <class R>
R FromJValue(const JValue& value);

// A counted handle of a Java class, for static calls and fields.
class JClass {
public:
    // Throws JavaException("java.lang.ClassNotFoundException") when the world has no class of that name.
    explicit JClass(std::string className);
    ~JClass() { Release(); }
    JClass(JClass&& other) noexcept;
    JClass& operator=(JClass&& other) noexcept;
    JClass(const JClass&) = delete;
    JClass& operator=(const JClass&) = delete;

    const std::string& Name() const { return _name; }
    bool IsReleased() const { return !_live; }
    void Release();

    JValue CallStaticValue(const std::string& method, const JArgs& args = {}) const;
    template <class R = void>
    R CallStatic(const std::string& method, const JArgs& args = {}) const {
        if constexpr (std::is_void_v<R>) {
            CallStaticValue(method, args);
        } else {
            return FromJValue<R>(CallStaticValue(method, args));
        }
    }
    JValue GetStaticValue(const std::string& field) const;
    template <class R>
    R GetStatic(const std::string& field) const {
        return FromJValue<R>(GetStaticValue(field));
    }

private:
    std::string _name;
    bool _live = false;
};

// A counted handle of a Java object (or null).
class JObject {
public:
    JObject() = default;
    // A new handle of an object Java holds; a null reference makes a null handle.
    explicit JObject(JRef ref);
    ~JObject() { Release(); }
    JObject(JObject&& other) noexcept;
    JObject& operator=(JObject&& other) noexcept;
    JObject(const JObject&) = delete;
    JObject& operator=(const JObject&) = delete;

    // Constructs an object with the constructor of that arity.
    static JObject New(const std::string& className, const JArgs& args = {});

    bool IsNull() const { return !_ref; }
    explicit operator bool() const { return static_cast<bool>(_ref); }
    // The object as an argument or a field value.
    JValue Value() const { return _ref; }
    const JRef& Ref() const { return _ref; }
    const std::string& ClassName() const;
    // Ends the handle (the Java object lives on while Java refers to it). Idempotent.
    void Release();

    JValue CallValue(const std::string& method, const JArgs& args = {}) const;
    template <class R = void>
    R Call(const std::string& method, const JArgs& args = {}) const {
        if constexpr (std::is_void_v<R>) {
            CallValue(method, args);
        } else {
            return FromJValue<R>(CallValue(method, args));
        }
    }
    JValue GetValue(const std::string& field) const;
    template <class R>
    R Get(const std::string& field) const {
        return FromJValue<R>(GetValue(field));
    }
    void Set(const std::string& field, JValue value) const;

private:
    JRef _ref;
};

// An SDK object implementing a Java interface. Java calls its methods on a Java thread (or the UI thread); the body
// must therefore only copy its arguments and hand them on (see MainThreadProxy in the Android bridge).
class JProxy {
public:
    JProxy(std::string interfaceName, ProxyHandler handler);
    const std::string& InterfaceName() const { return _ref->className; }
    // The proxy as an argument.
    JValue Value() const { return _ref; }
    const JRef& Ref() const { return _ref; }

private:
    JRef _ref;
};

// Explicit instantiations live in JavaBridge.cpp.
extern template bool FromJValue<bool>(const JValue&);
extern template std::int32_t FromJValue<std::int32_t>(const JValue&);
extern template std::int64_t FromJValue<std::int64_t>(const JValue&);
extern template float FromJValue<float>(const JValue&);
extern template double FromJValue<double>(const JValue&);
extern template std::string FromJValue<std::string>(const JValue&);
extern template JBytes FromJValue<JBytes>(const JValue&);
extern template JRef FromJValue<JRef>(const JValue&);
extern template JObject FromJValue<JObject>(const JValue&);
extern template JValue FromJValue<JValue>(const JValue&);

}  // namespace Kovrin::Tamber::Java
