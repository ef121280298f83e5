// The in-app review on Android over the in-memory review service: the app is paused for the review while both steps
// are awaited, the pause is cleared when it finishes, and the callback runs once, true only when the flow was
// launched; each failed step logs its error name.

#include <optional>
#include <string>
#include <vector>

#include "Tamber/Android/InAppRatingAndroid.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Core::AppPauseTracker;
using Kovrin::Tamber::Core::HasAny;
using Kovrin::Tamber::Core::PauseReason;
using Kovrin::Tamber::Tools::Internal::InAppRatingAndroid;
using Kovrin::Tamber::Tools::Internal::InMemoryReviewFlowService;

class ReviewTest : public AndroidTest {
protected:
    ReviewTest() {
        AppPauseTracker::Init();
        // The service is set on the class, not on an object, so each InAppRatingAndroid made in a
        // test uses this one, and the test can steer it through its own pointer.
        InAppRatingAndroid::SetReviewService(service);
    }

    // Looks only for the review's own flag, so another pause reason set at the same time does not
    // change the answer.
    bool PausedForReview() { return HasAny(AppPauseTracker::GetPauseReason(), PauseReason::InAppRating); }

    std::shared_ptr<InMemoryReviewFlowService> service = std::make_shared<InMemoryReviewFlowService>();
};

TEST_F(ReviewTest, EachOutcomeClearsThePauseAndAnswersOnce) {
    struct Case {
        std::optional<std::string> requestError, launchError;
        bool result;
        std::string logged;
        std::size_t launches;
    };
    // A failed request never gets to the launch, hence 0 launches. A failed launch was still
    // called once, hence 1, but its result is false.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true, "", 1},
        {"PLAY_STORE_NOT_FOUND", std::nullopt, false, "Error requesting review status: PLAY_STORE_NOT_FOUND", 0},
        {std::nullopt, "INVALID_REQUEST", false, "Error requesting user review: INVALID_REQUEST", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        service->requestError = c.requestError;
        service->launchError = c.launchError;
        // The service holds its answers until AnswerPending, which lets the test look at the state
        // in between.
        service->answerAtOnce = false;
        service->launched.clear();
        log.Clear();
        InAppRatingAndroid rating;
        std::vector<bool> answers;
        rating.Request([&answers](bool ran) { answers.push_back(ran); });
        EXPECT_TRUE(PausedForReview());
        Frames(3);
        EXPECT_TRUE(answers.empty()) << "waits for the service";
        EXPECT_TRUE(PausedForReview());
        // One round for each step: the first answers the request, and the frames after it let the
        // launch begin so that the second can answer it. After a failed request the second round
        // must change nothing.
        for (int step = 0; step < 2; ++step) {
            service->AnswerPending();
            Frames(2);
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.result);
        EXPECT_FALSE(PausedForReview());
        ASSERT_EQ(service->launched.size(), c.launches);
        if (c.launches) {
            EXPECT_EQ(service->launched[0], "review-info") << "the launch gets the request's answer";
        }
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Further frames would bring out a late second callback.
        Frames(3);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(ReviewTest, AThrowingCallbackStillClearsThePause) {
    InAppRatingAndroid rating;
    // No AnswerPending is needed, as this test does not hold the answers back. The exception
    // leaves the callback at the very end of the review; if the pause were cleared only after a
    // normal return, the app would stay marked as paused.
    rating.Request([](bool) { throw std::runtime_error("caller failed"); });
    Frames(2);
    EXPECT_FALSE(PausedForReview());
}

}  // namespace
}  // namespace AndroidTesting
