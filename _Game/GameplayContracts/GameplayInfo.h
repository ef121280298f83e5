#pragma once
// The gameplay info banner's contract: one banner for short messages in three sizes and three colour types, shown
// in five ways: a timed message (fades in, stays, fades out; on an open banner it cross-fades in), a chain of
// messages each held for its own time, a conditional message that stays until its owner runs the returned close
// action, a temporary message over the open banner, and a suspended message that comes back after temporary ones as
// long as its condition is not met. `InfoOpened` is raised for every message put up, `InfoClosed` once the banner
// has faded out with nothing restored. The banner's controller (`GameplayInfo::ViewController`) implements this and
// is exposed on the gameplay scene under both its own type and `IGameplayInfo`. Main thread; callers never keep the
// pointer beyond the gameplay scene.
//
//   info->OpenWithCustomMessage(text, InfoSize::Medium, InfoType::Warning, 1.5f);
//   std::function<void()> close = info->OpenWithConditionalClose(step, InfoSize::Medium, InfoType::Info, done);

#include <functional>
#include <string>

#include "Engine/Runtime/Notification.h"

namespace Lexaline::Gameplay::Feedback::GameplayInfo {

enum class InfoSize : int { Small = 0, Medium = 1, Large = 2 };

// Where the banner stands: centred at this share of the screen's height, as high as its medium size (the largest
// the game's messages use). The board keeps below this band, so that no message hides its top row.
inline constexpr float BannerAnchorY = 0.86f;
inline constexpr float BannerBandHeight = 56;
enum class InfoType : int { Info = 0, Warning = 1, Correct = 2 };

// Whether a conditional or suspended message is no longer wanted.
using ConditionCheck = std::function<bool()>;

class IGameplayInfo {
public:
    virtual ~IGameplayInfo() = default;

    // A timed message; cancels a running chain. Over an open conditional message it suspends that message and
    // brings it back after `displayDuration`; on a closed banner `displayDuration` has no effect.
    virtual void OpenWithCustomMessage(const std::string& message, InfoSize size, InfoType type,
                                       float displayDuration) = 0;
    // Appends to the chain and starts it when none runs; each item stays `holdDuration` seconds.
    virtual void EnqueueChainedMessage(const std::string& message, InfoSize size, InfoType type,
                                       float holdDuration) = 0;
    // A message that stays until the returned action is run (it starts the fade-out of the banner up now). When
    // `isConditionMet` is given it is also registered as the suspended message.
    virtual std::function<void()> OpenWithConditionalClose(const std::string& message, InfoSize size, InfoType type,
                                                           ConditionCheck isConditionMet) = 0;
    // Cross-fades the open banner to a new message; a conditional message keeps its condition.
    virtual void UpdateMessage(const std::string& message, InfoSize size, InfoType type) = 0;
    // A message over the open banner for `displayDuration`, then `onComplete` and the suspended message restored.
    virtual void ShowTemporaryMessage(const std::string& message, InfoSize size, InfoType type, float displayDuration,
                                      std::function<void()> onComplete) = 0;
    // Registers the message that comes back after temporary messages while `isConditionMet` answers false.
    virtual void SetSuspendablePopup(const std::string& message, InfoSize size, InfoType type,
                                     ConditionCheck isConditionMet) = 0;
    // Cancels the chain, forgets suspended and conditional messages and fades the banner out quickly.
    virtual void CloseImmediate() = 0;

    virtual Engine::Notification<>& InfoOpened() = 0;
    virtual Engine::Notification<>& InfoClosed() = 0;
};

}  // namespace Lexaline::Gameplay::Feedback::GameplayInfo
