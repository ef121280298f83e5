/*
 * Keeps the object world of an engine player and drives it through boot, frames, scene loads and
 * shutdown. Player is a thin front over a PlayerState, and facades such as PlayerPrefs reach the
 * newest living player's state through CurrentState. A frame turns queued input into frame input,
 * carries out a requested load, then runs component passes, systems and routine passes.
 * Destruction has two stages: DestroyNow sends the last callbacks and empties the handles, then
 * the memory waits in a graveyard while a callback or frame may still be using it. callbackDepth
 * and inFrame decide that wait, so code that raises them must lower them again.
 */
#include "Engine/Runtime/Player.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Internal/PlayerState.h"

namespace Engine {

namespace {
// The players made and not yet destroyed; the last one is current.
std::vector<Player*>& Players() {
    static std::vector<Player*> players;
    return players;
}
}  // namespace

// Null when there is no player, where CurrentState throws. With players A and then B made, this
// gives B's state, and A's again once B is destroyed.
PlayerState* TryCurrentState() {
    auto& players = Players();
    return players.empty() ? nullptr : &players.back()->State();
}

PlayerState& CurrentState() {
    PlayerState* state = TryCurrentState();
    if (!state) throw InvalidOperationException("No engine player is running.");
    return *state;
}

// Runs before the Player is on the list, so CurrentState called from here would find the previous
// player or throw. A data folder that cannot be created is logged and construction goes on.
PlayerState::PlayerState(PlayerOptions opts) : options(std::move(opts)) {
    clock = options.clock ? options.clock : &systemClock;
    // Step measures time from this reading, so the player's clock starts near zero whatever the
    // time source counts from.
    origin = clock->Monotonic();
    screenWidth = options.screenWidth;
    screenHeight = options.screenHeight;
    dpi = options.dpi;
    // Taken as already announced, so the first Step reports an orientation only if it differs from
    // this one.
    announcedOrientation = EffectiveOrientation();
    resourceRoot = options.resourceDirectory.empty() ? DefaultResourceDirectory() : options.resourceDirectory;
    if (!options.dataDirectory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDirectory, error);
        if (error) Debug::LogError("Could not create the data folder '" + options.dataDirectory + "': " + error.message());
    }
    prefs = std::make_unique<PrefsStore>(options.dataDirectory);
}

PlayerState::~PlayerState() = default;

// Objects

void PlayerState::AddRoot(std::unique_ptr<GameObject> object) {
    HierarchyChanged();
    roots.push_back(std::move(object));
}

// Takes the object out of its parent's children, or out of the roots when it has no parent, and
// hands ownership to the caller. Null means the owning list did not hold it, and nothing has
// changed then.
std::unique_ptr<GameObject> PlayerState::DetachFromOwner(GameObject* object) {
    auto& list = object->_parent ? object->_parent->_children : roots;
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    HierarchyChanged();
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    object->_parent = nullptr;
    return owned;
}

namespace {
// Appends the object and its descendants, parents before children. An inactive object cuts off its
// whole branch, so an active child under it is left out as well. The ancestors of the starting
// object are not looked at; callers that care check ActiveInHierarchy themselves.
void Collect(GameObject* o, bool includeInactive, std::vector<GameObject*>& out) {
    if (!includeInactive && !o->ActiveSelf()) return;
    out.push_back(o);
    for (std::size_t i = 0; i < o->ChildCount(); ++i) Collect(o->GetChild(i), includeInactive, out);
}
}  // namespace

std::vector<GameObject*> PlayerState::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    CollectObjects(includeInactive, out);
    return out;
}

void PlayerState::CollectObjects(bool includeInactive, std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& root : roots) {
        if (root->_destroying) continue;
        Collect(root.get(), includeInactive, out);
    }
}

// Gives the components of active objects as a shared list, rebuilt only when the hierarchy version
// has moved. Any change to what the list should hold must therefore go with a HierarchyChanged
// call, or passes keep walking the old list.
std::shared_ptr<const PlayerState::PassList> PlayerState::PassComponents() {
    const std::uint64_t version = HierarchyVersion();
    if (passList && passList->version == version) return passList;
    // A list still walked by a pass under way is left to it; its successor starts at the same size.
    if (!passList || passList.use_count() > 1) {
        auto fresh = std::make_shared<PassList>();
        if (passList) fresh->handles.reserve(passList->handles.size());
        passList = std::move(fresh);
    }
    PassList& list = *passList;
    list.handles.clear();  // releases the handles' hold on destroyed objects' life records
    list.version = version;
    CollectObjects(false, objectScratch);
    for (GameObject* o : objectScratch) {
        // A component being destroyed is never called again, so it is left off.
        for (const auto& c : o->_components) {
            if (!c->_destroying) list.handles.emplace_back(c.get());
        }
    }
    return passList;
}

// Sends Awake once in the component's life, then OnEnable if it is enabled on an active object and
// has not had it since its last OnDisable. Each flag is set before its callback, so a nested Wake
// does not send the message twice.
void PlayerState::Wake(Component* c) {
    WeakHandle<Component> handle(c);
    if (!c->_awoken) {
        c->_awoken = true;
        Call(c, [c] { c->Awake(); });
    }
    // Awake may have destroyed the component, so the handle is tested before the component is read
    // again.
    if (handle && c->_enabled && !c->_enabledCalled && !c->_destroying && c->_gameObject->ActiveInHierarchy()) {
        c->_enabledCalled = true;
        Call(c, [c] { c->OnEnable(); });
    }
}

// The components are gathered as handles before the first callback, because Awake and OnEnable may
// add, destroy or deactivate others. Each one is checked again when its turn comes.
void PlayerState::Activate(GameObject* object) {
    std::vector<GameObject*> subtree;
    Collect(object, false, subtree);
    std::vector<WeakHandle<Component>> components;
    for (GameObject* o : subtree) {
        for (const auto& c : o->_components) components.emplace_back(c.get());
    }
    for (const auto& h : components) {
        // Collect tested only the flags from `object` downwards; an inactive ancestor is caught
        // here.
        if (Component* c = h.Get(); c && !c->_destroying && c->_gameObject->ActiveInHierarchy()) Wake(c);
    }
}

void PlayerState::Deactivate(GameObject* object) {
    // The subtree below `object` that was active along with it.
    std::vector<GameObject*> subtree;
    // Added directly, because Collect would return nothing for an object whose own active flag is
    // already off.
    subtree.push_back(object);
    for (GameObject* child : object->Children()) Collect(child, false, subtree);
    std::vector<WeakHandle<Component>> components;
    for (GameObject* o : subtree) {
        for (const auto& c : o->_components) components.emplace_back(c.get());
    }
    for (const auto& h : components) {
        Component* c = h.Get();
        // OnDisable answers an earlier OnEnable; a component that never had one is passed over.
        if (!c || !c->_enabledCalled) continue;
        c->_enabledCalled = false;
        Call(c, [c] { c->OnDisable(); });
    }
    // The hosts are read from the handles after the callbacks, so a component destroyed by an
    // OnDisable is not among them. Disabled components count too: their routines stop with the
    // object.
    std::set<Component*> hosts;
    for (const auto& h : components) {
        if (Component* c = h.Get()) hosts.insert(c);
    }
    StopRoutinesOf([&hosts](Component* host) { return hosts.count(host) > 0; });
}

// Reaches awoken components only, so none gets an application message before its Awake.
void PlayerState::Broadcast(const std::function<void(Component*)>& message) {
    ComponentPass(true, [](Component* c) { return c->_awoken; }, message);
}

// Queues a handle rather than a pointer: if DestroyImmediate gets to the object first, the entry
// reads null and is skipped.
void PlayerState::MarkForDestroy(Object* object) {
    if (!object->_life->object || object->_markedForDestroy || object->_destroying) return;
    object->_markedForDestroy = true;
    pendingDestroy.emplace_back(object);
}

// Runs the whole teardown at once: OnDisable, stopping of routines, OnDestroy, emptying of
// handles, then removal from the owner. The first line makes a repeated or nested call on the same
// object do nothing.
void PlayerState::DestroyNow(Object* object) {
    if (!object->_life->object || object->_destroying) return;
    HierarchyChanged();
    // With a callback on the stack or a frame under way, a caller may still be inside a method of
    // the object, so its memory goes to the graveyard. Otherwise it is freed when `owned` goes out
    // of scope.
    const bool deferFree = callbackDepth > 0 || inFrame;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> subtree;
        Collect(go, true, subtree);
        std::vector<Component*> components;
        std::set<Component*> hosts;
        for (GameObject* o : subtree) {
            // The whole subtree is flagged before any callback runs. A callback that destroys one
            // of these objects again returns at the first check, which is why plain pointers are
            // enough in `components`.
            o->_destroying = true;
            o->_markedForDestroy = true;
            for (const auto& c : o->_components) {
                c->_destroying = true;
                c->_markedForDestroy = true;
                components.push_back(c.get());
                hosts.insert(c.get());
            }
        }
        // All OnDisable calls come before the first OnDestroy, so an OnDisable can still use
        // siblings and children that have not been told of their end.
        for (Component* c : components) {
            if (!c->_enabledCalled) continue;
            c->_enabledCalled = false;
            Call(c, [c] { c->OnDisable(); });
        }
        StopRoutinesOf([&hosts](Component* host) { return hosts.count(host) > 0; });
        for (Component* c : components) {
            // A component that never had Awake gets no OnDestroy.
            if (!c->_awoken || c->_destroyCalled) continue;
            c->_destroyCalled = true;
            Call(c, [c] { c->OnDestroy(); });
        }
        // Components added during the callbacks go too.
        for (GameObject* o : subtree) {
            // Emptied only after the callbacks, so handles to these objects still work inside
            // OnDisable and OnDestroy.
            for (const auto& c : o->_components) c->_life->object = nullptr;
            o->_life->object = nullptr;
        }
        std::unique_ptr<GameObject> owned = DetachFromOwner(go);
        // Owning the top object is enough: its components and children go with it.
        if (owned && deferFree) graveyard.push_back(std::move(owned));
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c) return;
    c->_destroying = true;
    c->_markedForDestroy = true;
    if (c->_enabledCalled) {
        c->_enabledCalled = false;
        Call(c, [c] { c->OnDisable(); });
    }
    StopRoutinesOf([c](Component* host) { return host == c; });
    if (c->_awoken && !c->_destroyCalled) {
        c->_destroyCalled = true;
        Call(c, [c] { c->OnDestroy(); });
    }
    c->_life->object = nullptr;
    GameObject* go = c->_gameObject;
    if (!go) return;
    // Looked up only now, since the callbacks may have added components and moved the vector's
    // contents.
    auto it = std::find_if(go->_components.begin(), go->_components.end(), [c](const auto& p) { return p.get() == c; });
    if (it == go->_components.end()) return;
    HierarchyChanged();
    std::unique_ptr<Component> owned = std::move(*it);
    go->_components.erase(it);
    if (deferFree) graveyard.push_back(std::move(owned));
}

// Repeats until nothing is queued, because OnDestroy may mark further objects. If a parent and its
// child are both marked and the parent comes first, destroying it empties the child's handle and
// the child's entry is skipped.
void PlayerState::ProcessPendingDestroys() {
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (const auto& h : batch) {
            if (Object* o = h.Get()) DestroyNow(o);
        }
    }
}

void PlayerState::FreeGraveyard() {
    while (!graveyard.empty()) {
        // Moved out first: a destructor that puts more into the graveyard then adds to an empty
        // list, not to the one being cleared, and the loop picks it up.
        auto dead = std::move(graveyard);
        graveyard.clear();
        dead.clear();
    }
}

// The frame

void PlayerState::BeginFrameInput() {
    keysDown.clear();
    keysUp.clear();
    buttonsDown = {};
    buttonsUp = {};
    framePointerEvents.clear();
    frameText.clear();
    frameTyping.clear();
    // Taken as a batch, so input queued later waits for the next frame.
    auto queued = std::move(queuedInput);
    queuedInput.clear();
    for (const auto& e : queued) {
        if (e.isText) {
            frameText += e.text;
            frameTyping.push_back({KeyCode::None, e.text});
            continue;
        }
        if (e.isKey) {
            if (e.down) {
                // Recorded for every down event, so a repeat of a held key counts as typing; the
                // set below lets only the first one count as a press.
                frameTyping.push_back({e.key, {}});
                if (keysHeld.insert(e.key).second) {
                    keysDown.insert(e.key);
                    if (e.key == KeyCode::Escape) backKeyDownFrame = frameCount;
                }
            } else if (keysHeld.erase(e.key) > 0) {
                keysUp.insert(e.key);
            }
            continue;
        }
        framePointerEvents.push_back(e.pointer);
        mousePosition = e.pointer.position;
        const int b = e.pointer.button;
        // An event without a known button still moves the pointer and stays in the frame's events;
        // only the button state is left alone.
        if (b < 0 || b >= static_cast<int>(buttonsHeld.size())) continue;
        const auto i = static_cast<std::size_t>(b);
        if (e.pointer.kind == PointerEventKind::Down && !buttonsHeld[i]) {
            buttonsHeld[i] = true;
            buttonsDown[i] = true;
        } else if (e.pointer.kind == PointerEventKind::Up && buttonsHeld[i]) {
            buttonsHeld[i] = false;
            buttonsUp[i] = true;
        }
    }
}

// A builder that throws is logged and the scene keeps what it had made by then; the callers go on
// to announce it as loaded.
void PlayerState::BuildActiveScene(SceneManager::Builder builder) {
    // The builder is a copy: it may register scenes, which replaces or moves the registered one while it runs.
    if (!builder) return;
    try {
        builder(activeScene);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// Destroys the old scene's objects, tells the unload listeners, builds the new scene and then
// tells the load listeners. While the unload listeners run, activeScene is still the old scene.
void PlayerState::LoadSceneNow(int index) {
    const Scene old = activeScene;
    // Handles, because each DestroyNow changes `roots` and its callbacks may destroy other roots
    // on the list.
    std::vector<WeakHandle<GameObject>> doomed;
    // Single-scene loading: everything not kept goes, also objects made after the last load by a listener.
    for (const auto& r : roots) {
        if (r->_scene != KeptSceneHandle) doomed.emplace_back(r.get());
    }
    for (const auto& h : doomed) {
        if (GameObject* o = h.Get()) DestroyNow(o);
    }
    sceneUnloaded.Invoke(old);
    const auto& entry = scenes.at(static_cast<std::size_t>(index));
    activeScene = Scene{entry.name, index, nextSceneHandle++};
    BuildActiveScene(entry.builder);
    sceneLoaded.Invoke(activeScene, LoadSceneMode::Single);
}

// Runs one frame; after shutdown it does nothing. While inFrame is set, destroyed objects keep
// their memory, so pointers held by the passes stay usable until the end.
void PlayerState::Step() {
    if (shutDown) return;
    inFrame = true;
    const auto now = clock->Monotonic() - origin;
    // A clock that steps back gives a delta of 0, not a negative one. With 0.02 s since the last
    // frame and a timeScale of 0.5, unscaledDeltaTime is 0.02 and deltaTime 0.01.
    const double delta = std::max(0.0, std::chrono::duration<double>(now - lastFrameStart).count());
    lastFrameStart = now;
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(delta);
    deltaTime = static_cast<float>(delta * timeScale);
    unscaledTime += delta;
    scaledTime += delta * timeScale;

    BeginFrameInput();
    if (sizeChangePending) {
        // Cleared before the callbacks, so a size change they cause is announced in the next
        // frame.
        sizeChangePending = false;
        Broadcast([](Component* c) { c->OnRectTransformDimensionsChange(); });
        sizeChanged.Invoke();
    }
    if (const ScreenOrientation now = EffectiveOrientation(); now != announcedOrientation) {
        announcedOrientation = now;
        orientationChanged.Invoke(now);
    }
    if (pendingLoad) {
        const int index = *pendingLoad;
        // Emptied before loading, so a load requested by the new scene's builder or a listener is
        // kept for the next frame.
        pendingLoad.reset();
        LoadSceneNow(index);
    }

    // Each pass walks the components listed when it begins: one added during a pass waits for the next pass that
    // lists it, and one woken during the frame starts in the next frame's start pass.
    ComponentPass(
        false, [](Component* c) { return !c->_started && c->_awoken && !c->_markedForDestroy; },
        [](Component* c) {
            // Set before the call, so a Start that throws is not run again.
            c->_started = true;
            c->Start();
        });
    // A component woken during Update has not started, so it gets neither Update nor LateUpdate in
    // this frame. One marked by Destroy in Update is skipped in LateUpdate, though its OnDestroy
    // comes only at the end of the frame.
    const auto updating = [](Component* c) { return c->_started && !c->_markedForDestroy; };
    ComponentPass(false, updating, [](Component* c) { c->Update(); });
    RunSystems(FramePhase::AfterUpdate);
    RoutinePass(false);
    ComponentPass(false, updating, [](Component* c) { c->LateUpdate(); });
    RunSystems(FramePhase::BeforeRender);
    RunSystems(FramePhase::Render);
    RoutinePass(true);
    ProcessPendingDestroys();
    inFrame = false;
    // A Step called from inside a callback leaves the freeing to the outermost caller, whose
    // object may be in the graveyard.
    if (callbackDepth == 0) FreeGraveyard();
    ++framesRun;
}

// The flag is set first, so a hook that calls Boot again does nothing. The raised callbackDepth
// keeps objects destroyed by hooks, builder or listeners in memory until the end.
void PlayerState::Boot() {
    if (booted) return;
    booted = true;
    ++callbackDepth;
    loadHooks[static_cast<std::size_t>(LoadPhase::BeforeSplashScreen)].Invoke();
    if (!scenes.empty()) {
        // Objects made by the hooks from here on belong to the first scene.
        activeScene.name = scenes.front().name;
        activeScene.buildIndex = 0;
    }
    loadHooks[static_cast<std::size_t>(LoadPhase::BeforeSceneLoad)].Invoke();
    if (!scenes.empty()) {
        BuildActiveScene(scenes.front().builder);
        sceneLoaded.Invoke(activeScene, LoadSceneMode::Single);
    }
    loadHooks[static_cast<std::size_t>(LoadPhase::AfterSceneLoad)].Invoke();
    // Sent directly, since SetPaused and SetFocused drop a value equal to the stored one.
    Broadcast([](Component* c) { c->OnApplicationPause(false); });
    pauseChanged.Invoke(false);
    Broadcast([](Component* c) { c->OnApplicationFocus(true); });
    focusChanged.Invoke(true);
    --callbackDepth;
    FreeGraveyard();
}

// The quit messages go out while the world is whole; the teardown follows.
void PlayerState::Shutdown() {
    if (shutDown) return;
    quitRequested = true;
    // Nothing is freed while the quit listeners run and the teardown walks the objects.
    ++callbackDepth;
    Broadcast([](Component* c) { c->OnApplicationQuit(); });
    quitting.Invoke();
    // From here on Step, SetPaused and SetFocused do nothing, even when called from an OnDestroy.
    shutDown = true;
    std::vector<WeakHandle<GameObject>> all;
    for (const auto& r : roots) all.emplace_back(r.get());
    for (const auto& h : all) {
        if (GameObject* o = h.Get()) DestroyNow(o);
    }
    ProcessPendingDestroys();
    // A copy, so the walk does not depend on what EndRoutine does to the list.
    auto left = routines;
    for (const auto& r : left) EndRoutine(r);
    --callbackDepth;
    // Saved after the teardown, so values set in OnApplicationQuit or OnDestroy reach the file.
    prefs->Save();
    FreeGraveyard();
    HierarchyChanged();
    // Roots made during the teardown are not in `all`; they are released here without passing
    // through DestroyNow.
    roots.clear();
}

// Player

Player::Player(PlayerOptions options) : _state(std::make_unique<PlayerState>(std::move(options))) {
    _state->owner = this;
    Players().push_back(this);
    OpenDataFolder();
}

// The player stays current through shutdown and the release of its extensions, so their code can
// still reach it. Exceptions are logged, because one leaving a destructor would end the program.
Player::~Player() {
    try {
        Shutdown();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    auto& ext = _state->extensions;
    while (!ext.empty()) {
        // Taken off the list before it is destroyed, so a lookup from its destructor does not find
        // the dying instance.
        auto last = std::move(ext.back().second);
        ext.pop_back();
        try {
            last.reset();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    auto& players = Players();
    // Removed by value, not from the back, so players may be destroyed in any order.
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
}

Player* Player::Current() {
    auto& players = Players();
    return players.empty() ? nullptr : players.back();
}

Player& Player::Require() {
    Player* p = Current();
    if (!p) throw InvalidOperationException("No engine player is running.");
    return *p;
}

void Player::Boot() { _state->Boot(); }
bool Player::Booted() const { return _state->booted; }
void Player::Step() { _state->Step(); }
void Player::Shutdown() { _state->Shutdown(); }
bool Player::IsShutDown() const { return _state->shutDown; }
const PlayerOptions& Player::Options() const { return _state->options; }
TimeSource& Player::Clock() { return *_state->clock; }
PrefsStore& Player::Prefs() { return *_state->prefs; }
std::int64_t Player::FramesRun() const { return _state->framesRun; }

// Sleeps until planned times, not for a fixed span, so the length of a frame's work does not add
// up as drift. At 60 frames a second `next` moves on by 16,666,666 ns. A frame rate of 0 or less
// counts as 1.
std::int64_t Player::Run(std::int64_t maxFrames, const std::function<void()>& beforeFrame,
                         const std::function<void()>& afterFrame) {
    using Steady = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto next = Steady::now();
    while (!_state->quitRequested && !_state->shutDown && (maxFrames <= 0 || frames < maxFrames)) {
        if (beforeFrame) beforeFrame();
        // beforeFrame may have requested the quit; no further frame runs then.
        if (_state->quitRequested) break;
        Step();
        ++frames;
        if (afterFrame) afterFrame();
        const int fps = std::max(1, _state->targetFrameRate);
        next += std::chrono::nanoseconds(1'000'000'000LL / fps);
        const auto now = Steady::now();
        // After a stall the loop starts afresh instead of running frames back to back.
        if (next < now - std::chrono::milliseconds(250)) next = now;
        if (next > now) std::this_thread::sleep_until(next);
    }
    return frames;
}

void PlayerState::RunSystems(FramePhase phase) {
    // A snapshot: systems added or removed by a system take effect from the next frame. The snapshot buffer is
    // taken out while it runs, so a nested pass (none today) would get a fresh one instead of clobbering it.
    std::vector<std::shared_ptr<const std::function<void()>>> due;
    due.swap(systemSnapshot);
    // Left empty but with its capacity, so a usual frame needs no allocation here. Each entry
    // shares the function, so a system that removes itself stays alive until its call returns.
    due.clear();
    for (const auto& e : systems) {
        if (e.phase == phase) due.push_back(e.run);
    }
    ++callbackDepth;
    for (const auto& run : due) {
        try {
            (*run)();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    --callbackDepth;
    // Lets go of the functions before the buffer is kept, so a removed system is not held until
    // the next pass.
    due.clear();
    if (due.capacity() > systemSnapshot.capacity()) due.swap(systemSnapshot);
}

// Keeps the list sorted by phase, then order, by inserting before the first entry that is strictly
// greater. With orders 0, 10, 10 in a phase, a new 10 goes after both and a new 5 before them.
std::uint64_t Player::AddSystem(FramePhase phase, int order, std::function<void()> run) {
    PlayerState& s = *_state;
    const std::uint64_t id = s.nextSystemId++;
    PlayerState::SystemEntry entry{id, phase, order, std::make_shared<const std::function<void()>>(std::move(run))};
    auto at = std::find_if(s.systems.begin(), s.systems.end(), [&](const PlayerState::SystemEntry& e) {
        return std::pair(e.phase, e.order) > std::pair(phase, order);
    });
    s.systems.insert(at, std::move(entry));
    return id;
}

// An unknown id is ignored. The snapshot of a phase already running is not changed by this.
void Player::RemoveSystem(std::uint64_t id) {
    auto& list = _state->systems;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; }), list.end());
}

void* Player::FindExtension(std::type_index type) const {
    for (const auto& [t, p] : _state->extensions) {
        if (t == type) return p.get();
    }
    return nullptr;
}

// Stored only once its constructor has returned. If that constructor asks for another extension,
// the other is stored first and so outlives this one. Does not look for duplicates; Extension does
// that beforehand.
void Player::StoreExtension(std::type_index type, std::shared_ptr<void> instance) {
    _state->extensions.emplace_back(type, std::move(instance));
}

// Components hear the message before the listeners. Objects they destroy are freed here only
// outside a frame and at the outermost call; otherwise the caller further out does it.
void PlayerState::SendApplicationMessage(const std::function<void(Component*)>& message, Notification<bool>& listeners,
                                         bool value) {
    ++callbackDepth;
    Broadcast(message);
    listeners.Invoke(value);
    --callbackDepth;
    if (!inFrame && callbackDepth == 0) FreeGraveyard();
}

void Player::SetPaused(bool paused) {
    PlayerState& s = *_state;
    if (s.paused == paused || s.shutDown) return;
    // Stored before delivery, so a listener that sets the same value again does not start a second
    // round.
    s.paused = paused;
    s.SendApplicationMessage([paused](Component* c) { c->OnApplicationPause(paused); }, s.pauseChanged, paused);
    // Comes after delivery, so what components and listeners store on pausing is saved too.
    if (paused) s.prefs->Save();
}

void Player::SetFocused(bool focused) {
    PlayerState& s = *_state;
    if (s.focused == focused || s.shutDown) return;
    s.focused = focused;
    s.SendApplicationMessage([focused](Component* c) { c->OnApplicationFocus(focused); }, s.focusChanged, focused);
}

}  // namespace Engine
