/*
 * Fills the project context with its services, signal types and pool contexts, and connects
 * modules through static hooks. The Install methods mostly record bindings; the services
 * themselves are made later, when the context initialises. The hooks therefore have to be in place
 * by the end of Install, because the preferences service calls its two during its own
 * initialisation. Type registrars at namespace scope make the installers known by name before any
 * of this runs.
 */
#include "_Game/_Context/Installers/ProjectInstaller.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/Ads/Ads.h"
#include "_Game/Admin/AdminUtility.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/GameplayContracts/GameplayInputLock.h"
#include "_Game/GlobalSignals/GlobalSignals.h"
#include "_Game/DailyQuest/Controller.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/HintCoinPriceProvider.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/Hint/Data.h"
#include "_Game/IAP/IAPController.h"
#include "_Game/Levels/LanguageLevelsAssetInstaller.h"
#include "_Game/Levels/LevelsController.h"
#include "_Game/Economy/Notifications/PermissionStatusReporter.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/Meta/Data.h"
#include "_Game/Player/PlayerLevelData.h"
#include "_Game/Player/PreferencesData.h"
#include "_Game/Player/VersionTracking/Data.h"
#include "_Game/ProgressiveEvent/Data.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::Installers {

namespace {

// These registrars work through their constructors during static initialisation. The strings are
// lookup keys, independent of the C++ names, so renaming a class does not change them.
const Engine::TypeRegistrar<ProjectInstaller, Installer> projectInstallerType{"Lexaline.Installers.ProjectInstaller"};
const Engine::TypeRegistrar<ProjectDataInstaller, Installer> projectDataInstallerType{
    "Lexaline.Installers.ProjectDataInstaller"};
const Engine::TypeRegistrar<ProjectGlobalSignalsInstaller, Installer> projectGlobalSignalsInstallerType{
    "Lexaline.Installers.ProjectGlobalSignalsInstaller"};
// The component installers sit on game objects, so they are registered under the
// ComponentInstaller base and carry the Component flag.
const Engine::TypeRegistrar<ProjectComponentInstaller, ComponentInstaller> projectComponentInstallerType{
    "Lexaline.Installers.ProjectComponentInstaller", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<BootComponentInstaller, ComponentInstaller> bootComponentInstallerType{
    "Lexaline.Installers.BootComponentInstaller", "Lexaline", Engine::TypeFlags::Component};
// The language-to-level-set map the level catalogue reads.
const ContextAssetRegistrar<Levels::LanguageLevelsAssetInstaller> languageLevelsAsset{"ProjectContext",
                                                                                     "LanguageLevelsAssetInstaller"};

// The unnamed SignalList argument only lets the compiler deduce the event types. The comma fold
// then registers them from left to right, so a type added to the list is picked up without a
// change here, and an empty list registers nothing.
template <class... TEvent>
void RegisterEvents(Context& context, GlobalSignals::SignalList<TEvent...>) {
    (context.RegisterEvent<TEvent>(false), ...);
}

}  // namespace

// The hooks set first are static and their lambdas capture nothing, so they hold no reference to
// this context. Installing again simply overwrites them.
void ProjectInstaller::Install(Context& context) {
    // The preferences service starts the effects and hands itself to the audio player when it initialises.
    Player::PreferencesData::StartEffectManager = [](Player::IPreferencesDataProvider& preferences) {
        Audio::EffectManager::InitializeEffectManager(&preferences);
    };
    Player::PreferencesData::SetAudioPlayerPreferences = [](Player::IAudioPreferences& preferences) {
        // The bootstrap template creates the audio player before the project context starts.
        // Without a player the preferences are not handed over, and nothing here tries again
        // later.
        if (Audio::AudioPlayer* player = Audio::AudioPlayer::Instance()) player->SetAudioPreferences(&preferences);
    };
    // Every rewarded placement of the game goes through the SDK's rewarded-or-interstitial chooser.
    using Kovrin::Tamber::Monetization::Ads;
    // Readiness is asked of the SDK on each call and not stored, so the answer follows the ad's
    // current state.
    Economy::RewardedAdGate::ReadinessHook = [] { return Ads::RewardedInter().IsReady(); };
    Economy::RewardedAdGate::ShowHook = [](const std::string& screenName, const std::string& reason,
                                           Economy::RewardedAdGate::Callback callback) {
        // The callback is copied into the closure because the result may arrive after this hook
        // has returned, when a reference to the parameter would dangle.
        Ads::RewardedInter().Show(Kovrin::Tamber::GameData::ScreenInternal(screenName), reason,
                                  [callback](Kovrin::Tamber::Monetization::RewardedAttemptResult result) {
                                      // The result crosses over as the enum's integer value, so
                                      // whoever reads the callback depends on that numbering. An
                                      // empty callback is allowed.
                                      if (callback) callback(static_cast<int>(result));
                                  });
    };
    // ToSelf makes the concrete class the key, so users ask for IAPController itself. NonLazy has
    // it made even if nobody asks.
    context.Register<Store::IAPController>().ToSelf().FromNew().NonLazy();
    context.Register<Economy::Notifications::PermissionStatusReporter>().ToSelf().FromNew().NonLazy();
    // One registration carries three interface keys. Code asks for the narrowest one it needs;
    // LevelsController itself is not a key here, so asking for the class would not find this
    // binding.
    context.Register<Levels::LevelsController>()
        .To<Levels::ILevelDataProvider>()
        .To<Levels::ILevelDataSetter>()
        .To<Levels::ILevelSetDataProvider>()
        .FromNew()
        .NonLazy();
    // Reading and writing are separate keys to the same service, so a class that takes only the
    // provider shows that it does not change the player's level.
    context.Register<Player::PlayerLevelData>()
        .To<Player::IPlayerLevelDataProvider>()
        .To<Player::IPlayerLevelDataSetter>()
        .FromNew()
        .NonLazy();
    context.Register<Meta::Data>().To<MetaContracts::IMetaPlaceProvider>().FromNew().NonLazy();
    context.Register<Admin::AdminUtility>().ToSelf().FromNew().NonLazy();
    context.Register<Player::PreferencesData>()
        .To<Player::IPreferencesDataProvider>()
        .To<Player::IPreferencesDataSetter>()
        .FromNew()
        .NonLazy();
    context.Register<VersionTracking::Data>().To<VersionTracking::IVersionTrackingProvider>().FromNew().NonLazy();
    context.Register<Gameplay::InputLock::GameplayInputLock>()
        .To<GameplayContracts::IGameplayInputLock>()
        .FromNew()
        .NonLazy();
}

// Installed after ProjectInstaller in the project template, so these services are made after that
// installer's, except where one is resolved earlier as a dependency.
void ProjectDataInstaller::Install(Context& context) {
    context.Register<Gameplay::Hint::Data>()
        .To<GameplayContracts::Hint::IHintData>()
        .To<Gameplay::Hint::IHintPieceData>()
        .FromNew()
        .NonLazy();
    context.Register<Economy::Coin::Data>().To<GameplayContracts::Coin::ICoinData>().FromNew().NonLazy();
    context.Register<Economy::HintCoinPriceProvider>()
        .To<GameplayContracts::Economy::IHintCoinPriceProvider>()
        .FromNew()
        .NonLazy();
    // The event's data and its reward applier are two faces of one service.
    context.Register<ProgressiveEvent::Data>()
        .To<ProgressiveEvent::IProgressiveEventData>()
        .To<ProgressiveEvent::IProgressiveEventRewardApplier>()
        .FromNew()
        .NonLazy();
    context.Register<DailyQuest::Controller>().To<DailyQuest::IDailyQuestData>().FromNew().NonLazy();
}

void ProjectGlobalSignalsInstaller::Install(Context& context) {
    // The temporary GlobalSignalTypes object carries no data; it only selects the type list for
    // RegisterEvents.
    RegisterEvents(context, GlobalSignals::GlobalSignalTypes{});
}

namespace {

// The pools belong to the gameplay feature, which builds on this module, so their keys are found by the names their
// types are registered with. A program without that feature gets the pool contexts with nothing exposed.
constexpr const char* PiecePoolTypeName = "Lexaline.Gameplay.PieceController.PiecePool";
// Both names must match the registered strings exactly. A mismatch raises no error here: the
// lookup finds nothing and the pool stays unexposed.
constexpr const char* HintLetterPoolTypeName = "Lexaline.Gameplay.Board.HintLetterPool";

void RegisterPoolContext(Context& context, const Engine::TemplatePtr& poolTemplate, const char* poolTypeName,
                         Engine::GameObject* parent) {
    if (!poolTemplate) return;
    // The child context is placed below the installer's own object, so it sits in the project
    // context's hierarchy.
    auto& child = context.RegisterContext().FromTemplate(poolTemplate).WithParent(parent);
    if (const Engine::TypeInfo* pool = Engine::TypeRegistry::Instance().FindByName(poolTypeName)) {
        child.Expose(Kovrin::Quillon::ServiceLocator::ServiceType(pool));
    }
}

}  // namespace

// Touch input and the tween engine are set through static calls, so these settings hold for the
// whole program and not just for this context.
void ProjectComponentInstaller::Install(Context& context) {
    Engine::Input::SetMultiTouchEnabled(false);
    Engine::Tweens::Init(Engine::TweenSettings{false, true, Engine::TweenLogBehaviour::Default});
    Engine::Tweens::SetCapacity(TweenerCapacity, SequenceCapacity);
    // The two pools are independent: a missing template or type for one does not affect the other.
    RegisterPoolContext(context, _piecePoolContextTemplate, PiecePoolTypeName, GetGameObject());
    RegisterPoolContext(context, _hintLetterPoolContextTemplate, HintLetterPoolTypeName, GetGameObject());
}

}  // namespace Lexaline::Installers
