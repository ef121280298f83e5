// The offers' safe-area bars: the top limit of the safe-area push, the close button inert during the fade-in while the
// back key still asks once, a place change recolouring the button, and a fade-out started during the fade-in.

#include <gtest/gtest.h>

#include "Engine/Ui/RectTransform.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_offers/OffersFixture.h"

namespace {

using namespace OffersTesting;

// Three levels, so that a test can enter the home screen up to three times, one level further each
// time, and find the offer due at each entry.
constexpr const char* OfferAt5 = R"({"continueWithNoAds":[5,6,7],"continueWithAds":[]})";

class OfferBarTest : public OffersTest {
protected:
    // Resolved afresh on each call, because entering the home screen again builds a new context
    // with a new controller. A pointer or listener from the previous entry is of no use there.
    static RemoveAds::SafeArea::ViewController* RemoveAdsBarController() {
        return Child("RemoveAdsContext")->Resolve<RemoveAds::SafeArea::ViewController>(nullptr, std::nullopt, true);
    }
    static float BarTop() { return Engine::RectTransform::Of(RemoveAdsBar()->GetGameObject())->OffsetMax().y; }
};

TEST_F(OfferBarTest, TheBarGivesBackAllButThirtyFiveUnitsOfTheTopPush) {
    NoAdsOffer(OfferAt5);
    struct Case {
        float push;
        float moved;
    };
    // Filled by the first case, whose push is 0. The later cases are measured against it, so that
    // case has to stay first.
    std::optional<float> unpushed;
    int level = 5;
    for (const Case& c : {Case{0, 0}, Case{30, 0}, Case{50, 15}}) {
        // Set before Enter() so that the bar is built under this push. Up to 35 units nothing is
        // given back: 30 moves the bar by 0, 50 moves it by 50 - 35 = 15.
        Lexaline::Utilities::SafeAreaInfo::TopPush = c.push;
        Enter(level++);
        ASSERT_NE(RemoveAdsBar(), nullptr);
        if (!unpushed) unpushed = BarTop();
        EXPECT_FLOAT_EQ(BarTop() - *unpushed, c.moved) << c.push;
    }
}

TEST_F(OfferBarTest, DuringTheFadeInTheButtonIsInertButTheBackKeyAsksOnce) {
    NoAdsOffer(OfferAt5);
    Enter(5);
    int requests = 0;
    RemoveAdsBarController()->OnCloseRequested.AddLambda([&requests] { ++requests; });
    Click(RemoveAdsBar()->Parts().closeButton->GetGameObject());
    EXPECT_EQ(requests, 0) << "the content does not take input while it fades in";
    // Proves that the fade-in is still running, so the ignored tap and the accepted back key both
    // fall inside it.
    ASSERT_LT(RemoveAdsBar()->ContentGroup()->Alpha(), 1);
    PressBack();
    EXPECT_EQ(requests, 1);
    Settle();
    EXPECT_FALSE(RemoveAdsOffer()->isOpen());

    Enter(6);
    Settle();
    requests = 0;
    // The second entry has its own controller, so the counter is attached again.
    RemoveAdsBarController()->OnCloseRequested.AddLambda([&requests] { ++requests; });
    Click(RemoveAdsBar()->Parts().closeButton->GetGameObject());
    EXPECT_EQ(requests, 1) << "faded in: a tap asks once";
}

TEST_F(OfferBarTest, APlaceChangeRecoloursTheCloseButtonAtOnce) {
    NoAdsOffer(OfferAt5);
    Enter(5);
    Engine::Image* background = RemoveAdsBar()->Parts().closeButtonBackgroundImage;
    // Makes sure the button does not already have the fallback colour, or the check after the
    // change would pass without any recolouring.
    ASSERT_NE(background->GetColor(), Lexaline::Art::PlaceIndexColorDict::UnmappedColor);
    Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = 99;  // a place the table does not map
    Lexaline::MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
    EXPECT_EQ(background->GetColor(), Lexaline::Art::PlaceIndexColorDict::UnmappedColor);
}

TEST_F(OfferBarTest, AFadeOutStartedDuringTheFadeInStartsFromTheCurrentAlpha) {
    RateUsOffer(2);
    Enter(2);
    Run(0.25);
    auto* bar = Child("RateUsContext")->Resolve<RateUs::SafeArea::ViewController>(nullptr, std::nullopt, true);
    const float reached = RateUsBar()->ContentGroup()->Alpha();
    // The alpha must lie strictly between 0.2 and 1 here, otherwise the checks below could not
    // tell a smooth turn from a jump to either end.
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 1.0f);
    bool done = false;
    bar->PlayCloseFade([&done] { done = true; });
    // Two frames are enough to see the alpha fall but too few for the fade-out to end.
    driver.Step(2);
    const float after = RateUsBar()->ContentGroup()->Alpha();
    EXPECT_LT(after, reached) << "no jump back to 1";
    EXPECT_GT(after, 0.2f) << "no jump to 0";
    EXPECT_FALSE(RateUsBar()->ContentGroup()->Interactable());
    Run(0.35);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(RateUsBar()->ContentGroup()->Alpha(), 0);
}

}  // namespace
