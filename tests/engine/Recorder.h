/*
 * Appends one text entry per hook call to a vector that several components and the tests' own
 * listeners can share. Because all of them write to the same vector, the order of entries is the
 * order of calls across objects.
 */
#pragma once
// A component that writes every lifecycle call it gets into a shared journal, as "name.Hook".

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"

namespace EngineTests {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    explicit Recorder(std::shared_ptr<Journal> journal, std::string tag = {})
        : _journal(std::move(journal)), _tag(std::move(tag)) {}

    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // A given tag wins; otherwise the object's name is read at the moment of the call, so the
    // component must be attached by then.
    void Note(const std::string& hook) {
        _journal->push_back((_tag.empty() ? GetGameObject()->Name() : _tag) + "." + hook);
    }
    std::shared_ptr<Journal> _journal;
    std::string _tag;
};

// Keeps only the entries with the given hook.
inline Journal Only(const Journal& journal, const std::string& hook) {
    Journal out;
    for (const auto& e : journal) {
        // The strict size test guarantees a character before the suffix. "a1.OnDestroy" with
        // "OnDestroy" has 12 > 9 and a dot at index 2, while "x.LateUpdate" fails for "Update".
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == '.') {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace EngineTests
