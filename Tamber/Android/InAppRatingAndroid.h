#pragma once
// The store's in-app review on Android, over the review-flow service (IReviewFlowService): first the review flow is
// requested, then launched with what the request answered. Each step answers later, through a ReviewTask that is
// done once the service has answered, with an error name or without one.
//
// InAppRatingAndroid::Request(callback) pauses the app with the reason InAppRating, then waits on the SDK's routine
// host for both steps. A failed request logs "Error requesting review status: <name>" and a failed launch "Error
// requesting user review: <name>" (tag "RATE", Error); either finishes with false, a launched flow with true (the
// flow ran; whether the user rated is not known). Finishing clears the pause reason and calls the callback once,
// guarded. The review service is the one set when the rating service is made (its "manager").
//
// InMemoryReviewFlowService is the service of this build (no store behind it): each step answers with its scripted
// error (none: success), at once or when the test calls AnswerPending. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Tools/NativeServices.h"

namespace Kovrin::Tamber::Tools::Internal {

// One step of the review flow as it answers.
struct ReviewTask {
    bool done = false;
    // The error's name, or none when the step succeeded.
    std::optional<std::string> error;
    // What a successful request answers; the launch is given it.
    std::string reviewInfo;
};

class IReviewFlowService {
public:
    virtual ~IReviewFlowService() = default;
    virtual std::shared_ptr<const ReviewTask> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const ReviewTask> LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

class InMemoryReviewFlowService final : public IReviewFlowService {
public:
    std::shared_ptr<const ReviewTask> RequestReviewFlow() override;
    std::shared_ptr<const ReviewTask> LaunchReviewFlow(const std::string& reviewInfo) override;
    // Completes every step still waiting, in order.
    void AnswerPending();

    // The scripted errors of the two steps (none: the step succeeds).
    std::optional<std::string> requestError;
    std::optional<std::string> launchError;
    // Steps answer when they are asked; when false, only at AnswerPending.
    bool answerAtOnce = true;
    // The review info each launch was given, in order.
    std::vector<std::string> launched;

private:
    std::shared_ptr<const ReviewTask> Answer(std::optional<std::string> error, std::string info);
    std::vector<std::function<void()>> _pending;
};

class InAppRatingAndroid : public BaseInAppRating {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.InAppRatingAndroid";

    InAppRatingAndroid();
    void Request(std::function<void(bool)> callback) override;

    // The review service rating services made from now on use (none: an in-memory one that always succeeds).
    static void SetReviewService(std::shared_ptr<IReviewFlowService> service);
    static std::shared_ptr<IReviewFlowService> ReviewService();
    static void ResetForTesting();

private:
    std::shared_ptr<IReviewFlowService> reviewManager;
};

}  // namespace Kovrin::Tamber::Tools::Internal
