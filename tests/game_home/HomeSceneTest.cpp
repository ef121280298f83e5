// The home scene's composition: the feature contexts in their fixed order (the second-level prompt only up to
// progress 3), the home music before any feature initialises, signals sent while the tree initialises arriving once
// it is up, and the stand-ins the home screen binds for features not built yet.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Runtime/Resources.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyQuestOpener.h"
#include "_Game/GameplayContracts/EconomyContracts/IInGameRewardedOpener.h"
#include "_Game/MainMenu/MainMenuScene.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace HomeTesting;
using namespace Lexaline;
using MainMenu::Installers::FunctionInstaller;
using MainMenu::Installers::HomeRow;
using MainMenu::Installers::MainMenuComponentInstaller;
namespace SL = Kovrin::Quillon::ServiceLocator;

// A function-local static, so the probes, which the contexts construct on their own, can all write
// to it without being handed a reference. It outlives a single test, so the fixture's constructor
// empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Gives false while the source object does not exist yet, so a probe may ask at any moment of the
// initialisation.
bool HomeMusicPlaying() {
    Engine::GameObject* source = Engine::GameObject::Find("HomeMusicSource");
    return source && source->GetComponent<Engine::AudioSource>()->IsPlaying();
}

// A feature row's service: notes its row (and, for row 1, whether the home music already plays) when it
// initialises; row 6 hides the home interface at once, as the first-run language selector does; row 1 notes the
// hide when it arrives.
class RowProbe : public SL::IInitializable {
public:
    explicit RowProbe(int row) : _row(row) {}
    void Initialize() override {
        Journal().push_back("row " + std::to_string(_row));
        if (_row == 1) {
            Journal().push_back(HomeMusicPlaying() ? "music on" : "music off");
            // Followed here because row 1 initialises before row 6 sends; a follow made in a row
            // after the sixth would not show whether the signal was held back or merely missed.
            _follow = SL::ScopedFollow::Event<GlobalSignals::MainMenu::HideMainMenuUi>(
                this, ENGINE_CALLBACK(this, RowProbe, OnHide), 0);
        }
        // Sent in the middle of the initialisation, with rows 7 to 20 still to come, so the place
        // of "hide heard" in the journal tells when the signal was delivered.
        if (_row == 6) {
            GlobalSignals::MainMenu::HideMainMenuUi hide;
            SL::ContextExtensions::SendEvent<GlobalSignals::MainMenu::HideMainMenuUi>(this, hide);
        }
    }
    void OnHide() { Journal().push_back("hide heard"); }

private:
    int _row;
    SL::ScopedFollow _follow;
};

class HomeSceneTest : public HomeTest {
protected:
    HomeSceneTest() { Journal().clear(); }
    // The probe scene is built by hand rather than loaded, so it is destroyed here, before the
    // base fixtures tear down. Tests that never build it leave the pointer null.
    ~HomeSceneTest() override {
        if (_scene) Engine::Object::DestroyImmediate(_scene);
    }

    // A home scene context whose twenty rows are probes, under the project context.
    void BuildProbeScene() {
        MainMenu::Installers::ContextTemplates rows;
        // Rows are numbered from 1, as the cast to HomeRow expects, so the loop includes
        // HomeRowCount itself.
        for (int number = 1; number <= MainMenu::Installers::HomeRowCount; ++number) {
            const std::string name = "Row" + std::to_string(number);
            // Name and number are captured by value: the template is instantiated only after this
            // loop has ended.
            MainMenuComponentInstaller::Row(rows, static_cast<HomeRow>(number)).contextTemplate =
                Engine::MakeTemplate(name, [name, number](Engine::GameObject* parent) {
                    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
                    auto* context = object->AddComponent<SL::Context>(name);
                    context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>([number](SL::Context& c) {
                        // Nothing resolves a probe, so NonLazy is what gets it created and
                        // initialised; the argument becomes its row number.
                        c.Register<RowProbe>().ToSelf().FromNew().WithArguments(number).NonLazy();
                    }));
                    return object;
                });
        }
        _scene = Engine::GameObject::Create("ProbeHome");
        auto* context = _scene->AddComponent<SL::Context>("ProbeHome");
        // The installers are the home scene's own and only the row templates are replaced, so the
        // order and the music under test come from the real composition.
        context->AddInstaller<MainMenu::Installers::MainMenuInstaller>();
        context->ComponentInstallers().emplace_back(_scene->AddComponent<MainMenuComponentInstaller>(rows));
        // Needs BootToProject first, since Child finds the project context by name; the link has
        // to stand before Initialize runs.
        context->Register(Child("ProjectContext"));
        context->Initialize();
    }

    Engine::GameObject* _scene = nullptr;
};

TEST_F(HomeSceneTest, TheFeatureContextsStandInTableOrderAndTheSecondLevelPromptOnlyUpToProgressThree) {
    // The prompt's context comes last, so the nineteen-context cases can be checked as a prefix of
    // the same list.
    const std::vector<std::string> order{
        "UIContext",          "BackgroundContext",   "StartLevelButtonContext",      "NewLevelsAreComingContext",
        "SettingsContext",    "LanguageSelectorContext", "WelcomeContext",           "CommunicationContext",
        "HintRewardContext",  "RemoveAdsContext",    "RateUsContext",                "HomeSideButtonsContext",
        "MetaPopupContext",   "MetaExploreContext",  "ProgressiveEventPopupContext", "ProgressiveEventBarContext",
        "CoinOfferContext",   "DailyGiftContext",    "DailyQuestContext",            "PlayLevel2ScreenContext"};
    struct Case {
        int progress;
        std::size_t contexts;
    };
    BootToProject();
    // Progress 3 and 4 lie on either side of the prompt's limit. Keep the cases ascending, because
    // the SDK only ever raises the progress.
    for (const Case& c : {Case{0, 20}, Case{3, 20}, Case{4, 19}, Case{9, 19}}) {
        Kovrin::Tamber::Core::UserData::SetProgress(c.progress);
        LoadHome();
        // An assertion rather than an expectation, because the loop below indexes the children up
        // to this count.
        ASSERT_EQ(Scene()->ChildContexts().size(), c.contexts) << "progress " << c.progress;
        for (std::size_t i = 0; i < c.contexts; ++i) {
            EXPECT_EQ(Scene()->ChildContexts()[i]->GetGameObject()->Name(), order[i]) << "progress " << c.progress;
        }
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "MainMenu");
    }
    EXPECT_TRUE(HomeMusicPlaying());
}

TEST_F(HomeSceneTest, MusicFirstThenTheRowsInOrderAndSignalsOfTheInitialisationAfterTheTreeIsUp) {
    BootToProject();
    BuildProbeScene();
    std::vector<std::string> expected;
    // Builds 22 entries: "row 1", "music on", "row 2" and so on to "row 20", then "hide heard". No
    // frame is stepped before the comparison, so the held signal must arrive before Initialize
    // returns.
    for (int row = 1; row <= 20; ++row) {
        expected.push_back("row " + std::to_string(row));
        if (row == 1) expected.push_back("music on");
    }
    expected.push_back("hide heard");
    EXPECT_EQ(Journal(), expected);
}

TEST_F(HomeSceneTest, TheStandInsAnswerAsTheirFeaturesWouldWhenNothingIsDue) {
    BootToHome();
    auto* dailyQuest = Scene()->Resolve<GameplayContracts::Economy::IDailyQuestOpener>(nullptr, std::nullopt, true);
    EXPECT_FALSE(dailyQuest->IsAvailable());
    EXPECT_FALSE(dailyQuest->HasClaimableReward());
    auto* rewarded = Scene()->Resolve<GameplayContracts::Economy::IInGameRewardedOpener>(nullptr, std::nullopt, true);
    rewarded->OpenPopup();  // does nothing
    EXPECT_NE(Scene()->Resolve<ProgressiveEvent::IProgressiveEventPopupOpener>(nullptr, std::nullopt, true), nullptr);

    // The event bar clears the start-button block at every entry and never sets it.
    Core::MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    Core::SceneController::LoadMainMenu();
    // Set again after the load call, so the false expected below can only come from the two frames
    // that follow, not from a reset during the load itself.
    Core::MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    driver.Step(2);
    EXPECT_FALSE(Core::MainMenuAnimationGate::IsStartButtonBlocked());
}

}  // namespace
