// The project context as the program makes it at the end of the start-up hold: the bindings of the project
// installers, the 26 global signals reachable from a scene below it, the invocation order of the level signals, the
// held send during start-up, the input and tween set-up, the pool child contexts and the context assets.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/Contexts/RootContextCreator.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Admin/AdminUtility.h"
#include "_Game/Core/AppLifeCycle.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GlobalSignals/GlobalSignals.h"
#include "_Game/Levels/LevelsController.h"
#include "_Game/Economy/Notifications/PermissionStatusReporter.h"
#include "_Game/GameplayContracts/GameplayContracts.h"
#include "_Game/Gameplay/Board/HintLetter.h"
#include "_Game/Gameplay/PieceController/PiecePool.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/HintCoinPriceProvider.h"
#include "_Game/Hint/Data.h"
#include "_Game/DailyQuest/Controller.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "_Game/IAP/IAPController.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/Player/PlayerLevelData.h"
#include "_Game/Player/PreferencesData.h"
#include "_Game/Player/VersionTracking/Data.h"
#include "_Game/Shell/Boot.h"
#include "_Game/_Context/Installers/ContextAssets.h"
#include "_Game/_Context/Installers/ProjectInstaller.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using namespace Kovrin::Quillon::ServiceLocator;
using namespace Lexaline;
namespace Signals = Lexaline::GlobalSignals;

// Boots the game up to the frame that makes the project context, then checks its bindings, its
// signals and the settings it leaves behind. Tests that need senders or followers hang a small
// scene context below the project context and fill it through a lambda installer. Followers write
// their names to this one static journal, so the order of its entries is the order of delivery.
// Extra project installers and pool templates must be registered before the boot, because the
// project context is put together during it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Wraps a lambda as an installer, so that each test can state its bindings in place. The lambda
// runs when the context installs, not when this object is made, so whatever it captures by
// reference must live until then.
class FunctionInstaller : public AssetInstaller {
public:
    explicit FunctionInstaller(std::function<void(Context&)> install) : _install(std::move(install)) {}
    void Install(Context& context) override { _install(context); }

private:
    std::function<void(Context&)> _install;
};

// Follows TEvent at its order while its context lives and writes its name to the journal on each delivery.
template <class TEvent>
class OrderedFollower : public IInitializable, public IDismissible {
public:
    // The parameters must keep this order and these types, as the container passes them from
    // WithArguments(name, order).
    OrderedFollower(std::string name, int order) : _name(std::move(name)), _order(order) {}
    // Following happens here and not in the constructor, so followers with equal order values are
    // ranked by the order in which the context initialises them.
    void Initialize() override {
        ContextExtensions::FollowEvent<TEvent>(this, ENGINE_CALLBACK(this, OrderedFollower, On), _order);
    }
    // Builds the callback again from the same object and method, which is what pairs it with the
    // one followed in Initialize.
    void Dismiss() override { ContextExtensions::UnfollowEvent<TEvent>(this, ENGINE_CALLBACK(this, OrderedFollower, On)); }
    // Takes no event argument, so the same method serves any TEvent.
    void On() { Journal().push_back(_name); }

private:
    std::string _name;
    int _order;
};

// A service of a scene context that sends signals.
class Sender {};

// Builds one instance of any global signal. The branches must be if constexpr: with a plain if,
// T(true) and the two-string constructor would have to compile for every signal type. A new signal
// that can't be made with T{} needs a branch of its own here.
template <class T>
T MakeSignal() {
    if constexpr (std::is_same_v<T, Signals::Communication::TestCommunicationText>) {
        return T("title_key", "subtitle_key");
    } else if constexpr (std::is_same_v<T, Signals::Hint::SetLegacyUserOverride>) {
        return T(true);
    } else {
        return T{};
    }
}

class ProjectContextTest : public ShellTesting::ShellTest {
protected:
    // The journal is static and outlives a test, so each test starts by emptying it.
    ProjectContextTest() { Journal().clear(); }
    ~ProjectContextTest() override {
        // Teardown comes first, while the members and the base fixture still exist, so that what
        // the scene holds can let go of the contexts above it. The pointer is null in tests that
        // made no scene.
        if (_scene) _scene->Teardown();
        // ContextAssets is shared by all tests, so an asset left in it would be installed in the
        // next test's project context as well.
        for (const std::string& name : _assets) Installers::ContextAssets::Remove("ProjectContext", name);
    }

    // Boots as the program does and runs the frame in which the hold ends and the project context is made.
    Context* BootToProjectContext() {
        // The boot has to be registered with the player before driver.Boot() runs it.
        Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
        driver.Step();
        // The context is looked up by its object's name, and null comes back if that object is not
        // there after this one frame. Tests that use the result directly check it with ASSERT_NE
        // first.
        Engine::GameObject* object = Engine::GameObject::Find("ProjectContext");
        return object ? object->GetComponent<Context>() : nullptr;
    }

    // A scene context below the project context, filled by `install` and initialised.
    Context* MakeScene(Context* project, std::function<void(Context&)> install) {
        // The fixture owns the scene and callers only borrow the pointer. A second call in one
        // test would destroy the first scene, so each test makes at most one.
        _scene = std::make_unique<Context>("Scene");
        // The installer has to be in the list before the context is registered and initialised, or
        // the scene would come up empty.
        _scene->AssetInstallers().push_back(std::make_shared<FunctionInstaller>(std::move(install)));
        // Registering under the project context is what lets the scene reach the signals bound
        // there.
        _scene->Register(project);
        _scene->Initialize();
        return _scene.get();
    }

    // Adds an installer to the project context itself rather than to a scene. It only has an
    // effect when called before BootToProjectContext.
    void AddProjectAsset(const std::string& name, std::function<void(Context&)> install) {
        // The name is remembered so that the destructor can remove the asset again.
        _assets.push_back(name);
        // A factory is stored, not an installer: each request makes a new one from a copy of the
        // lambda, so nothing here depends on the caller's variables staying alive.
        Installers::ContextAssets::Add("ProjectContext", name,
                                       [install] { return std::make_shared<FunctionInstaller>(install); });
    }

    // Registers one follower for each pair, in the order given, sends a single TEvent and returns
    // the names in the order they were reached. The position in the list therefore sets the follow
    // order, and the number sets the rank.
    template <class TEvent>
    std::vector<std::string> DeliveryOrder(const std::vector<std::pair<std::string, int>>& followers) {
        Context* project = BootToProjectContext();
        // Capturing followers by reference holds because MakeScene registers and initialises the
        // scene before it returns.
        Context* scene = MakeScene(project, [&followers](Context& c) {
            c.Register<Sender>().ToSelf().FromNew().NonLazy();
            for (const auto& [name, order] : followers) {
                // All followers share one type, so each is registered under its name as an id to
                // keep the keys apart; two equal names would collide. NonLazy is needed because
                // nothing resolves them: left lazy, they would not be built and would not follow.
                c.Register<OrderedFollower<TEvent>>(name).ToSelf(name).FromNew().WithArguments(name, order).NonLazy();
            }
        });
        // The signal is sent on behalf of a service that lives in the scene, so the send starts
        // there and finds the event's registration in the project context above.
        ContextExtensions::SendEvent<TEvent>(scene->Resolve<Sender>(nullptr, std::nullopt, true), TEvent{});
        return Journal();
    }

    std::unique_ptr<Context> _scene;
    std::vector<std::string> _assets;
};

// Sorted by value the list reads -1, 0, 1, 1, 2, 3, 4. "daily quest" was followed second and
// "progressive event" last, so between the two at 1 the daily quest goes first.
TEST_F(ProjectContextTest, LevelSignalsReachTheirFollowersByOrderValueAndEqualValuesInFollowOrder) {
    // Followed in this (shuffled) order; the two at 1 must keep it between them.
    EXPECT_EQ(DeliveryOrder<Signals::Level::LevelCompleted>({{"meta", 3},
                                                             {"daily quest", 1},
                                                             {"timer", -1},
                                                             {"win popup", 4},
                                                             {"analytics", 0},
                                                             {"player level", 2},
                                                             {"progressive event", 1}}),
              (std::vector<std::string>{"timer", "analytics", "daily quest", "progressive event", "player level",
                                        "meta", "win popup"}));
    using Order = Signals::Level::LevelCompletedPriorityOrder;
    // The case above uses plain numbers, so the game's own constants are pinned here.
    // UPDATE_PROGRESSIVE_EVENT and UPDATE_DAILY_QUEST share the value 1, which leaves their
    // relative order to whichever follows first.
    EXPECT_EQ((std::vector<int>{Order::STOP_TIMER, Order::SEND_ANALYTIC_EVENT, Order::UPDATE_PROGRESSIVE_EVENT,
                                Order::UPDATE_DAILY_QUEST, Order::UPDATE_PLAYER_LEVEL_DATA,
                                Order::MARK_HINT_TUTORIAL_COMPLETE, Order::PLAY_LEVEL_COMPLETED_ANIMATION}),
              (std::vector<int>{-1, 0, 1, 1, 2, 3, 4}));
}

TEST_F(ProjectContextTest, ResetReachesTheControllerBeforeTheHintRunnerAndTheTimer) {
    using Order = Signals::Level::ResetButtonClickedPriorityOrder;
    // Followed in the order 1, 2, 0, -1, so neither the follow order nor its reverse would give
    // the expected result by chance.
    EXPECT_EQ(DeliveryOrder<Signals::Level::ResetButtonClicked>({{"timer", Order::GAMEPLAY_TIMER},
                                                                 {"data", Order::DATA},
                                                                 {"hint runner", Order::HINT_LOGIC_RUNNER},
                                                                 {"controller", Order::CONTROLLER}}),
              (std::vector<std::string>{"controller", "hint runner", "timer", "data"}));
    // The delivery check only proves the ranking; this pins the exact values, so that a shift of
    // all four would show as well.
    EXPECT_EQ((std::vector<int>{Order::CONTROLLER, Order::HINT_LOGIC_RUNNER, Order::GAMEPLAY_TIMER, Order::DATA}),
              (std::vector<int>{-1, 0, 1, 2}));
}

// Each global signal, in catalogue order: its full name, and a scene below the project context can follow and send
// it (MetaPlaceUnlocked, which nobody sends in the game, included).
template <class... T>
void CheckEverySignal(Context* scene, Sender* sender, std::vector<std::string>& names,
                      Signals::SignalList<T...>) {
    (
        [&] {
            // The fold over the comma operator runs from left to right, so the names are collected
            // in the order of the signal list.
            names.push_back(Engine::TypeOf<T>().FullName());
            int heard = 0;
            // The handler refers to a local counter, so it has to be unfollowed before this lambda
            // returns.
            auto handler = Engine::Callback<void()>::Lambda([&heard] { ++heard; }, "Heard");
            scene->FollowEvent<T>(handler, nullptr);
            // The event is sent from the scene's service while the handler follows on the scene
            // context, so both ends sit below the context that registered the signal.
            ContextExtensions::SendEvent<T>(sender, MakeSignal<T>());
            scene->UnfollowEvent<T>(handler, nullptr);
            // Exactly one: a count of 0 would mean that the signal did not arrive, and 2 that it
            // was delivered both by the scene and by its parent.
            EXPECT_EQ(heard, 1) << names.back();
        }(),
        ...);
}

TEST_F(ProjectContextTest, TheProjectContextRegistersTheGlobalSignalsForEveryScene) {
    Context* project = BootToProjectContext();
    ASSERT_NE(project, nullptr);
    // The scene registers no signals of its own, so every delivery below depends on the project
    // context's registrations.
    Context* scene = MakeScene(project, [](Context& c) { c.Register<Sender>().ToSelf().FromNew().NonLazy(); });
    std::vector<std::string> names;
    CheckEverySignal(scene, scene->Resolve<Sender>(nullptr, std::nullopt, true), names, Signals::GlobalSignalTypes{});
    const std::string ns = "Lexaline.GlobalSignals.";
    // Names and order are both compared, so a signal that is added, moved or renamed in the
    // catalogue needs the same change here.
    EXPECT_EQ(names, (std::vector<std::string>{
                         ns + "Level.LevelCompleted", ns + "Level.ResetButtonClicked", ns + "Level.ResetInLevelData",
                         ns + "Level.ResetInLevelDataAdmin", ns + "Level.RandomlyFillBoardFromDeckAdmin",
                         ns + "Setting.LanguageChanged", ns + "Communication.TestCommunicationText",
                         ns + "Hint.SetLegacyUserOverride", ns + "Hint.HintUsed", ns + "Economy.DailyGiftAdminReset",
                         ns + "Economy.DailyGiftAdminForceOpen", ns + "Economy.DailyGiftAdminScheduleTestNotification",
                         ns + "Economy.InGameRewardedAdminReset", ns + "HomeSideButtons.RemoveAdsButtonClicked",
                         ns + "VersionTracking.VersionChangedEvent", ns + "Meta.MetaPlaceChanged",
                         ns + "Meta.MetaButtonClicked", ns + "Meta.MetaPlaceUnlocked", ns + "Meta.MetaStorySelected",
                         ns + "Meta.MetaLongPressOpenRequested", ns + "Meta.MetaCurrentPlaceOpenRequested",
                         ns + "MainMenu.HideMainMenuUi", ns + "MainMenu.ShowMainMenuUi",
                         ns + "MainMenu.HintRewardClosed", ns + "MainMenu.RateUsAdminForceOpen",
                         ns + "Animations.ReplayEntryAnimationsAdmin"}));

    // A signal without a follower goes nowhere; one that no context registered is refused.
    ContextExtensions::SendEvent<Signals::Meta::MetaPlaceUnlocked>(scene->Resolve<Sender>(nullptr, std::nullopt, true),
                                                                  Signals::Meta::MetaPlaceUnlocked{});
    // A local type that no installer can know, which guarantees that the lookup finds no
    // registration.
    class Unregistered : public Event {};
    EXPECT_THROW(ContextExtensions::SendEvent<Unregistered>(scene->Resolve<Sender>(nullptr, std::nullopt, true),
                                                            Unregistered{}),
                 EventResolutionException);
}

// Sends VersionChangedEvent from its Initialize, as version tracking does while the project context starts.
class VersionSender : public IInitializable {
public:
    void Initialize() override {
        Signals::VersionTracking::VersionChangedEvent changed;
        changed.PreviousVersion = "1.0";
        changed.NewVersion = "1.2";
        ContextExtensions::SendEvent<Signals::VersionTracking::VersionChangedEvent>(this, changed);
        // Written after SendEvent has returned. If the event were delivered at once, the
        // listener's line would come before this one in the journal.
        Journal().push_back("sent");
    }
};
class VersionListener : public IInitializable {
public:
    void Initialize() override {
        ContextExtensions::FollowEvent<Signals::VersionTracking::VersionChangedEvent>(
            this, ENGINE_CALLBACK(this, VersionListener, On));
    }
    // Takes the event itself, unlike OrderedFollower, so the test also sees that both version
    // strings survive the wait.
    void On(Signals::VersionTracking::VersionChangedEvent& changed) {
        Journal().push_back("heard " + changed.PreviousVersion + " -> " + changed.NewVersion);
    }
};

TEST_F(ProjectContextTest, AVersionChangeSentDuringStartUpArrivesOnceTheContextTreeIsUp) {
    // The listener is registered before the sender so that it is already following when the sender
    // initialises. A late arrival is then due to the hold and not to a late follow.
    AddProjectAsset("VersionProbe", [](Context& c) {
        c.Register<VersionListener>().ToSelf().FromNew().NonLazy();
        c.Register<VersionSender>().ToSelf().FromNew().NonLazy();
    });
    ASSERT_NE(BootToProjectContext(), nullptr);
    // The listener followed before the send, yet hears it only after the whole tree has initialised.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"sent", "heard 1.0 -> 1.2"}));

    // With nobody following (the program's case) the held send simply goes nowhere.
    EXPECT_EQ(LogCount("is broken"), 0);
}

TEST_F(ProjectContextTest, TheProjectInstallersBindEveryServiceUnderItsKeys) {
    Context* project = BootToProjectContext();
    ASSERT_NE(project, nullptr);
    // The argument is a typed null pointer that only carries the type: T is what remains once the
    // pointer and the const are stripped, and the pointer is never followed.
    auto find = [project](const auto* tag, std::optional<std::string> id = std::nullopt) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(tag)>>;
        // With false as the last argument a missing binding comes back as null instead of being
        // treated as an error, which the checks for absent keys below rely on.
        return project->Resolve<T>(nullptr, id, false);
    };
    // Bound under their own types.
    EXPECT_NE(find(static_cast<Admin::AdminUtility*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<Store::IAPController*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<Economy::Notifications::PermissionStatusReporter*>(nullptr)), nullptr);

    // Bound under interfaces only: one object behind all of its interfaces, no key of its own type.
    auto* levels = find(static_cast<Levels::ILevelDataProvider*>(nullptr));
    // Has to hold before the comparisons: two missing bindings would both be null and would
    // compare as equal.
    ASSERT_NE(levels, nullptr);
    // Pointers to different interfaces of one object can hold different addresses. dynamic_cast to
    // void* gives the start of the complete object, so equal results mean one shared instance.
    EXPECT_EQ(dynamic_cast<void*>(levels), dynamic_cast<void*>(find(static_cast<Levels::ILevelDataSetter*>(nullptr))));
    EXPECT_EQ(dynamic_cast<void*>(levels),
              dynamic_cast<void*>(find(static_cast<Levels::ILevelSetDataProvider*>(nullptr))));
    // Asking for the class itself must fail, so that other code can reach the controller only
    // through its interfaces.
    EXPECT_EQ(find(static_cast<Levels::LevelsController*>(nullptr)), nullptr);
    auto* hints = find(static_cast<GameplayContracts::Hint::IHintData*>(nullptr));
    ASSERT_NE(hints, nullptr);
    // The gameplay and the hint pieces have to see the same hint data; two instances would let
    // their states drift apart.
    EXPECT_EQ(dynamic_cast<void*>(hints), dynamic_cast<void*>(find(static_cast<Gameplay::Hint::IHintPieceData*>(nullptr))));
    EXPECT_EQ(find(static_cast<Gameplay::Hint::Data*>(nullptr)), nullptr);
    auto* progressive = find(static_cast<ProgressiveEvent::IProgressiveEventData*>(nullptr));
    ASSERT_NE(progressive, nullptr);
    // The reward applier must act on the same object that the data interface reads, or applied
    // rewards would not show there.
    EXPECT_EQ(dynamic_cast<void*>(progressive),
              dynamic_cast<void*>(find(static_cast<ProgressiveEvent::IProgressiveEventRewardApplier*>(nullptr))));
    EXPECT_NE(find(static_cast<Player::IPlayerLevelDataProvider*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<Player::IPlayerLevelDataSetter*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<MetaContracts::IMetaPlaceProvider*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<Player::IPreferencesDataProvider*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<Player::IPreferencesDataSetter*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<VersionTracking::IVersionTrackingProvider*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<GameplayContracts::IGameplayInputLock*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<GameplayContracts::Coin::ICoinData*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<GameplayContracts::Economy::IHintCoinPriceProvider*>(nullptr)), nullptr);
    EXPECT_NE(find(static_cast<DailyQuest::IDailyQuestData*>(nullptr)), nullptr);
    // No pool context without the pool templates.
    EXPECT_EQ(find(static_cast<Gameplay::PieceController::PiecePool*>(nullptr)), nullptr);
    // The pool contexts are the children that the project context would have, so without their
    // templates the list is empty.
    EXPECT_TRUE(project->ChildContexts().empty());
    EXPECT_EQ(LogCount("is broken"), 0);
}

TEST_F(ProjectContextTest, TheComponentInstallerSetsUpInputAndTweensAndMakesThePoolContexts) {
    // Pool templates as the piece and hint-letter features register them.
    auto poolTemplate = [](const char* name, std::function<void(Context&)> install) {
        // The factory runs when the template is instantiated, which is after this helper has
        // returned, so name and install are captured by value.
        Engine::Resources::RegisterTemplate(name, [name, install](Engine::GameObject* parent) {
            Engine::GameObject* object = Engine::GameObject::Create(name, parent);
            // The installer is added as soon as the component exists, so that it is in place
            // before the context gets to install.
            object->AddComponent<Context>(name)->AssetInstallers().push_back(
                std::make_shared<FunctionInstaller>(install));
            return object;
        });
    };
    // Bound without NonLazy, so the pool is built when the project context is first asked for it
    // below.
    poolTemplate("PiecePoolContext",
                 [](Context& c) { c.Register<Gameplay::PieceController::PiecePool>().ToSelf().FromNew(); });
    poolTemplate("HintLetterPoolContext",
                 [](Context& c) { c.Register<Gameplay::Board::HintLetterPool>().ToSelf().FromNew(); });
    // Switched on beforehand, so that finding it off after the boot shows that the start-up
    // changed it.
    Engine::Input::SetMultiTouchEnabled(true);

    Context* project = BootToProjectContext();
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(Engine::Input::MultiTouchEnabled());
    const Engine::TweenSettings tweens = Engine::Tweens::Settings();
    EXPECT_TRUE(tweens.useSafeMode);
    EXPECT_FALSE(tweens.recycleAllByDefault);
    EXPECT_EQ(tweens.logBehaviour, Engine::TweenLogBehaviour::Default);

    // Both pools are exposed to the project context, their contexts kept under its object.
    EXPECT_NE(project->Resolve<Gameplay::PieceController::PiecePool>(nullptr, std::nullopt, false), nullptr);
    EXPECT_NE(project->Resolve<Gameplay::Board::HintLetterPool>(nullptr, std::nullopt, false), nullptr);
    // Two templates were registered, so two children are expected. Without this check the loop
    // below would pass on an empty list.
    ASSERT_EQ(project->ChildContexts().size(), 2u);
    for (Context* pool : project->ChildContexts()) {
        EXPECT_EQ(pool->GetGameObject()->Parent(), project->GetGameObject());
    }
    // Templates are registered globally. Empty ones take these names over, so that the pool
    // factories above don't serve later tests.
    Engine::Resources::RegisterTemplate("PiecePoolContext", Engine::Template::Builder{});
    Engine::Resources::RegisterTemplate("HintLetterPoolContext", Engine::Template::Builder{});
}

TEST_F(ProjectContextTest, OfflineTheStartUpStillReachesTheLaunchSceneAndMakesTheProjectContext) {
    // Set before the boot, so that the start-up is offline from its first frame.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();
    // 90 frames of 1/60 s make 1.5 s of game time, where the online tests need a single frame.
    // Stepping frame by frame lets anything that waits for time or for a next frame run its
    // course.
    driver.Step(90, 1.0 / 60);  // 1.5 s
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, Shell::LaunchSceneName);
    EXPECT_NE(Engine::GameObject::Find("ProjectContext"), nullptr);
    // Finding the object doesn't tell when it was made, so the log is checked for the message
    // about a context created too early.
    EXPECT_EQ(LogCount("ProjectContext was created sooner than expected"), 0);
    EXPECT_EQ(LogCount("is broken"), 0);
}

TEST_F(ProjectContextTest, TheBootstrapObjectCarriesTheGamesPersistentComponents) {
    // A value other than the expected 60, so that the check below shows the boot setting the rate
    // and not a default that happened to match.
    Engine::Time::SetTargetFrameRate(30);
    Shell::RegisterBoot(driver.GetPlayer());
    // No Step follows, so everything below is the work of the boot alone.
    driver.Boot();
    // Before the launch scene's first frame: both components are up on the kept bootstrap object.
    ASSERT_NE(Core::AppLifeCycle::Instance(), nullptr);
    // Both instances are checked with ASSERT_NE, so the test stops here instead of going through a
    // null pointer below.
    ASSERT_NE(Core::RoutineRunner::Instance(), nullptr);
    EXPECT_EQ(Core::AppLifeCycle::Instance()->GetGameObject()->Name(), "BootstrapContext");
    // Objects in this scene survive scene loads, so the components stay up when the launch scene
    // is replaced.
    EXPECT_EQ(Core::AppLifeCycle::Instance()->GetGameObject()->SceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    // The installer component is found on the same object as AppLifeCycle, so a single kept object
    // carries both.
    EXPECT_NE(Core::AppLifeCycle::Instance()->GetGameObject()->GetComponent<Installers::BootComponentInstaller>(),
              nullptr);
}

}  // namespace
