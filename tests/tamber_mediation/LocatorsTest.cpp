/*
 * Checks how the two reflection helpers turn the running platform into a locator type, ask that
 * locator for an interpreter type and create it, with placeholders when no platform locator is
 * registered. Test interpreters and locators are registered when the program starts, under names
 * the helpers do not look for. A test steers the lookup by renaming those locators or by changing
 * the current build information. Both are shared by the whole process, so each change has to be
 * undone before another test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Mediation/Locators.h"

namespace {

using namespace Kovrin::Tamber::Monetization;
using Internal::AmazonInterpreterPlaceholder;
using Internal::BaseAmazonInterpreter;
using Internal::Max::BaseMaxInterpreter;
using Internal::Max::MaxInterpreterPlaceholder;
using Internal::Max::MaxReflectionHelper;

// Stand-ins for a platform's interpreters and the locators that name them.
class PlatformMaxInterpreter : public MaxInterpreterPlaceholder {
public:
    bool IsInterstitialReady(const std::string&) override { return true; }
};
class PlatformAmazonInterpreter : public AmazonInterpreterPlaceholder {
public:
    // The opposite of the placeholder's answer, so a created instance shows by its behaviour which
    // class it is.
    bool IsInitialized() override { return false; }
};
class PlatformMaxLocator : public Internal::Max::BaseAssemblyLocator {
public:
    // A locator hands out type information, not an object; the instance is made later from that
    // type.
    const Engine::TypeInfo& MaxInterpreter() const override { return Engine::TypeOf<PlatformMaxInterpreter>(); }
};
class PlatformAmazonLocator : public Internal::BaseAssemblyLocator {
public:
    const Engine::TypeInfo& AmazonInterpreter() const override {
        return Engine::TypeOf<PlatformAmazonInterpreter>();
    }
};

const Engine::TypeRegistrar<PlatformMaxInterpreter, BaseMaxInterpreter> platformMax{"Test.PlatformMaxInterpreter"};
const Engine::TypeRegistrar<PlatformAmazonInterpreter, BaseAmazonInterpreter> platformAmazon{
    "Test.PlatformAmazonInterpreter"};
// The neutral name keeps this locator out of the helpers' lookup until a test renames it.
const Engine::TypeRegistrar<PlatformMaxLocator, Internal::Max::BaseAssemblyLocator> maxLocator{
    "Test.Unnamed.MaxLocator"};
const Engine::TypeRegistrar<PlatformAmazonLocator, Internal::BaseAssemblyLocator> amazonLocator{
    "Test.Unnamed.AmazonLocator"};

// TypeOf gives a const reference to the shared type record. The cast is needed to rename that very
// record, and the new name holds for the whole process.
void Rename(const Engine::TypeInfo& type, const std::string& name, const std::string& module) {
    Engine::TypeRegistry::Instance().SetName(const_cast<Engine::TypeInfo&>(type), name, module);
}

// Changes the current platform for one scope. The destructor puts the saved copy back even when a
// failed assertion leaves the test early.
class BuildOverride {
public:
    // The copy is taken in the initialiser list, before the body overwrites the current values.
    BuildOverride(Engine::RuntimePlatform platform, bool editor) : _saved(Engine::BuildInfo::Current()) {
        Engine::BuildInfo::Current().platform = platform;
        Engine::BuildInfo::Current().isEditor = editor;
    }
    ~BuildOverride() { Engine::BuildInfo::Current() = _saved; }

private:
    Engine::BuildInfo _saved;
};

TEST(MediationLocatorsTest, EachHelperChoosesItsPlatformWord) {
    struct Case {
        Engine::RuntimePlatform platform;
        bool editor;
        std::string prebid;
        std::string max;
    };
    // The helpers differ only in the editor: the Max helper has a word of its own for it, while
    // the mediation helper goes on with "Placeholder".
    const std::vector<Case> cases = {
        {Engine::RuntimePlatform::Android, false, "Android", "Android"},
        {Engine::RuntimePlatform::IPhonePlayer, false, "IOS", "IOS"},
        {Engine::RuntimePlatform::LinuxPlayer, false, "Placeholder", "Placeholder"},
        {Engine::RuntimePlatform::LinuxPlayer, true, "Placeholder", "Editor"},
    };
    for (const Case& c : cases) {
        BuildOverride build(c.platform, c.editor);
        EXPECT_EQ(MediationModuleReflectionHelper::PlatformWord(), c.prebid) << c.max;
        EXPECT_EQ(MaxReflectionHelper::PlatformWord(), c.max);
    }
}

// Under "Android": the full name wins; without it the short name alone; without both, the placeholders.
TEST(MediationLocatorsTest, AndroidLocatorsResolveByFullNameThenShortNameThenFallBackToPlaceholders) {
    const Engine::TypeInfo& maxType = Engine::TypeOf<PlatformMaxLocator>();
    const Engine::TypeInfo& amazonType = Engine::TypeOf<PlatformAmazonLocator>();
    const std::string maxName = "Kovrin.Tamber.Monetization.Internal.Max.AssemblyLocatorAndroid";
    const std::string amazonName = "Kovrin.Tamber.Monetization.Internal.AssemblyLocatorAndroid";
    struct Case {
        const char* what;
        std::string maxModule;     // empty: not registered under the locator name
        std::string amazonModule;
        bool found;
    };
    // The second row has the right type name in another module, so only the match by short name
    // can find it. In the third row the module fits as well.
    const std::vector<Case> cases = {
        {"both missing", "", "", false},
        {"full name missing", "Tamber.Mediation.Max.Core", "Tamber.Mediation.Core", true},
        {"full name", "Tamber.Mediation.Max.Android", "Tamber.Mediation.Android", true},
    };
    for (const Case& c : cases) {
        // Each row sets both names again, so nothing carries over from the row before. An empty
        // module parks the type under its neutral name.
        Rename(maxType, c.maxModule.empty() ? "Test.Unnamed.MaxLocator" : maxName, c.maxModule);
        Rename(amazonType, c.amazonModule.empty() ? "Test.Unnamed.AmazonLocator" : amazonName, c.amazonModule);

        // The word is passed in directly, so the case does not depend on the platform the tests
        // run on.
        auto max = MaxReflectionHelper::CreateAssemblyLocator("Android");
        const Engine::TypeInfo& maxImpl = max->GetServiceType(Engine::TypeOf<BaseMaxInterpreter>());
        EXPECT_EQ(maxImpl.Name(), c.found ? "PlatformMaxInterpreter" : "MaxInterpreterPlaceholder") << c.what;

        auto amazon = MediationModuleReflectionHelper::CreateAssemblyLocator("Android");
        const Engine::TypeInfo& amazonImpl = amazon->GetServiceType(Engine::TypeOf<BaseAmazonInterpreter>());
        EXPECT_EQ(amazonImpl.Name(), c.found ? "PlatformAmazonInterpreter" : "AmazonInterpreterPlaceholder")
            << c.what;
        // Goes one step beyond the name and creates the object: the platform class answers false,
        // the placeholder true.
        EXPECT_EQ(amazonImpl.CreateAs<BaseAmazonInterpreter>()->IsInitialized(), !c.found) << c.what;
    }
    // Back to the neutral names, so that no other test can resolve these locators.
    Rename(maxType, "Test.Unnamed.MaxLocator", "Lexaline");
    Rename(amazonType, "Test.Unnamed.AmazonLocator", "Lexaline");
}

TEST(MediationLocatorsTest, WithoutPlatformModulesTheProcessHelpersMakeNewPlaceholdersAndSaySo) {
    Engine::LogCapture log;
    auto first = MaxReflectionHelper::GetServiceInstance<BaseMaxInterpreter>();
    auto second = MaxReflectionHelper::GetServiceInstance<BaseMaxInterpreter>();
    auto prebid = MediationModuleReflectionHelper::GetServiceInstance<BaseAmazonInterpreter>();
    ASSERT_TRUE(first && second && prebid);
    // Both objects are still alive, so different addresses prove that each call makes a new
    // instance and none is shared.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(log.AllTexts(), (std::vector<std::string>{"Instance created: MaxInterpreterPlaceholder",
                                                        "Instance created: MaxInterpreterPlaceholder",
                                                        "Instance created: AmazonInterpreterPlaceholder"}));
    // Each helper serves only its own interfaces. Asking the Max helper for the Amazon one throws
    // instead of returning a placeholder.
    EXPECT_THROW(MaxReflectionHelper::GetServiceType(Engine::TypeOf<BaseAmazonInterpreter>()),
                 Engine::KeyNotFoundException);
}

TEST(MediationLocatorsTest, PlaceholdersAreInitialisedNeverReadyAndNeverCallBack) {
    MaxInterpreterPlaceholder max;
    EXPECT_TRUE(max.IsInitialized());
    EXPECT_FALSE(max.IsInterstitialReady("unit"));
    EXPECT_FALSE(max.IsRewardedAdReady("unit"));
    EXPECT_EQ(max.GetAdValue("unit", "revenue"), "");

    AmazonInterpreterPlaceholder amazon;
    EXPECT_TRUE(amazon.IsInitialized());
    int calls = 0;
    auto callback = [&calls](const std::string&, const std::string&, const std::any&) { ++calls; };
    amazon.RequestBanner("unit", "slot", callback, true, Kovrin::Tamber::GameData::Mediations::Max);
    amazon.RequestVideoAd("unit", "slot", callback, Kovrin::Tamber::GameData::Mediations::Max);
    // Requests are dropped without an answer although the placeholder calls itself initialised, so
    // a caller that waits for the callback gets none, not even a failure.
    EXPECT_EQ(calls, 0);
}

}  // namespace
