#pragma once
// The player: the runtime that owns the object world, scenes, resources, preferences, screen and input state, and the
// frame loop. One player is current at a time (the static facades Time, GameObject, SceneManager, Application,
// Resources, PlayerPrefs, Screen and Input act on it); it becomes current when made and stops being current when
// destroyed.
//
// One frame (Step):
//   1. the frame clock moves (Time), queued input becomes this frame's input, a changed screen size is announced;
//   2. a scene load requested before is carried out;
//   3. Start of components that have not started; Update of active components; the AfterUpdate systems; the routine
//      pass; LateUpdate; the BeforeRender systems (layout), then the Render systems (drawing);
//   4. the end-of-frame routine pass; then objects marked by Destroy are destroyed.
// Systems are per-player callbacks that modules above the runtime (UI layout, tweens, drawing) add, usually from the
// constructor of their per-player state (`Extension<T>()`), so the runtime never names them.
// The executable's backend calls Boot once, then Run (or Step) until a quit is requested, then Shutdown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "Engine/Runtime/Time.h"

namespace Engine {

struct PlayerState;
class PrefsStore;

// Where in a frame a system runs (see the frame order above).
enum class FramePhase { AfterUpdate, BeforeRender, Render };

struct PlayerOptions {
    // The persistent-data folder, created if missing. Empty: preferences stay in memory and nothing is written.
    std::string dataDirectory;
    // The folder of text assets; empty: the build's resources folder.
    std::string resourceDirectory;
    // Not owned; must outlive the player. Null: the machine's clocks.
    TimeSource* clock = nullptr;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 160;
};

class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The current player, or null.
    static Player* Current();
    // The current player; an InvalidOperationException when there is none.
    static Player& Require();

    // Runs the load-time hooks and loads the first scene (see Application.h for the order). Once only.
    void Boot();
    bool Booted() const;

    // Runs one frame at the clock's current reading.
    void Step();
    // Runs frames paced to Time::TargetFrameRate() (sleeping between frames on the machine's clock) until a quit is
    // requested or `maxFrames` frames have run (0: no limit). `beforeFrame` runs before each frame (a backend pumps
    // its events there), `afterFrame` after it. Returns the number of frames run.
    std::int64_t Run(std::int64_t maxFrames, const std::function<void()>& beforeFrame = {},
                     const std::function<void()>& afterFrame = {});

    // The quit sequence: OnApplicationQuit and Application::Quitting, every object destroyed, preferences saved.
    // Runs once; the destructor runs it if nobody did.
    void Shutdown();
    bool IsShutDown() const;

    // Lifecycle events from the backend (or a test), delivered at once to the components of active objects, then
    // to the notifications. A repeated value is not delivered again. Pausing saves the preferences.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    const PlayerOptions& Options() const;
    TimeSource& Clock();
    PrefsStore& Prefs();
    std::int64_t FramesRun() const;

    // Adds a system that runs once per frame in `phase`; within a phase, lower `order` first, then in the order
    // added. A system added or removed while systems run takes effect from the next frame. A system that throws is
    // logged and the next one runs. Returns an id for RemoveSystem.
    std::uint64_t AddSystem(FramePhase phase, int order, std::function<void()> run);
    void RemoveSystem(std::uint64_t id);

    // The player's one instance of T, made at first use (T(Player&) when T has that constructor, else T()) and
    // destroyed by the player's destructor after every object is gone, last made first. Main thread only.
    template <class T>
    T& Extension() {
        if (void* found = FindExtension(typeid(T))) return *static_cast<T*>(found);
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Player&>) {
            made = std::make_shared<T>(*this);
        } else {
            made = std::make_shared<T>();
        }
        T& ref = *made;
        StoreExtension(typeid(T), std::move(made));
        return ref;
    }
    // The instance of T if one was made, else null.
    template <class T>
    T* FindExtension() {
        return static_cast<T*>(FindExtension(typeid(T)));
    }

    PlayerState& State() { return *_state; }

private:
    void* FindExtension(std::type_index type) const;
    void StoreExtension(std::type_index type, std::shared_ptr<void> instance);

    std::unique_ptr<PlayerState> _state;
};

}  // namespace Engine
