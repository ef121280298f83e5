#pragma once
// The player's state, shared by the runtime's facades. Not for use outside Engine/Runtime and the backends.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"

namespace Engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle coroutine;
    WeakHandle<Component> host;
    Component* hostPointer = nullptr;  // identity only; never dereferenced
    bool running = false;
    bool ended = false;
    bool stopRequested = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    PlayerState* player = nullptr;
};

constexpr int KeptSceneHandle = -1;

// Moves on every change to which components the frame passes walk or to their order: a component attached or
// destroyed, an object made, destroyed, activated, deactivated, or moved under another parent or among its siblings.
// One count for every player, so a change made to one player's objects while another is current still reaches it.
inline std::atomic<std::uint64_t> hierarchyVersion{0};
inline std::uint64_t HierarchyVersion() { return hierarchyVersion.load(std::memory_order_relaxed); }
inline void HierarchyChanged() { hierarchyVersion.fetch_add(1, std::memory_order_relaxed); }

struct PlayerState {
    explicit PlayerState(PlayerOptions options);
    ~PlayerState();

    Player* owner = nullptr;
    PlayerOptions options;
    SystemClock systemClock;
    TimeSource* clock = nullptr;

    // Frame clock.
    std::chrono::nanoseconds origin{0};
    std::chrono::nanoseconds lastFrameStart{0};
    std::int64_t frameCount = 0;
    float unscaledDeltaTime = 0;
    float deltaTime = 0;
    double unscaledTime = 0;
    double scaledTime = 0;
    float timeScale = 1;
    int targetFrameRate = 60;
    double RealSeconds() const;

    // Objects and scenes.
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::unique_ptr<Object>> graveyard;  // destroyed, freed at a safe point
    std::vector<WeakHandle<Object>> pendingDestroy;
    int callbackDepth = 0;
    bool inFrame = false;
    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    std::vector<SceneEntry> scenes;
    Scene activeScene{"", -1, 1};
    int nextSceneHandle = 2;
    std::optional<int> pendingLoad;
    Notification<const Scene&, LoadSceneMode> sceneLoaded;
    Notification<const Scene&> sceneUnloaded;
    std::string keptSceneName = "DontDestroyOnLoad";

    // Routines.
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::uint64_t waitSerial = 0;

    // Application.
    Notification<bool> pauseChanged;
    Notification<bool> focusChanged;
    Notification<> quitting;
    std::array<Notification<>, 3> loadHooks;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    bool booted = false;
    bool shutDown = false;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::int64_t framesRun = 0;

    struct SystemEntry {
        std::uint64_t id;
        FramePhase phase;
        int order;
        std::shared_ptr<const std::function<void()>> run;  // shared, so a frame's snapshot copies no closure
    };
    std::vector<SystemEntry> systems;  // sorted by phase, order, then id
    std::vector<std::shared_ptr<const std::function<void()>>> systemSnapshot;  // reused: no allocation per frame
    std::uint64_t nextSystemId = 1;
    void RunSystems(FramePhase phase);

    // Per-player extensions, destroyed in reverse order of creation after the objects.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions;

    std::unique_ptr<PrefsStore> prefs;

    // Resources.
    std::string resourceRoot;
    std::map<std::string, std::shared_ptr<const TextAsset>> texts;
    std::map<std::string, TemplatePtr> templates;
    using RecordKey = std::pair<std::string, std::type_index>;
    std::map<RecordKey, std::function<std::shared_ptr<void>()>> recordLoaders;
    std::map<RecordKey, std::shared_ptr<void>> records;

    // Screen.
    int screenWidth = 0;
    int screenHeight = 0;
    std::optional<Rect> safeArea;
    std::optional<ScreenOrientation> orientation;
    std::array<bool, 4> autorotate{true, true, true, true};
    float dpi = 160;
    bool sizeChangePending = false;
    Notification<> sizeChanged;
    ScreenOrientation announcedOrientation = ScreenOrientation::Unknown;
    Notification<ScreenOrientation> orientationChanged;
    // The orientation as Screen::Orientation() reports it.
    ScreenOrientation EffectiveOrientation() const;

    // Input.
    struct QueuedInput {
        bool isKey = false;
        KeyCode key = KeyCode::None;
        bool down = false;
        PointerEvent pointer;
        std::string text;  // typed text when neither a key nor a pointer event
        bool isText = false;
    };
    std::vector<QueuedInput> queuedInput;
    std::set<KeyCode> keysHeld, keysDown, keysUp;
    std::array<bool, 3> buttonsHeld{}, buttonsDown{}, buttonsUp{};
    Vector2 mousePosition{};
    std::vector<PointerEvent> framePointerEvents;
    std::string frameText;
    std::vector<Input::TypingEvent> frameTyping;
    std::int64_t backKeyDownFrame = -1;
    bool multiTouchEnabled = true;

    // The frame.
    void Step();
    void Boot();
    void Shutdown();
    void BeginFrameInput();
    void LoadSceneNow(int index);
    void BuildActiveScene(SceneManager::Builder builder);

    // Objects.
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachFromOwner(GameObject* object);
    std::vector<GameObject*> AllObjects(bool includeInactive) const;
    void CollectObjects(bool includeInactive, std::vector<GameObject*>& out) const;

    // What the frame passes walk: the components of the objects active in the hierarchy, in hierarchy order, as weak
    // handles, with the hierarchy version they were listed at. The list is kept from pass to pass and frame to frame
    // and made again only once the version has moved; a pass holds its list, so a pass started inside another (a
    // message sent from an Update) never changes the outer one under it.
    struct PassList {
        std::uint64_t version = 0;
        std::vector<WeakHandle<Component>> handles;
    };
    std::shared_ptr<const PassList> PassComponents();
    // Calls run(c) for every component of the pass list that is still alive, not being destroyed, on an object still
    // active in the hierarchy, enabled unless `anyEnabled`, and accepted by due(c), in list order.
    template <class Due, class Run>
    void ComponentPass(bool anyEnabled, Due&& due, Run&& run);
    std::shared_ptr<PassList> passList;
    std::vector<GameObject*> objectScratch;
    void MarkForDestroy(Object* object);
    void DestroyNow(Object* object);
    void ProcessPendingDestroys();
    void FreeGraveyard();
    void Activate(GameObject* object);    // object became active in the hierarchy
    void Deactivate(GameObject* object);  // object stopped being active in the hierarchy
    void Wake(Component* component);      // awake/enable as the object's activity says
    template <class F>
    void Call(Component* component, F&& f);
    void Broadcast(const std::function<void(Component*)>& message);
    // A pause or focus change: the components, then the listeners; objects destroyed meanwhile are freed after.
    void SendApplicationMessage(const std::function<void(Component*)>& message, Notification<bool>& listeners,
                                bool value);

    // Routines.
    RoutineHandle StartRoutine(Component* host, Routine routine);
    void StartChild(const std::shared_ptr<RoutineState>& parent, const std::shared_ptr<RoutineState>& child,
                    Routine::Handle coroutine);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void EndRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutinesOf(const std::function<bool(Component*)>& hostTest);
    void RoutinePass(bool endOfFrame);
    bool WaitOver(RoutineState& state, bool endOfFrame, std::uint64_t passSerial);
};

template <class Due, class Run>
void PlayerState::ComponentPass(bool anyEnabled, Due&& due, Run&& run) {
    const std::shared_ptr<const PassList> list = PassComponents();
    for (const auto& h : list->handles) {
        Component* c = h.Get();
        if (!c || !due(c) || (!anyEnabled && !c->_enabled)) continue;
        // Until the hierarchy changes, every listed component stays on an object active in the hierarchy and none
        // starts being destroyed; only after a change is its place checked again.
        if (HierarchyVersion() != list->version && (c->_destroying || !c->_gameObject->ActiveInHierarchy())) continue;
        Call(c, [&run, c] { run(c); });
    }
}

template <class F>
void PlayerState::Call(Component* component, F&& f) {
    (void)component;
    ++callbackDepth;
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    --callbackDepth;
}

// The current player's state; an InvalidOperationException when no player runs.
PlayerState& CurrentState();
PlayerState* TryCurrentState();

// Opens the data folder to writes again (Application::CloseDataFolder); each new player does.
void OpenDataFolder();

}  // namespace Engine
