// Installing the animation-constants assets: each registers its one instance as its own class and under its narrow
// views, and the views read the stored fields behind them (the renamed fields of the win sequence included).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Quillon/ServiceLocator/Context.h"
#include "tests/game_animation/AnimationTestSupport.h"

namespace {

using namespace AnimationTest;
using Kovrin::Quillon::ServiceLocator::AssetInstaller;
using Kovrin::Quillon::ServiceLocator::Context;
using Kovrin::Quillon::ServiceLocator::IdentityOf;

// A context listing every installed asset of `set`, registered and initialised.
std::unique_ptr<Context> ContextWithAll(AnimationConstantsSet& set) {
    // The context gets copies of the asset pointers while the set keeps its own, so tests can
    // compare what is resolved with the set's members. The set is filled in first, then come
    // Register and Initialize.
    auto context = std::make_unique<Context>("Assets");
    set.ForEach([&](const char*, auto& asset, AssetContexts) {
        using T = typename std::decay_t<decltype(asset)>::element_type;
        // The test must be made at compile time: for a plain data asset the push would not
        // compile, since its pointer does not convert to an installer pointer.
        if constexpr (std::is_base_of_v<AssetInstaller, T>) context->AssetInstallers().push_back(asset);
    });
    context->Register();
    context->Initialize();
    return context;
}

// Fixes the arguments that are the same in all these tests, so a call names only the wanted type.
// Several callers dereference the result at once, so they may ask only for types that the context
// or its parent has registered.
template <class T>
T* Resolve(Context& context) {
    return context.Resolve<T>(&Engine::TypeOf<Context>(), std::nullopt, true);
}

TEST(AnimationInstallTest, EveryInstalledAssetResolvesAsItsOwnClassToItself) {
    AnimationConstantsSet set;
    auto context = ContextWithAll(set);
    // Counts the assets really checked; without it the loop would also pass if no class took the
    // branch below.
    int installers = 0;
    set.ForEach([&](const char* className, auto& asset, AssetContexts) {
        using T = typename std::decay_t<decltype(asset)>::element_type;
        if constexpr (std::is_base_of_v<AssetInstaller, T>) {
            ++installers;
            EXPECT_EQ(Resolve<T>(*context), asset.get()) << className;
        }
    });
    // One fewer than the 38 classes of the set: a single class is a plain data asset and is not
    // installed.
    EXPECT_EQ(installers, 37);
}

TEST(AnimationInstallTest, EveryNarrowViewResolvesToItsAssetInstance) {
    AnimationConstantsSet set;
    auto context = ContextWithAll(set);
    // Void pointers let views of different types share one table.
    struct Case {
        const char* view;
        const void* resolved;
        const void* asset;
    };
    // A view pointer may point at a base part inside the asset, at another address than the asset
    // itself. IdentityOf brings it to a form that can be compared with the set's own pointer; a
    // plain conversion to a void pointer could differ for the same object. Four of the views must
    // lead to the one win asset.
    const std::vector<Case> cases = {
        {"IDeckDisappearAnimation", IdentityOf(Resolve<IDeckDisappearAnimation>(*context)), set.LevelWin.get()},
        {"IBoardCenterAnimation", IdentityOf(Resolve<IBoardCenterAnimation>(*context)), set.LevelWin.get()},
        {"IGameplayUIDisappearAnimation", IdentityOf(Resolve<IGameplayUIDisappearAnimation>(*context)),
         set.LevelWin.get()},
        {"IGameplayLevelEndDisappearAnimation", IdentityOf(Resolve<IGameplayLevelEndDisappearAnimation>(*context)),
         set.LevelWin.get()},
        {"IHintTutorialAnimation", IdentityOf(Resolve<IHintTutorialAnimation>(*context)), set.HintTutorial.get()},
        {"ILevelStartTransitionAnimation", IdentityOf(Resolve<ILevelStartTransitionAnimation>(*context)),
         set.LevelStartTransition.get()},
        {"IStartLevelButtonClickAnimation", IdentityOf(Resolve<IStartLevelButtonClickAnimation>(*context)),
         set.StartLevelButtonClick.get()},
        {"IWelcomeAnimation", IdentityOf(Resolve<IWelcomeAnimation>(*context)), set.Welcome.get()},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.resolved, test.asset) << test.view;
    }
}

TEST(AnimationInstallTest, WinSequenceViewsReadTheRenamedStoredFields) {
    AnimationConstantsSet set;
    LevelWinAnimationConstants& win = *set.LevelWin;
    // Each field gets a value of its own, so a view reading the wrong one of two fields shows up.
    // The literals need their f: SetStored writes only when the value has exactly the field's
    // type, and a double would match no float field and fail the test.
    SetStored(win, "_deckDisappearAppearDelay", 0.11f);
    SetStored(win, "_deckDisappearDuration", 0.22f);
    SetStored(win, "_deckDisappearEase", Ease::InBack);
    SetStored(win, "_boardCenterStartDelay", 0.33f);
    SetStored(win, "_boardCenterDuration", 0.44f);
    SetStored(win, "_boardCenterEase", Ease::OutBack);
    SetStored(win, "_gameplayUiDisappearDelay", 0.55f);
    SetStored(win, "_gameplayLevelEndUiDisappearDuration", 0.66f);
    // The writes went to the set's own object, and the context is given that same object, so the
    // views below must show the new values.
    auto context = ContextWithAll(set);

    const IDeckDisappearAnimation& deck = *Resolve<IDeckDisappearAnimation>(*context);
    const IBoardCenterAnimation& board = *Resolve<IBoardCenterAnimation>(*context);
    EXPECT_EQ(deck.DeckDisappearAnimationStartDelay(), 0.11f);
    EXPECT_EQ(deck.DeckDisappearAnimationDuration(), 0.22f);
    EXPECT_EQ(deck.DeckDisappearAnimationEase(), Ease::InBack);
    EXPECT_EQ(board.BoardCenterAnimationStartDelay(), 0.33f);
    EXPECT_EQ(board.BoardCenterAnimationDuration(), 0.44f);
    EXPECT_EQ(board.BoardCenterAnimationEase(), Ease::OutBack);
    EXPECT_EQ(Resolve<IGameplayUIDisappearAnimation>(*context)->GameplayUiDisappearDelay(), 0.55f);
    EXPECT_EQ(Resolve<IGameplayLevelEndDisappearAnimation>(*context)->GameplayLevelEndUiDisappearDuration(), 0.66f);
}

TEST(AnimationInstallTest, AnAssetListedByTwoContextsAnswersInBothWithTheSameInstance) {
    AnimationConstantsSet set;
    // Declared before the two scene contexts and so destroyed after them, which keeps the parent
    // they were registered with alive for as long as they are.
    auto project = std::make_unique<Context>("Project");
    project->AssetInstallers().push_back(set.Settings);
    // The parent is registered before a scene context is given it.
    project->Register();
    auto scene = std::make_unique<Context>("Scene");
    scene->AssetInstallers().push_back(set.LaunchTransition);
    scene->Register(project.get());
    auto other = std::make_unique<Context>("Other scene");
    // The same pointer goes into a second list, so both scenes hold one object.
    other->AssetInstallers().push_back(set.LaunchTransition);
    other->Register(project.get());
    // Only the project context is initialised; the scene contexts have to answer after Register
    // alone.
    project->Initialize();

    EXPECT_EQ(Resolve<LaunchTransitionAnimationConstants>(*scene), set.LaunchTransition.get());
    EXPECT_EQ(Resolve<LaunchTransitionAnimationConstants>(*other), set.LaunchTransition.get());
    // The scene does not list the settings asset itself, so this answer has to come from its
    // parent.
    EXPECT_EQ(Resolve<SettingsAnimationConstants>(*scene), set.Settings.get());
}

}  // namespace
