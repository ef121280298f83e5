// Which contexts list which shipped asset, and that every context is given the player's one loaded instance.

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "_Game/AnimationConstants/AnimationAssets.h"
#include "_Game/_Context/Installers/ContextAssets.h"
#include "tests/game_animation/AnimationTestSupport.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace AnimationTest;
using Kovrin::Quillon::ServiceLocator::AssetInstaller;
using Lexaline::Installers::ContextAssets;

// Compares whole names, case included. It looks only at the name list of a context, so no asset is
// created or loaded here.
bool Lists(const char* contextName, const std::string& className) {
    const std::vector<std::string> names = ContextAssets::Names(contextName);
    return std::find(names.begin(), names.end(), className) != names.end();
}

TEST(AnimationContextsTest, AssetsOfSeveralScenesAreListedAboveThem) {
    for (const char* shared : {"CoinBalanceAnimationConstants", "CoinOfferAnimationConstants",
                               "ProgressiveEventBarAnimationConstants", "SettingsAnimationConstants"}) {
        EXPECT_TRUE(Lists("ProjectContext", shared)) << shared;
        // Either scene listing the asset as well makes the condition true and fails the check.
        EXPECT_FALSE(Lists("MainMenuContext", shared) || Lists("GameplayContext", shared)) << shared << " twice";
    }
    // The launch scene reads its transition before the project context exists: both scenes list it themselves.
    EXPECT_TRUE(Lists("LaunchContext", "LaunchTransitionAnimationConstants"));
    EXPECT_TRUE(Lists("MainMenuContext", "LaunchTransitionAnimationConstants"));
    EXPECT_FALSE(Lists("ProjectContext", "LaunchTransitionAnimationConstants"));

    // The callback receives a type tag instead of an object, so the kind of each class is decided
    // at compile time without an instance.
    AnimationConstantsSet::ForEachClass([](const char* className, auto type, AssetContexts) {
        using T = typename decltype(type)::type;
        int listedBy = 0;
        for (const char* context : {"ProjectContext", "LaunchContext", "MainMenuContext", "GameplayContext"}) {
            listedBy += Lists(context, className) ? 1 : 0;
        }
        // At least one, not exactly one: LaunchTransitionAnimationConstants is counted twice, for
        // the launch and the main menu context.
        if constexpr (std::is_base_of_v<AssetInstaller, T>) {
            EXPECT_GE(listedBy, 1) << className << " is listed by no context";
        } else {
            EXPECT_EQ(listedBy, 0) << className << " is a plain data asset";
        }
    });
}

TEST(AnimationContextsTest, EveryAssemblyGetsThePlayersLoadedInstance) {
    Engine::Testing::TestDriver driver;
    AnimationConstantsSet& shipped = ShippedAssets();
    auto gameplay = ContextAssets::Create("GameplayContext");
    // The same context is assembled a second time to show that a repeat hands out the same
    // objects, not fresh copies.
    auto again = ContextAssets::Create("GameplayContext");
    auto project = ContextAssets::Create("ProjectContext");

    // Compares addresses, not contents: an equal copy of an asset would not count as held.
    auto holds = [](const std::vector<ContextAssets::AssetPtr>& assets, const void* asset) {
        return std::any_of(assets.begin(), assets.end(), [&](const auto& a) { return a.get() == asset; });
    };
    // The pointer is turned into an AssetInstaller pointer before it becomes a void pointer. A
    // void pointer can't be adjusted any more, and in a class with several bases the
    // AssetInstaller part may lie at another address than the object itself.
    const AssetInstaller* win = shipped.LevelWin.get();
    EXPECT_TRUE(holds(gameplay, win));
    EXPECT_TRUE(holds(again, win));
    EXPECT_TRUE(holds(project, static_cast<const AssetInstaller*>(shipped.Settings.get())));
    // 0.5 has an exact float form, so plain equality is enough.
    EXPECT_EQ(shipped.LevelWin->tintAmount, 0.5f) << "the stored asset data is applied";
}

}  // namespace
