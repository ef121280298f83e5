// The US-privacy popup: where it applies and with which stored status, its panel's pages, ticks and buttons (through
// the built-in template), the answers' two preference entries, the hold term, the revisit in privacy mode and its
// back button, which must end the waiting routine (and so the consent flow) instead of leaving it waiting for ever.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Privacy/GdprPopup.h"
#include "Tamber/Privacy/PrivacyViews.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_privacy/PrivacyFixture.h"

namespace {

using namespace Kovrin::Tamber::Privacy;
using PrivacyTesting::PrivacyTest;

// The platform service with the base's rule (the Linux product's placeholder never applies).
class ApplicableGdprManager : public Internal::BaseGdprManager {};

class GdprTest : public PrivacyTest {
protected:
    GdprTest() { SetUpPanel(); }

    void SetUpPanel() {
        PrivacyViews::RegisterBuiltInTemplates();
        Kovrin::Tamber::Core::ResourceData::Require().PrivacyPanel = {PrivacyViews::PrivacyPanelTemplateName};
        GdprManager::SetInstanceForTesting(std::make_shared<ApplicableGdprManager>());
    }
    // The location of the early lookup, and the stored status.
    void Located(const std::string& country, const std::string& region, ConsentStatus status) {
        StoreLocation(country, region);
        GdprManager::SetStatus(status);
        GdprManager::Init();
    }
    DefaultGdprPopup* Panel() {
        Engine::GameObject* panel = GdprManager::PrivacyPanel();
        return panel ? panel->GetComponent<DefaultGdprPopup>() : nullptr;
    }
    // Opens the panel through the first-request routine and lets it start.
    Engine::RoutineHandle AskFirst() {
        Engine::RoutineHandle routine = GdprManager::AskConsentAsync(false);
        driver.Step();
        return routine;
    }
    static bool Shown(Engine::GameObject* object) { return object && object->ActiveSelf(); }
};

struct ApplicabilityCase {
    const char* name;
    const char* country;
    const char* region;
    ConsentStatus stored;
    bool asks;
};
void PrintTo(const ApplicabilityCase& c, std::ostream* os) { *os << c.name; }

class GdprApplicability : public GdprTest, public ::testing::WithParamInterface<ApplicabilityCase> {};

TEST_P(GdprApplicability, FirstRequestAsksOnlyInCaliforniaWithoutAYes) {
    const ApplicabilityCase& c = GetParam();
    Located(c.country, c.region, c.stored);
    EXPECT_EQ(GdprManager::ConsentShouldBeRequested(), c.asks);
    Engine::RoutineHandle routine = AskFirst();
    EXPECT_EQ(routine.IsRunning(), c.asks);
    EXPECT_EQ(Panel() != nullptr, c.asks);
    if (!c.asks && std::string(c.region) != "CA") {
        EXPECT_GE(Count("TAMBER/ADS: GDPR is not applicable"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locations, GdprApplicability,
    ::testing::Values(ApplicabilityCase{"US_CA_Unknown", "US", "CA", ConsentStatus::Unknown, true},
                      ApplicabilityCase{"US_CA_Denied", "US", "CA", ConsentStatus::Denied, true},
                      ApplicabilityCase{"US_CA_Consented", "US", "CA", ConsentStatus::Consented, false},
                      ApplicabilityCase{"US_CA_TCFHandled", "US", "CA", ConsentStatus::TCFHandled, false},
                      ApplicabilityCase{"US_NY_Unknown", "US", "NY", ConsentStatus::Unknown, false},
                      ApplicabilityCase{"DE_CA_Unknown", "DE", "CA", ConsentStatus::Unknown, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GdprTest, PlayWithBothConsentsOnApplies) {
    Located("US", "CA", ConsentStatus::Unknown);
    Engine::RoutineHandle routine = AskFirst();
    DefaultGdprPopup* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->_pages[0]));
    EXPECT_FALSE(Shown(panel->_pages[1]));
    EXPECT_FALSE(Shown(panel->_pages[2]));
    ASSERT_NE(events.Find("gdpr_status"), nullptr);
    EXPECT_EQ(events.Find("gdpr_status")->Param("status"), "0");
    EXPECT_TRUE(Shown(panel->_consentTick0));

    panel->_playButton->Press();
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Consented);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GdprManager::GDPR_STATUS_KEY), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GdprManager::CCPA_STRING_KEY), "1YNN");
    EXPECT_EQ(Count("TAMBER/ADS: CCPA consent applied"), 1);
    driver.Step(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
}

TEST_F(GdprTest, BothConsentsOffRevokesAndTheNextRunAsksAgain) {
    Located("US", "CA", ConsentStatus::Unknown);
    AskFirst();
    DefaultGdprPopup* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->_settingsButton->Press();
    EXPECT_TRUE(Shown(panel->_pages[2]));
    EXPECT_FALSE(Shown(panel->_pages[0]));
    panel->_consentButton1->Press();  // one on, one off
    EXPECT_TRUE(Shown(panel->_consentTick0));
    EXPECT_FALSE(Shown(panel->_consentTick1));
    panel->_consentButton0->Press();  // the master toggle with one on: both off
    EXPECT_FALSE(Shown(panel->_consentTick0));
    EXPECT_FALSE(Shown(panel->_consentTick2));
    panel->_saveButton->Press();
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Denied);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GdprManager::CCPA_STRING_KEY), "1NYN");
    driver.Step(2);

    RestartServices();
    SetUpPanel();
    GdprManager::Init();
    EXPECT_TRUE(GdprManager::ConsentShouldBeRequested());
    AskFirst();
    EXPECT_NE(Panel(), nullptr);
}

TEST_F(GdprTest, PresenterButtonsMoveBetweenPagesAndToggleTheConsents) {
    Located("US", "CA", ConsentStatus::Unknown);
    AskFirst();
    DefaultGdprPopup* panel = Panel();
    ASSERT_NE(panel, nullptr);
    GdprPopupPresenter& presenter = *panel->Presenter();
    panel->_consentButton0->Press();  // on a hidden page: no effect
    EXPECT_TRUE(presenter.Consent1() && presenter.Consent2());
    panel->_settingsButton->Press();
    panel->_consentButton0->Press();  // both on: both off
    EXPECT_FALSE(presenter.Consent1() || presenter.Consent2());
    panel->_consentButton0->Press();  // both off: both on
    EXPECT_TRUE(presenter.Consent1() && presenter.Consent2());
    panel->_consentButton2->Press();
    EXPECT_FALSE(presenter.Consent2());
    EXPECT_FALSE(Shown(panel->_consentTick2));
    panel->_page3BackButton->Press();  // not privacy mode: the consent page
    EXPECT_EQ(presenter.CurrentPage(), 0);
    EXPECT_TRUE(Shown(panel->_pages[0]));
    EXPECT_FALSE(Shown(panel->_pages[2]));
    panel->_learnMoreButton->Press();
    EXPECT_EQ(presenter.CurrentPage(), 1);
    panel->_supportButton->Press();  // both on, back to the consent page
    EXPECT_TRUE(presenter.Consent1() && presenter.Consent2());
    EXPECT_EQ(presenter.CurrentPage(), 0);
    panel->_learnMoreButton->Press();
    panel->_changeButton->Press();
    EXPECT_EQ(presenter.CurrentPage(), 2);
    panel->_privacyPolicyButton->Press();
    EXPECT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(GdprManager::PrivacyPanel(), panel->GetGameObject());  // the policy page leaves the panel open
    panel->_page3BackButton->Press();
    panel->_learnMoreButton->Press();
    panel->_iUnderstandButton->Press();
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Denied);
}

TEST_F(GdprTest, TCFHandledIsNotAskedButARevisitOpensThePrivacyMode) {
    Located("US", "CA", ConsentStatus::TCFHandled);
    AskFirst();
    EXPECT_EQ(Panel(), nullptr);
    Engine::SceneManager::LoadScene("B");  // outside the launch scene: privacy mode
    driver.Step();
    Engine::RoutineHandle forced = GdprManager::AskConsentAsync(true);
    driver.Step();
    DefaultGdprPopup* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Presenter()->PrivacyMode());
    EXPECT_TRUE(Shown(panel->_pages[2]));
    EXPECT_FALSE(Shown(panel->_pages[0]));
    EXPECT_EQ(events.Count("gdpr_status"), 0);
    panel->_saveButton->Press();
    driver.Step(2);
    EXPECT_FALSE(forced.IsRunning());
}

TEST_F(GdprTest, PrivacyModeBackButtonCancelsSoLaterConsentRequestsRun) {
    // A revisit waits in privacy mode; its back button destroys the panel without an answer.
    Engine::PlayerPrefs::SetInt(Kovrin::Tamber::Core::UserData::PROGRESS_KEY, 0);
    Kovrin::Tamber::Core::UserData::Init();
    Located("US", "CA", ConsentStatus::Consented);
    SetOnline(false);
    PrivacyManager::Init();
    driver.Step();
    ASSERT_FALSE(PrivacyManager::IsFirstRequest);
    Engine::SceneManager::LoadScene("B");
    driver.Step();
    GdprManager::SetStatus(ConsentStatus::Denied);  // answered before, so the revisit opens this popup
    PrivacyManager::ReopenPrivacyView();
    driver.Step();
    DefaultGdprPopup* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(PrivacyManager::ConsentFlowRunning());
    panel->_page3BackButton->Press();
    driver.Step(2);
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Denied);  // no answer recorded
    EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());

    // A later level-based request runs (the flow is free again). Nothing was answered in this test's sense:
    // make the stored answers read as none.
    GdprManager::SetStatus(ConsentStatus::Unknown);
    Kovrin::Tamber::Core::UserData::SetProgress(5);
    EXPECT_EQ(Count("Showing level based privacy consent"), 1);
    EXPECT_FALSE(PrivacyManager::IsFirstRequest);
    EXPECT_EQ(Count("TCF not loaded"), 2);
}

TEST_F(GdprTest, HoldTermWaitsForALookupOnlyWithoutAConfidentLocation) {
    EXPECT_FALSE(GdprManager::LoaderHoldRequired());  // no lookup under way
    Kovrin::Tamber::Tools::GeoLocation::Settings().BaseAddress = "http://127.0.0.1:9";  // never answers in time
    SetOnline(false);  // the lookup waits for the network
    GdprManager::Init();
    ASSERT_TRUE(Kovrin::Tamber::Tools::GeoLocation::IsRequesting());
    EXPECT_TRUE(GdprManager::LoaderHoldRequired());  // nothing stored: not confident
    StoreLocation("US", "NY");                       // a fresh and confident location
    EXPECT_FALSE(GdprManager::LoaderHoldRequired());
}

TEST_F(GdprTest, PrivacyCallerButtonsAnswer) {
    Engine::GameObject* object = Engine::GameObject::Create("Custom");
    auto* yes = Engine::GameObject::Create("Yes", object)->AddComponent<Engine::Button>();
    auto* no = Engine::GameObject::Create("No", object)->AddComponent<Engine::Button>();
    auto* caller = object->AddComponent<BasePrivacyCaller>();
    caller->_consentButton = yes;
    caller->_revokeButton = no;
    driver.Step();
    no->Press();
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Denied);
    yes->Press();
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Consented);
}

TEST_F(GdprTest, PlaceholderNeverApplies) {
    GdprManager::ResetForTesting();  // the located type: the placeholder
    Located("US", "CA", ConsentStatus::Unknown);
    EXPECT_FALSE(GdprManager::ConsentShouldBeRequested());
}

}  // namespace
