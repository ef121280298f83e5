#pragma once
// The simulated Java world behind the bridge (JavaBridge.h): classes defined by name with constructors, static
// methods, static fields, instance methods and fields (methods found by name and argument count), two threads of its
// own, and the live-handle count of every class.
//
// - The "Java thread" is where Java answers asynchronous requests: a class body calls PostToJavaThread and, from
//   there, invokes the SDK's interface proxies with InvokeProxy. The "UI thread" runs the runnables handed to the
//   activity's "runOnUiThread". Each thread runs its tasks one at a time, in the order posted.
// - WaitIdle() blocks until both threads have run everything posted so far (a hand-off, not a timed wait), so a test
//   can then drain the main-thread queue and see every answer.
// - A definition may be changed at any time (a test's knob: another return value, a throw, an answer held back or
//   never given). A method body runs without the world's lock, so it may call back into the world.
// - Reset() ends both threads after their queued work, forgets every class, object count and definition.
//
//   FakeJvm& jvm = FakeJvm::Instance();
//   jvm.DefineClass("a.b.C").Ctor(0, [](const JRef&, const JArgs&) {})
//       .Method("size", 0, [](const JRef&, const JArgs&) -> JValue { return std::int32_t{3}; });

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Tamber/AndroidJava/JavaBridge.h"

namespace Kovrin::Tamber::Java {

class FakeJvm {
public:
    using Constructor = std::function<void(const JRef& self, const JArgs& args)>;
    using Method = std::function<JValue(const JRef& self, const JArgs& args)>;
    using StaticMethod = std::function<JValue(const JArgs& args)>;

    // One class's definition; the builder members return the definition for chaining.
    class ClassDef {
    public:
        ClassDef& Ctor(int arity, Constructor body);
        ClassDef& Static(const std::string& name, int arity, StaticMethod body);
        ClassDef& StaticField(const std::string& name, JValue value);
        ClassDef& Method(const std::string& name, int arity, FakeJvm::Method body);
        ClassDef& Field(const std::string& name, JValue value);

    private:
        friend class FakeJvm;
        explicit ClassDef(FakeJvm& jvm) : _jvm(&jvm) {}
        FakeJvm* _jvm;
        std::map<int, Constructor> _ctors;
        std::map<std::string, StaticMethod> _statics;  // "name/arity"
        std::map<std::string, JValue> _staticFields;
        std::map<std::string, FakeJvm::Method> _methods;
        std::map<std::string, JValue> _fieldDefaults;
    };

    static FakeJvm& Instance();
    ~FakeJvm();

    // The definition of a class, made empty on first use; later calls extend or replace its members.
    ClassDef& DefineClass(const std::string& className);
    bool HasClass(const std::string& className) const;

    // ---- the Java side of the bridge (the handles call these) ----
    JRef NewObject(const std::string& className, const JArgs& args);
    JValue CallMethod(const JRef& self, const std::string& method, const JArgs& args);
    JValue CallStatic(const std::string& className, const std::string& method, const JArgs& args);
    JValue GetStatic(const std::string& className, const std::string& field);
    void SetStatic(const std::string& className, const std::string& field, JValue value);
    JValue GetField(const JRef& self, const std::string& field);
    void SetField(const JRef& self, const std::string& field, JValue value);
    // The field's value, none when the object has no such field.
    std::optional<JValue> FindField(const JRef& self, const std::string& field);
    // A plain Java object of a class with no definition of its own (an info record, a bundle ...).
    static JRef MakeObject(const std::string& className, std::map<std::string, JValue> fields = {});

    // Java calling an SDK proxy: "java.lang.IllegalArgumentException" for an object that is not one.
    static JValue InvokeProxy(const JRef& proxy, const std::string& method, const JArgs& args);

    // ---- threads ----
    void PostToJavaThread(std::function<void()> task);
    void PostToUiThread(std::function<void()> task);
    bool OnJavaThread() const;
    bool OnUiThread() const;
    // Blocks until both threads have nothing left to run (tasks posted by tasks included).
    void WaitIdle();

    // ---- handle accounting (the handles call these) ----
    void AddHandle(const std::string& className);
    void RemoveHandle(const std::string& className);
    int LiveHandles(const std::string& className) const;
    int LiveHandles() const;
    // How often Java saw a member used: "<init>" for constructions, a method's name for calls (static or not), a
    // static field's name for reads.
    int Calls(const std::string& className, const std::string& member) const;

    // Ends the threads (after their queued work) and forgets every definition and count.
    void Reset();

private:
    class Worker {
    public:
        void Post(std::function<void()> task);
        void WaitIdle();
        void Stop();
        bool OnThisThread() const;

    private:
        void Run();
        mutable std::mutex _mutex;
        std::condition_variable _wake;
        std::condition_variable _idle;
        std::deque<std::function<void()>> _tasks;
        bool _running = false;  // a task is being run
        bool _stopping = false;
        std::thread _thread;
        std::thread::id _id;
    };

    FakeJvm() = default;
    ClassDef* FindClass(const std::string& className);  // under the lock

    mutable std::recursive_mutex _mutex;
    std::map<std::string, std::unique_ptr<ClassDef>> _classes;
    std::map<std::string, int> _handles;
    std::map<std::string, int> _calls;  // "class#member"
    Worker _javaThread;
    Worker _uiThread;
};

}  // namespace Kovrin::Tamber::Java
