// The pictures of the explore screen and the place popup for the documentation, drawn by the frame renderer (the
// picture the window shows): the story grid, the unlock card halfway through its flip, and the claim offered after
// it. Runs only when LEXALINE_METAPOPUP_PICTURES names a folder to write them to (under a virtual display:
// xvfb-run -a).

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaPopup/PopupView.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace {

class MetaPopupPicturesTest : public HomeTesting::HomeTest {
protected:
    void Write(const std::string& folder, const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(folder + "/" + name, frame.width, frame.height, frame.rgba.data(), error)) << error;
    }
    static Lexaline::MetaContracts::IMetaPlaceProvider* Places() {
        return Child("ProjectContext")->Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true);
    }
    static void SetLevel(int level) {
        Child("ProjectContext")
            ->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
            ->SetCurrentLevelIndex(level);
    }
};

TEST_F(MetaPopupPicturesTest, PicturesOfTheExploreGridAndTheUnlockFlip) {
    const char* folder = std::getenv("LEXALINE_METAPOPUP_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_METAPOPUP_PICTURES to a folder";
    BootToProject();
    Kovrin::Tamber::Core::UserData::SetProgress(2);
    Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
    // Level 54 reached: the forest's second place (54) has just been unlocked, its first one is the theme.
    SetLevel(54);
    Places()->RefreshPlace();
    SetLevel(55);
    Places()->AdminSetPendingUnlock(6);
    LoadHome(2);
    driver.Step(178);  // 3 s after the popup opened: the card is half-way to edge-on
    ASSERT_NE(Engine::GameObject::Find("MetaPopupView"), nullptr);
    Write(folder, "meta-popup-unlock-flip-window.png");
    driver.Step(60 * 2);
    Write(folder, "meta-popup-claim-window.png");
    Engine::GameObject::Find("MetaPopupView")->GetComponent<Lexaline::Meta::Popup::View>()->HandleSelectClicked();
    driver.Step(24);  // 0.4 s: the card grows in the select transition's layer
    Write(folder, "meta-popup-select-window.png");
    driver.Step(60 * 4);

    Send(Lexaline::GlobalSignals::Meta::MetaButtonClicked{});
    driver.Step(60);
    ASSERT_TRUE(Lexaline::Core::OpenedPopups::IsPopupOpened(Lexaline::Core::PopupNames::MetaExplore));
    Write(folder, "meta-explore-window.png");
}

}  // namespace
