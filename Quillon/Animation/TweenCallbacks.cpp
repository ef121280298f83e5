/*
 * Decides, for one move of a tween, which kinds of callback run and with what value. A
 * TweenWrapper passes the same three values to each TryInvoke, which tests them with the small
 * predicates below and then calls Run, where the action is invoked guarded. An absent current time
 * carries no number, so the predicates read the direction to tell the ends apart, and the update
 * kinds put in the duration, 1 or 0. The normalized kinds divide by the duration, so it must be
 * set before the first move.
 */
#include "Quillon/Animation/TweenCallbacks.h"

#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Kovrin::Quillon::Animation {

namespace {

using Direction = TweenDirection;

// The direction stored at an end is the one the next move must take, so reaching the end by a
// forward move shows up here as an absent time with Backward.
bool AtEnd(std::optional<float> current, Direction d) { return !current && d == Direction::Backward; }
bool AtStart(std::optional<float> current, Direction d) { return !current && d == Direction::Forward; }
// A move forward that stays inside, or reaches the end.
bool MovesForward(std::optional<float> current, Direction d) {
    return (d == Direction::Forward && current) || AtEnd(current, d);
}
bool MovesBackward(std::optional<float> current, Direction d) {
    return (d == Direction::Backward && current) || AtStart(current, d);
}

}  // namespace

void TweenActionCallback::Run() const { SafeListenerExtensions::SafeInvoke(action); }

void TweenActionFCallback::Run(float value) const { SafeListenerExtensions::SafeInvoke(action, value); }

// With a previous time of 0.2, a current time of 0.6 and Forward, a target of 0.5 passes both
// bounds. An absent previous time drops the lower bound; reaching the end drops the upper one.
bool TweenTargetedActionCallback::CrossedForward(std::optional<float> p, std::optional<float> c, Direction d) const {
    return (!p || targetTime >= *p) && ((d == Direction::Forward && c && targetTime <= *c) || AtEnd(c, d));
}

bool TweenTargetedActionCallback::CrossedBackward(std::optional<float> p, std::optional<float> c, Direction d) const {
    return (!p || targetTime <= *p) && ((d == Direction::Backward && c && targetTime >= *c) || AtStart(c, d));
}

std::optional<float> TweenTargetedActionCallback::Normalized(std::optional<float> time) const {
    // Absence must survive the division, since the crossing rules read it as resting at an end.
    if (!time) return std::nullopt;
    return *time / duration;
}

// Leaving an end means moving off it: a jump from one end straight to the other leaves nothing behind that the
// start callbacks could report (it reaches the other end, which the end callbacks report).
void TweenForwardStartCallback::TryInvoke(std::optional<float> p, std::optional<float> c, Direction d) {
    if (d == Direction::Forward && !p && c) Run();
}

void TweenForwardEndCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    if (AtEnd(c, d)) Run();
}

void TweenBackwardStartCallback::TryInvoke(std::optional<float> p, std::optional<float> c, Direction d) {
    if (d == Direction::Backward && !p && c) Run();
}

void TweenBackwardEndCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    if (AtStart(c, d)) Run();
}

void TweenUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    Run(c ? *c : (d == Direction::Backward ? duration : 0.0f));
}

void TweenForwardUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    if (MovesForward(c, d)) Run(c ? *c : duration);
}

void TweenBackwardUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    if (MovesBackward(c, d)) Run(c ? *c : 0.0f);
}

void TweenNormalizedUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    Run(c ? *c / duration : (d == Direction::Backward ? 1.0f : 0.0f));
}

void TweenForwardNormalizedUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    if (MovesForward(c, d)) Run(c ? *c / duration : 1.0f);
}

void TweenBackwardNormalizedUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, Direction d) {
    if (MovesBackward(c, d)) Run(c ? *c / duration : 0.0f);
}

void TweenForwardCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c, Direction d) {
    if (CrossedForward(p, c, d)) Run();
}

void TweenBackwardCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c, Direction d) {
    if (CrossedBackward(p, c, d)) Run();
}

void TweenForwardNormalizedCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c,
                                                         Direction d) {
    // With a duration of 2 and a target of 0.5, a move from 0.8 to 1.2 seconds becomes 0.4 to 0.6
    // and runs the action.
    if (CrossedForward(Normalized(p), Normalized(c), d)) Run();
}

void TweenBackwardNormalizedCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c,
                                                          Direction d) {
    if (CrossedBackward(Normalized(p), Normalized(c), d)) Run();
}

}  // namespace Kovrin::Quillon::Animation
