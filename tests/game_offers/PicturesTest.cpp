// Pictures of the offers and of the home screen with its four side buttons for the documentation, drawn by the frame
// renderer. Run only when LEXALINE_OFFERS_PICTURES names a folder to write them to.

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyGiftOpener.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyQuestOpener.h"
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtons.h"
#include "_Game/MainMenu/_Context/MainMenuInstallers.h"
#include "tests/game_offers/OffersFixture.h"

namespace {

using namespace OffersTesting;

// Reports an unseen reward, so the gift button is drawn with its badge. The opening methods do
// nothing because the picture needs no popup.
class AvailableGift : public Lexaline::GameplayContracts::Economy::IDailyGiftOpener {
public:
    bool IsAvailable() override { return true; }
    bool HasUnseenReward() override { return true; }
    void TryOpenDailyGift() override {}
    void OpenDailyGift() override {}
    Engine::Notification<>& OnAvailabilityChanged() override { return changed; }
    Engine::Notification<> changed;
};

// Available but with nothing to claim, so the quest button is drawn without a badge, in contrast
// to the gift.
class AvailableQuest : public Lexaline::GameplayContracts::Economy::IDailyQuestOpener {
public:
    bool IsAvailable() const override { return true; }
    bool HasClaimableReward() const override { return false; }
    void OpenDailyQuest() override {}
    Engine::Notification<>& OnAvailabilityChanged() override { return changed; }
    Engine::Notification<> changed;
};

class OfferPicturesTest : public OffersTest {
protected:
    // Draws the current state at once and writes it before anything else is rendered, since frame
    // refers to the renderer's own surface. The caller must have set folder. A failed write is
    // reported but does not stop the remaining pictures.
    void Save(const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(folder + "/" + name, frame.width, frame.height, frame.rgba.data(), error)) << error;
    }
    std::string folder;
};

TEST_F(OfferPicturesTest, PicturesOfTheOffersAndTheSideButtons) {
    const char* target = std::getenv("LEXALINE_OFFERS_PICTURES");
    // An unset and an empty variable both skip the test, before the game is booted.
    if (!target || !*target) GTEST_SKIP() << "set LEXALINE_OFFERS_PICTURES to a folder";
    folder = target;

    // The levels are chosen so that one offer is due at a time. At level 4 remove-ads is listed,
    // while rate-us waits for level 50.
    NoAdsOffer(R"({"continueWithNoAds":[4,7],"continueWithAds":[]})");
    RateUsOffer(50);
    Enter(4);
    Settle();
    Save("home-remove-ads-window.png");

    // Level 5 is not in the remove-ads list, so with the target now at 5 rate-us opens alone.
    RateUsOffer(5);
    Enter(5);
    Settle();
    Save("home-rate-us-window.png");
    Click(RateUsView()->Parts().noButton->GetGameObject());
    Settle();
    Save("home-rate-us-feedback-window.png");

    // The home screen at a real place, with the daily gift and the quests available.
    RateUsOffer(-1);
    // Level 8 is not in the remove-ads list and the target -1 turns rate-us off, so no popup
    // covers the buttons.
    Enter(8);
    Child("ProjectContext")->Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true)->SetPlace(1);
    AvailableGift gift;
    AvailableQuest quest;
    Engine::GameObject* object = Lexaline::MainMenu::HomeSideButtons::HomeSideButtonsContextTemplate("PictureSideButtons")
                                     ->Instantiate(Scene()->GetGameObject());
    auto* context = object->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
    // The fakes are locals bound by address, so they have to outlive the context.
    context->AssetInstallers().push_back(std::make_shared<Lexaline::MainMenu::Installers::FunctionInstaller>(
        [&](Kovrin::Quillon::ServiceLocator::Context& c) {
            c.Register<AvailableGift>().To<Lexaline::GameplayContracts::Economy::IDailyGiftOpener>().FromInstance(&gift);
            c.Register<AvailableQuest>().To<Lexaline::GameplayContracts::Economy::IDailyQuestOpener>().FromInstance(&quest);
        }));
    context->Register(Scene());
    context->Initialize();
    Settle();
    Save("home-side-buttons-window.png");
    // Destroys the row while gift and quest still exist. Left to the fixture's teardown, it would
    // outlive both of them.
    Engine::Object::DestroyImmediate(object);
}

}  // namespace
