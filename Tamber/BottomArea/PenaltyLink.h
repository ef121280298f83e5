#pragma once
// The offline-play penalty as the safe strip sees it. The penalty module sits above the ad flow (and so above the
// bottom area), so it fills these hooks beside its own classes; while one is unset the strip shows no penalty look,
// reads None and follows nothing. Main thread only.

#include "Engine/Core/Callback.h"
#include "Tamber/BottomArea/PenaltyLevel.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Kovrin::Tamber::Monetization::Internal {

struct PenaltyLink {
    using StatusListener = Engine::Callback<void(Tools::Penalty)>;

    // The current penalty level.
    static inline Tools::Penalty (*Status)() = nullptr;
    static inline void (*AddPersistentListener)(const StatusListener& listener) = nullptr;
    static inline void (*RemovePersistentListener)(const StatusListener& listener) = nullptr;
    // Puts the penalty look's switch on `skin`, choosing between its two banner objects; returns it.
    static inline Engine::Component* (*AttachSkin)(Engine::GameObject* skin, Engine::GameObject* softBanner,
                                                   Engine::GameObject* hardBanner) = nullptr;
    // Shows the look of `level` on a switch made by AttachSkin, with the record's soft and hard switches.
    static inline void (*ApplySkin)(Engine::Component* skin, Tools::Penalty level, bool softOn, bool hardOn) = nullptr;
};

}  // namespace Kovrin::Tamber::Monetization::Internal
