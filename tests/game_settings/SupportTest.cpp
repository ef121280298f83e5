// The support topics: a topic hands the localised body with the SDK's progress count and the "L:" / "R:" lines to the
// help centre (here the support mail, the FAQ being off) and leaves the popup open.

#include <string>

#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/UserData/UserData.h"
#include "tests/game_settings/SettingsFixture.h"

namespace {

using namespace SettingsTesting;
using Kovrin::Tamber::Support::MailLinkOpener;
using Support = Lexaline::Settings::Support::ViewController;

// The text of a percent-escaped link.
std::string Unescape(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            plain += text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

class SupportTest : public SettingsTest {
protected:
    SupportTest() { MailLinkOpener::Opened.clear(); }
    ~SupportTest() override { MailLinkOpener::Opened.clear(); }
};

TEST_F(SupportTest, ComposedRequestsCarryTheProgressCountInTheBodyAndTheTaggedLines) {
    const Support::Request request = Support::ComposeRequest("Help me", 0, Support::TAG_REPORT_BUG);
    EXPECT_EQ(request.body, "Help me\n\n[Level: 0]");
    ASSERT_EQ(request.extraInfo.size(), 2u);
    EXPECT_EQ(request.extraInfo[0].ToString(), "L:: 0");
    EXPECT_EQ(request.extraInfo[1].ToString(), "R:: report_bug");
}

TEST_F(SupportTest, EachTopicMailsItsBodyAndTagWithTheSdkProgressAndThePopupStaysOpen) {
    BootToHome(0);  // a new player (the first-run welcome opens too, and covers the screen for its 3 s)
    Child("SettingsContext")
        ->Resolve<Lexaline::Settings::ISupportViewer>(nullptr, std::nullopt, true)
        ->OpenView(Lexaline::Settings::SupportSource::MainMenu, true);
    driver.Step(30);
    ASSERT_NE(SupportView(), nullptr);
    const std::array<const char*, 4> tags{Support::TAG_STUCK_ON_LEVEL, Support::TAG_REPORT_BUG, Support::TAG_HAVE_IDEA,
                                          Support::TAG_OTHER_SUPPORT};
    const std::array<const char*, 4> bodies{"I'm stuck on a level", "I found a bug", "I have an idea for the game",
                                            "I'm writing about"};
    // Progress 0 is a new player's; the level on screen (index 1 here) is not what is reported.
    for (int progress : {0, 7}) {
        Kovrin::Tamber::Core::UserData::SetProgress(progress);
        for (std::size_t topic = 0; topic < tags.size(); ++topic) {
            SCOPED_TRACE(std::string(tags[topic]) + " at " + std::to_string(progress));
            MailLinkOpener::Opened.clear();
            SupportView()->TopicButtons()[topic]->OnClick.Invoke();
            driver.Step();
            ASSERT_EQ(MailLinkOpener::Opened.size(), 1u);
            const std::string mail = Unescape(MailLinkOpener::Opened[0]);
            EXPECT_NE(mail.find(bodies[topic]), std::string::npos) << mail;
            EXPECT_NE(mail.find("\n\n[Level: " + std::to_string(progress) + "]"), std::string::npos);
            EXPECT_NE(mail.find("L:: " + std::to_string(progress)), std::string::npos);
            EXPECT_NE(mail.find(std::string("R:: ") + tags[topic]), std::string::npos);
            EXPECT_NE(SupportView(), nullptr);
        }
    }
}

}  // namespace
