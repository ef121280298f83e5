// The FAQ panel on the engine's UI, opened through the help centre with the sample start option: the pages shown
// by taps, a tapped link inside an article block, the transparent panel before the first page, closing, and the
// link markup of the blocks. With LEXALINE_FAQ_PICTURES naming a folder it also writes pictures of the four pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/FaqViews/FaqArticleText.h"
#include "Tamber/FaqViews/FaqPanel.h"
#include "Tamber/FaqViews/FaqPanelView.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Support;
using namespace Kovrin::Tamber::Support::Faq;

// Article blocks carry links as anchors with a number. MarkUpLinks replaces each complete anchor
// by a colour tag and collects the numbers separately, so the position in ids is what ties a label
// to its link.
TEST(LinkMarkupTest, LinksBecomeColouredLabelsWithTheirIdsInOrder) {
    struct Case {
        const char* block;
        std::string shown;
        std::vector<std::string> ids;
    };
    const std::string colour = std::string("<color=") + kLinkColour + ">";
    // Bold markup inside a label passes through unchanged. An anchor without its closing tag is
    // not converted and adds no id, so shown and ids stay in step.
    const std::vector<Case> cases = {
        {"Plain <b>text</b>", "Plain <b>text</b>", {}},
        {"See <a href=0>this (extlink) </a>.", "See " + colour + "this (extlink) </color>.", {"0"}},
        {"<a href=3><b>A</b></a> and <a href=4>B</a>", colour + "<b>A</b></color> and " + colour + "B</color>", {"3", "4"}},
        {"Broken <a href=1>label", "Broken <a href=1>label", {}},  // no closing tag: shown as written
    };
    for (const Case& c : cases) {
        const LinkMarkup markup = MarkUpLinks(c.block);
        EXPECT_EQ(markup.shown, c.shown) << c.block;
        EXPECT_EQ(markup.ids, c.ids) << c.block;
    }
    // The probe is the same text with a different colour for each link, one above its index: link
    // 0 gets 000001 and link 1 gets 000002. No link gets the value zero.
    EXPECT_EQ(MarkUpLinks("<a href=0>x</a><a href=1>y</a>").probe, "<color=#000001>x</color><color=#000002>y</color>");
}

class FaqPanelTest : public ::Testing::SdkTest {
protected:
    // The order matters: the scene is registered before Boot so that an EventSystem exists to
    // dispatch taps, and the sample help centre is chosen before HelpCenter::Init runs.
    FaqPanelTest() {
        Engine::SceneManager::RegisterScene("Scene", [](const Engine::Scene&) {
            Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        });
        driver.SetScreen(540, 960);
        driver.Boot();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        UseSampleHelpCenter();
        HelpCenter::Init();
    }
    // The settings instance is static, so it is cleared here to keep it from reaching the next
    // test.
    ~FaqPanelTest() override { Kovrin::Tamber::Core::TamberData::SetInstance(nullptr); }

    // Null when there is no controller and also when the controller is of another type. Parts and
    // Page dereference the result unchecked, so they may be used only while the panel is open.
    FaqPanel* Panel() { return dynamic_cast<FaqPanel*>(HelpCenter::FAQController()); }
    const FaqPanelView::Parts& Parts() { return Panel()->View()->GetParts(); }
    const FaqPage& Page() { return Panel()->Controller().Page(); }

    // Corner 0 is the bottom left and corner 2 the top right, so their mean is the centre: (0, 0)
    // and (540, 960) give (270, 480).
    static Engine::Vector2 Centre(const Engine::GameObject* object) {
        const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Press and release happen at the same point, so the script makes a click and not a drag. It
    // advances frames through the driver, and the two further steps let the page settle before the
    // test reads it.
    void Tap(Engine::Vector2 at) {
        Engine::PointerScript().Press(at).Release().Run([this] { driver.Step(); });
        driver.Step(2);
    }
    void Tap(const Engine::GameObject* object) {
        // A failed ASSERT leaves only this function. The calling test carries on, with the failure
        // recorded.
        ASSERT_TRUE(object);
        Tap(Centre(object));
    }
    // The child of `list` whose label reads `text`.
    static Engine::GameObject* Row(const Engine::RectTransform* list, const std::string& text) {
        // Searches exactly two levels, the rows and their direct children, and needs the full
        // label text. The row is returned and not the label, so a tap lands in the middle of the
        // row.
        for (Engine::GameObject* row : list->GetGameObject()->Children()) {
            for (Engine::GameObject* part : row->Children()) {
                if (auto* label = part->GetComponent<Engine::Text>(); label && label->GetText() == text) return row;
            }
        }
        return nullptr;
    }
    // Depth first, so the first match in tree order wins. The root itself is not compared with the
    // name.
    static Engine::GameObject* Named(Engine::GameObject* root, const std::string& name) {
        for (Engine::GameObject* child : root->Children()) {
            if (child->Name() == name) return child;
            if (Engine::GameObject* found = Named(child, name)) return found;
        }
        return nullptr;
    }
    // Keeps the order of the children, which lets a test take the last block of the article with
    // back(). Children without the text component are skipped.
    static std::vector<FaqHelpCenterArticleText*> Blocks(const Engine::RectTransform* article) {
        std::vector<FaqHelpCenterArticleText*> out;
        for (Engine::GameObject* child : article->GetGameObject()->Children()) {
            if (auto* block = child->GetComponent<FaqHelpCenterArticleText>()) out.push_back(block);
        }
        return out;
    }
    // A point of the block's first line that is on link `id`.
    static std::optional<Engine::Vector2> PointOnLink(const FaqHelpCenterArticleText* block, const std::string& id) {
        const auto corners = Engine::RectTransform::Of(block->GetGameObject())->GetWorldCorners();
        // y grows upwards and corner 1 is the top left, so this is 10 units below the block's top
        // edge.
        const float y = corners[1].y - 10;
        // Scanning from the left in steps of 2 returns a point close to the left edge of the
        // label. An empty result means that the line does not show the link.
        for (float x = corners[0].x; x < corners[2].x; x += 2) {
            if (block->LinkAt({x, y}) == id) return Engine::Vector2{x, y};
        }
        return std::nullopt;
    }
    void OpenFaq() {
        HelpCenter::GetSupport("", std::nullopt);
        ASSERT_NE(Panel(), nullptr);
        // Checked before any frame has run, while the requests for the main page are still open.
        // The panel already exists but must neither be seen nor block taps.
        EXPECT_EQ(Parts().group->Alpha(), 0.0f);  // transparent until the main page is drawn
        EXPECT_FALSE(Parts().group->BlocksRaycasts());
        // These frames let the sample service answer and the main page be drawn.
        driver.Step(4);
        ASSERT_EQ(Page().shown, FaqPage::Shown::Main);
    }
    void SavePicture(const char* folder, const std::string& name) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        // Draws the current state first, since Frame returns the pixels of the last rendering.
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(std::string(folder) + "/" + name, frame.width, frame.height, frame.rgba.data(), error))
            << error;
    }
};

TEST_F(FaqPanelTest, TapsWalkFromTheMainPageToAnArticleAndItsLinkAndBack) {
    OpenFaq();
    EXPECT_EQ(Parts().group->Alpha(), 1.0f);
    EXPECT_EQ(Parts().headerTitle->GetText(), "Help Center");
    // The main page is the bottom of the back stack, so there is nothing to go back to.
    EXPECT_FALSE(Parts().backButton->ActiveSelf());
    EXPECT_FALSE(Parts().footer->ActiveSelf());
    ASSERT_EQ(Parts().sectionButtons->GetGameObject()->Children().size(), 3u);

    Tap(Row(Parts().sectionButtons, "Coins and hints"));
    ASSERT_EQ(Page().shown, FaqPage::Shown::List);
    EXPECT_TRUE(Parts().listPage->ActiveSelf());
    EXPECT_FALSE(Parts().mainPage->ActiveSelf());
    EXPECT_EQ(Parts().sectionTitle->GetText(), "Coins and hints");
    EXPECT_TRUE(Parts().footer->ActiveSelf());
    EXPECT_TRUE(Parts().backButton->ActiveSelf());

    Tap(Row(Parts().articleEntries, "How do hints work?"));
    ASSERT_EQ(Page().shown, FaqPage::Shown::Article);
    EXPECT_EQ(Parts().articleTitle->GetText(), "How do hints work?");
    const auto blocks = Blocks(Parts().articleBlocks);
    // Each block of the page has one text component of its own.
    ASSERT_EQ(blocks.size(), Page().articleBlocks.size());
    FaqHelpCenterArticleText* linked = blocks.back();
    ASSERT_EQ(linked->LinkIds(), std::vector<std::string>{"0"});

    // "See " comes first on the line: its left end is no link, and the link is found further right.
    const auto corners = Engine::RectTransform::Of(linked->GetGameObject())->GetWorldCorners();
    // Shows that LinkAt looks at the position within the line: the block contains a link, yet a
    // point over its plain text gives an empty id.
    EXPECT_EQ(linked->LinkAt({corners[0].x + 4, corners[1].y - 10}), "");
    const auto onLink = PointOnLink(linked, "0");
    ASSERT_TRUE(onLink);
    EXPECT_GT(onLink->x, corners[0].x + 20);
    // This link leads to another article of the help centre, so the panel shows that article
    // itself instead of opening a URL.
    Tap(*onLink);
    EXPECT_EQ(Page().title, "How do I play?");
    EXPECT_EQ(Parts().articleTitle->GetText(), "How do I play?");

    Tap(Parts().backButton);  // back to the first article
    EXPECT_EQ(Page().title, "How do hints work?");
    Tap(Parts().backButton);  // its list
    EXPECT_EQ(Page().shown, FaqPage::Shown::List);
    Tap(Parts().backButton);  // the main page, from the buttons kept
    EXPECT_EQ(Page().shown, FaqPage::Shown::Main);
    EXPECT_FALSE(Parts().backButton->ActiveSelf());
}

TEST_F(FaqPanelTest, AnOutsideLinkGoesToTheUrlOpenerAndTheArticleStays) {
    OpenFaq();
    Tap(Row(Parts().sectionButtons, "Progress"));
    Tap(Row(Parts().articleEntries, "Can I play on another device?"));
    const auto blocks = Blocks(Parts().articleBlocks);
    ASSERT_FALSE(blocks.empty());
    const auto onLink = PointOnLink(blocks.back(), "0");
    ASSERT_TRUE(onLink);
    Tap(*onLink);
    // The list must hold exactly this address, so a second opening by the same tap would fail as
    // well.
    EXPECT_EQ(FaqPanel::OpenedUrls, std::vector<std::string>{"https://accounts.lexaline.example/help"});
    EXPECT_EQ(Page().title, "Can I play on another device?");
}

TEST_F(FaqPanelTest, CloseHidesThePanelAndTheNextRequestDestroysIt) {
    OpenFaq();
    // Taken before closing, because FAQController returns null afterwards and the panel could no
    // longer be reached through it.
    Engine::GameObject* root = Panel()->View()->GetGameObject();
    // The weak handle can still be asked after the object is gone, when the raw pointer must not
    // be used any more.
    const Engine::WeakHandle<Engine::GameObject> handle(root);
    Tap(Named(root, "CloseButton"));
    // Closing only deactivates the object, so root may still be read here. It is destroyed by the
    // next request for support.
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(HelpCenter::FAQController(), nullptr);

    HelpCenter::NetworkReachable = [] { return false; };  // the next request is a mail, and releases the old panel
    HelpCenter::GetSupport("", std::nullopt);
    // The destruction is checked after one more frame and not straight after the call.
    driver.Step();
    EXPECT_TRUE(handle.IsDestroyed());
}

TEST_F(FaqPanelTest, ARemoteRecordThatTurnsTheFaqOffStillWinsOverTheSampleOption) {
    Kovrin::Tamber::Core::RemoteConfigManager::Values[HelpCenterConfig::RC_KEY] = R"({"faq_enabled":false})";
    // The fixture has already run Init, so the record stored above takes effect only when the
    // configuration is read again.
    HelpCenter::ReadConfig();
    HelpCenter::GetSupport("", std::nullopt);
    EXPECT_EQ(HelpCenter::FAQController(), nullptr);
    ASSERT_EQ(MailLinkOpener::Opened.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this tests for the prefix.
    EXPECT_EQ(MailLinkOpener::Opened[0].rfind("mailto:", 0), 0u);
}

TEST_F(FaqPanelTest, RefreshOfflineShowsTheErrorPageWithTheFooter) {
    OpenFaq();
    // The connection is lost only after the main page has loaded, so it is the refresh that meets
    // the error.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Tap(Named(Panel()->View()->GetGameObject(), "RefreshButton"));
    EXPECT_EQ(Page().shown, FaqPage::Shown::Error);
    EXPECT_TRUE(Parts().errorPanel->ActiveSelf());
    EXPECT_TRUE(Parts().footer->ActiveSelf());
    EXPECT_FALSE(Parts().mainPage->ActiveSelf());
    // The expected text is looked up by its key, so the test does not depend on the wording of the
    // translation.
    EXPECT_EQ(Parts().errorText->GetText(), Panel()->Controller().Localization().Translate(
                                                "usdk_generic_error_message_body_content"));
}

// On a phone with a notch (the simulated IPhoneXAndXs: 1125 x 2436 pixels, safe area 0,102,1125,2202) the page colour
// fills the screen while the header and the footer with its button stay inside the safe area.
TEST_F(FaqPanelTest, OnANotchedPhoneTheHeaderAndFooterKeepInsideTheSafeArea) {
    // Replaces the 540 x 960 screen of the fixture. It has to happen before OpenFaq so that the
    // panel is laid out for this size.
    driver.SetScreen(1125, 2436);
    Engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    OpenFaq();
    Engine::GameObject* root = Panel()->View()->GetGameObject();
    // Gives the bottom edge first and the top edge second, in screen units measured from the lower
    // border.
    auto bottomTop = [](const Engine::GameObject* object) {
        const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
        return std::pair{corners[0].y, corners[1].y};
    };
    ASSERT_TRUE(Named(root, "Header") && Named(root, "Background"));
    // The safe area starts at 102 and is 2202 high, so its top is 102 + 2202 = 2304. The remaining
    // 132 units up to 2436 show only the background.
    EXPECT_NEAR(bottomTop(Named(root, "Header")).second, 2304, 1) << "the header ends at the safe area's top";
    // The footer is hidden on the main page, but its rectangle can be measured all the same.
    EXPECT_NEAR(bottomTop(Parts().footer).first, 102, 1) << "the footer starts at the safe area's bottom";
    EXPECT_NEAR(bottomTop(Named(root, "Background")).first, 0, 1);
    EXPECT_NEAR(bottomTop(Named(root, "Background")).second, 2436, 1);
    // The header's buttons still take taps where they are drawn.
    Tap(Named(root, "CloseButton"));
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(FaqPanelTest, PicturesOfThePages) {
    const char* folder = std::getenv("LEXALINE_FAQ_PICTURES");
    // An unset variable and an empty one both skip the test, so an ordinary run writes no files.
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_FAQ_PICTURES to a folder";
    OpenFaq();
    SavePicture(folder, "faq-main.png");
    Tap(Row(Parts().sectionButtons, "Progress"));
    SavePicture(folder, "faq-list.png");
    Tap(Parts().backButton);
    Tap(Row(Parts().sectionButtons, "Coins and hints"));
    Tap(Row(Parts().articleEntries, "How do hints work?"));
    SavePicture(folder, "faq-article.png");
    // The error page comes last because the panel stays offline from here on.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Tap(Named(Panel()->View()->GetGameObject(), "RefreshButton"));
    SavePicture(folder, "faq-error.png");
}

}  // namespace
