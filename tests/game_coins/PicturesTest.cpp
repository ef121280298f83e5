// The picture of the coin offer over the home screen for the documentation, drawn by the frame renderer. Runs only
// when LEXALINE_COINS_PICTURES names a folder to write it to.

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Tamber/Tools/Localization.h"
#include "tests/game_coins/CoinsFixture.h"
#include "tests/support/GoldenLook.h"

namespace {

using namespace CoinsTesting;

// Opens the coin shop from the home screen, lets it settle and writes the frame as a PNG to `path`.
template <class SceneContext, class Driver>
void OpenTheShopAndWrite(SceneContext* scene, Driver& driver, const std::string& path) {
    scene->template Resolve<Lexaline::GameplayContracts::Economy::ICoinOfferOpener>(nullptr, std::nullopt, true)
        ->OpenCoinOffer(Lexaline::GameplayContracts::Economy::CoinOfferContext::MainMenu, {});
    driver.Step(90, 1.0 / 60.0);
    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    renderer.RenderNow();
    const Engine::Render::Surface& frame = renderer.Frame();
    std::string error;
    EXPECT_TRUE(Engine::WritePng(path, frame.width, frame.height, frame.rgba.data(), error)) << error;
}

TEST_F(CoinsTest, PictureOfTheCoinOfferOverTheHomeScreen) {
    const char* folder = std::getenv("LEXALINE_COINS_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_COINS_PICTURES to a folder";
    // The game has no text tables yet, so the picture shows texts of its own.
    Kovrin::Tamber::Tools::Localization::Tables tables;
    auto& english = tables[Kovrin::Tamber::Tools::Language::English];
    english["lexaline_coin_offer_title"] = "Coin shop";
    english["lexaline_coin_offer_subtitle"] = "More coins for more hints";
    english["lexaline_coin_offer_no_ads"] = "Remove ads";
    Kovrin::Tamber::Tools::Localization::SetTables(tables);
    Start();
    OpenTheShopAndWrite(Scene(), driver, std::string(folder) + "/coin-offer-window.png");
    Kovrin::Tamber::Tools::Localization::SetTables(std::nullopt);
}

// The coin shop opened from the home screen on a 540 x 1170 screen, in the game's own texts, for the review of its
// look.
class CoinShopPictureTest : public CoinsTest {
protected:
    CoinShopPictureTest() : CoinsTest(GoldenLook::Screen()) {}
};

TEST_F(CoinShopPictureTest, PictureOfTheCoinShopOnA540By1170Screen) {
    const char* folder = std::getenv("LEXALINE_COINS_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_COINS_PICTURES to a folder";
    Start();
    OpenTheShopAndWrite(Scene(), driver, std::string(folder) + "/coin-shop-540x1170.png");
}

}  // namespace
