#include "Tamber/AndroidJava/FakeJvm.h"

#include <utility>

namespace Kovrin::Tamber::Java {

namespace {
std::string Key(const std::string& name, std::size_t arity) { return name + "/" + std::to_string(arity); }
}  // namespace

// ---- definitions ----

FakeJvm::ClassDef& FakeJvm::ClassDef::Ctor(int arity, Constructor body) {
    std::lock_guard lock(_jvm->_mutex);
    _ctors[arity] = std::move(body);
    return *this;
}

FakeJvm::ClassDef& FakeJvm::ClassDef::Static(const std::string& name, int arity, StaticMethod body) {
    std::lock_guard lock(_jvm->_mutex);
    _statics[Key(name, static_cast<std::size_t>(arity))] = std::move(body);
    return *this;
}

FakeJvm::ClassDef& FakeJvm::ClassDef::StaticField(const std::string& name, JValue value) {
    std::lock_guard lock(_jvm->_mutex);
    _staticFields[name] = std::move(value);
    return *this;
}

FakeJvm::ClassDef& FakeJvm::ClassDef::Method(const std::string& name, int arity, FakeJvm::Method body) {
    std::lock_guard lock(_jvm->_mutex);
    _methods[Key(name, static_cast<std::size_t>(arity))] = std::move(body);
    return *this;
}

FakeJvm::ClassDef& FakeJvm::ClassDef::Field(const std::string& name, JValue value) {
    std::lock_guard lock(_jvm->_mutex);
    _fieldDefaults[name] = std::move(value);
    return *this;
}

FakeJvm& FakeJvm::Instance() {
    static FakeJvm jvm;
    return jvm;
}

FakeJvm::~FakeJvm() {
    _javaThread.Stop();
    _uiThread.Stop();
}

FakeJvm::ClassDef& FakeJvm::DefineClass(const std::string& className) {
    std::lock_guard lock(_mutex);
    auto& slot = _classes[className];
    if (!slot) slot.reset(new ClassDef(*this));
    return *slot;
}

bool FakeJvm::HasClass(const std::string& className) const {
    std::lock_guard lock(_mutex);
    return _classes.count(className) != 0;
}

FakeJvm::ClassDef* FakeJvm::FindClass(const std::string& className) {
    auto it = _classes.find(className);
    if (it == _classes.end()) throw JavaException("java.lang.ClassNotFoundException", className);
    return it->second.get();
}

// ---- calls; bodies are copied out and run unlocked ----

JRef FakeJvm::NewObject(const std::string& className, const JArgs& args) {
    Constructor ctor;
    JRef self = std::make_shared<JInstance>(className);
    {
        std::lock_guard lock(_mutex);
        ClassDef* def = FindClass(className);
        ++_calls[className + "#<init>"];
        auto it = def->_ctors.find(static_cast<int>(args.size()));
        if (it == def->_ctors.end()) {
            throw JavaException("java.lang.NoSuchMethodError",
                                className + ".<init> with " + std::to_string(args.size()) + " arguments");
        }
        ctor = it->second;
        self->fields = def->_fieldDefaults;
    }
    if (ctor) ctor(self, args);
    return self;
}

JValue FakeJvm::CallMethod(const JRef& self, const std::string& method, const JArgs& args) {
    if (self->proxyHandler) return InvokeProxy(self, method, args);
    FakeJvm::Method body;
    {
        std::lock_guard lock(_mutex);
        ClassDef* def = FindClass(self->className);
        ++_calls[self->className + "#" + method];
        auto it = def->_methods.find(Key(method, args.size()));
        if (it == def->_methods.end()) {
            throw JavaException("java.lang.NoSuchMethodError", self->className + "." + Key(method, args.size()));
        }
        body = it->second;
    }
    return body(self, args);
}

JValue FakeJvm::CallStatic(const std::string& className, const std::string& method, const JArgs& args) {
    StaticMethod body;
    {
        std::lock_guard lock(_mutex);
        ClassDef* def = FindClass(className);
        ++_calls[className + "#" + method];
        auto it = def->_statics.find(Key(method, args.size()));
        if (it == def->_statics.end()) {
            throw JavaException("java.lang.NoSuchMethodError", className + "." + Key(method, args.size()));
        }
        body = it->second;
    }
    return body(args);
}

JValue FakeJvm::GetStatic(const std::string& className, const std::string& field) {
    std::lock_guard lock(_mutex);
    ClassDef* def = FindClass(className);
    ++_calls[className + "#" + field];
    auto it = def->_staticFields.find(field);
    if (it == def->_staticFields.end()) throw JavaException("java.lang.NoSuchFieldError", className + "." + field);
    return it->second;
}

void FakeJvm::SetStatic(const std::string& className, const std::string& field, JValue value) {
    std::lock_guard lock(_mutex);
    FindClass(className)->_staticFields[field] = std::move(value);
}

JValue FakeJvm::GetField(const JRef& self, const std::string& field) {
    std::lock_guard lock(_mutex);
    auto it = self->fields.find(field);
    if (it == self->fields.end()) throw JavaException("java.lang.NoSuchFieldError", self->className + "." + field);
    return it->second;
}

std::optional<JValue> FakeJvm::FindField(const JRef& self, const std::string& field) {
    std::lock_guard lock(_mutex);
    auto it = self->fields.find(field);
    if (it == self->fields.end()) return std::nullopt;
    return it->second;
}

void FakeJvm::SetField(const JRef& self, const std::string& field, JValue value) {
    std::lock_guard lock(_mutex);
    self->fields[field] = std::move(value);
}

JRef FakeJvm::MakeObject(const std::string& className, std::map<std::string, JValue> fields) {
    JRef object = std::make_shared<JInstance>(className);
    object->fields = std::move(fields);
    return object;
}

JValue FakeJvm::InvokeProxy(const JRef& proxy, const std::string& method, const JArgs& args) {
    if (!proxy || !proxy->proxyHandler) {
        throw JavaException("java.lang.IllegalArgumentException", "not an interface proxy");
    }
    return proxy->proxyHandler(method, args);
}

// ---- threads ----

void FakeJvm::PostToJavaThread(std::function<void()> task) { _javaThread.Post(std::move(task)); }
void FakeJvm::PostToUiThread(std::function<void()> task) { _uiThread.Post(std::move(task)); }
bool FakeJvm::OnJavaThread() const { return _javaThread.OnThisThread(); }
bool FakeJvm::OnUiThread() const { return _uiThread.OnThisThread(); }

void FakeJvm::WaitIdle() {
    // A task of one thread may post to the other: wait until a full round finds both idle.
    for (int round = 0; round < 2; ++round) {
        _javaThread.WaitIdle();
        _uiThread.WaitIdle();
    }
    _javaThread.WaitIdle();
}

void FakeJvm::Worker::Post(std::function<void()> task) {
    std::lock_guard lock(_mutex);
    if (!_thread.joinable()) {
        _stopping = false;
        _thread = std::thread([this] { Run(); });
        _id = _thread.get_id();
    }
    _tasks.push_back(std::move(task));
    _wake.notify_one();
}

void FakeJvm::Worker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _tasks.empty() && !_running; });
}

void FakeJvm::Worker::Stop() {
    std::thread thread;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _wake.notify_one();
        thread = std::move(_thread);
    }
    if (thread.joinable()) thread.join();
    std::lock_guard lock(_mutex);
    _id = {};
}

bool FakeJvm::Worker::OnThisThread() const {
    std::lock_guard lock(_mutex);
    return _id == std::this_thread::get_id();
}

void FakeJvm::Worker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
        if (_tasks.empty()) return;  // stopping, and everything queued has run
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        _running = true;
        lock.unlock();
        try {
            task();
        } catch (...) {
            // An exception nobody catches on a Java thread ends that task only.
        }
        lock.lock();
        _running = false;
        if (_tasks.empty()) _idle.notify_all();
    }
}

// ---- accounting ----

void FakeJvm::AddHandle(const std::string& className) {
    std::lock_guard lock(_mutex);
    ++_handles[className];
}

void FakeJvm::RemoveHandle(const std::string& className) {
    std::lock_guard lock(_mutex);
    auto it = _handles.find(className);
    // A handle that outlived Reset() no longer counts.
    if (it != _handles.end() && --it->second == 0) _handles.erase(it);
}

int FakeJvm::LiveHandles(const std::string& className) const {
    std::lock_guard lock(_mutex);
    auto it = _handles.find(className);
    return it == _handles.end() ? 0 : it->second;
}

int FakeJvm::LiveHandles() const {
    std::lock_guard lock(_mutex);
    int total = 0;
    for (const auto& [name, count] : _handles) total += count;
    return total;
}

int FakeJvm::Calls(const std::string& className, const std::string& member) const {
    std::lock_guard lock(_mutex);
    auto it = _calls.find(className + "#" + member);
    return it == _calls.end() ? 0 : it->second;
}

void FakeJvm::Reset() {
    _javaThread.Stop();
    _uiThread.Stop();
    std::lock_guard lock(_mutex);
    _classes.clear();
    _handles.clear();
    _calls.clear();
}

}  // namespace Kovrin::Tamber::Java
