/*
 * Runs the two review steps as one coroutine while the app counts as paused. Request raises the
 * pause and hands RunReview to the routine manager; RunReview waits on each task's done flag, then
 * lifts the pause and reports. Each rating object copies the process-wide service pointer when it
 * is built, so replacing or resetting that pointer leaves existing objects on their old service.
 */
#include "Tamber/Android/InAppRatingAndroid.h"

#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Tools/Guarded.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

const Engine::TypeRegistrar<InAppRatingAndroid, BaseInAppRating> ratingType{InAppRatingAndroid::ClassName,
                                                                             "Tamber.Android"};
const Core::StaticStateReset ratingReset{&InAppRatingAndroid::ResetForTesting};

std::shared_ptr<IReviewFlowService>& Service() {
    // Built on first use, so it is ready even during static initialisation. Returning a reference
    // lets the setter, the getter and the reset change the same pointer.
    static std::shared_ptr<IReviewFlowService> service;
    return service;
}

// Both parameters are taken by value so that the coroutine frame owns them; references would
// dangle once Request has returned.
Engine::Routine RunReview(std::shared_ptr<IReviewFlowService> manager, std::function<void(bool)> callback) {
    bool result = false;
    const std::shared_ptr<const ReviewTask> request = manager->RequestReviewFlow();
    // The captured pointer keeps the task alive during the wait. A service must set done on
    // failure as well, because nothing else ends this wait.
    auto requested = [request] { return request->done; };
    co_await Engine::WaitUntil(requested);
    if (request->error) {
        Core::Log::Error("RATE", "Error requesting review status: " + *request->error);
    } else {
        const std::shared_ptr<const ReviewTask> launch = manager->LaunchReviewFlow(request->reviewInfo);
        auto launched = [launch] { return launch->done; };
        co_await Engine::WaitUntil(launched);
        if (launch->error) {
            Core::Log::Error("RATE", "Error requesting user review: " + *launch->error);
        } else {
            result = true;
        }
    }
    // Success and both failures meet here, so the pause raised in Request gets its one matching
    // resume, and the callback already runs with that reason cleared.
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::InAppRating);
    GuardedCall<bool>(callback, "InAppRating.Request", result);
}

}  // namespace

std::shared_ptr<const ReviewTask> InMemoryReviewFlowService::Answer(std::optional<std::string> error,
                                                                    std::string info) {
    auto task = std::make_shared<ReviewTask>();
    // The closure owns copies of the scripted error and info, so changing requestError or
    // launchError later does not alter a step already queued.
    auto complete = [task, error = std::move(error), info = std::move(info)] {
        task->error = error;
        if (!error) task->reviewInfo = info;
        // Set last, because waiters read the other fields as soon as this is true.
        task->done = true;
    };
    if (answerAtOnce) {
        complete();
    } else {
        _pending.push_back(std::move(complete));
    }
    return task;
}

std::shared_ptr<const ReviewTask> InMemoryReviewFlowService::RequestReviewFlow() {
    return Answer(requestError, "review-info");
}

std::shared_ptr<const ReviewTask> InMemoryReviewFlowService::LaunchReviewFlow(const std::string& reviewInfo) {
    // Recorded before the answer, so a launch scripted to fail is listed too.
    launched.push_back(reviewInfo);
    return Answer(launchError, std::string());
}

void InMemoryReviewFlowService::AnswerPending() {
    // The queue is emptied before anything runs, so a step added meanwhile waits for the next
    // call. With answerAtOnce false a full review takes two calls, since the launch is asked for
    // only after the request has answered.
    std::vector<std::function<void()>> pending = std::move(_pending);
    _pending.clear();
    for (auto& complete : pending) complete();
}

InAppRatingAndroid::InAppRatingAndroid() : reviewManager(ReviewService()) {}

void InAppRatingAndroid::Request(std::function<void(bool)> callback) {
    // Must come before the routine starts, or a routine that finished at once would resume before
    // the pause.
    Core::AppPauseTracker::NotifyPause(Core::PauseReason::InAppRating);
    Core::RoutineManager::Invoke(RunReview(reviewManager, std::move(callback)));
}

void InAppRatingAndroid::SetReviewService(std::shared_ptr<IReviewFlowService> service) {
    Service() = std::move(service);
}

std::shared_ptr<IReviewFlowService> InAppRatingAndroid::ReviewService() {
    if (!Service()) Service() = std::make_shared<InMemoryReviewFlowService>();
    return Service();
}

void InAppRatingAndroid::ResetForTesting() { Service().reset(); }

}  // namespace Kovrin::Tamber::Tools::Internal
