#pragma once
// The no-connection banners that the ad flow's bottom area shows in the banner slot by the offline-play penalty:
// PenaltySkin switches between its soft and hard banner (two child objects of the banner-area template), and
// NoConnectionHardBanner cycles the hard banner's pictures on its image, one per second of scaled game time (the
// engine's game clock, slowed or stopped by the time scale), starting with the first picture each time its object
// becomes active and stopping when it becomes inactive.
//
//   skin->SetBanners(soft, hard);
//   skin->Apply(PenaltyManager::Status(), softSwitch, hardSwitch);    // the bottom area, on show and on each change
//
// Main thread only; the logic needs no drawing (the image's sprite is the only output).

#include <cstddef>
#include <vector>

#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Penalty/PenaltyManager.h"

namespace Engine {
class Image;
}

namespace Kovrin::Tamber::Tools::Internal {

class PenaltySkin : public Engine::Component {
public:
    // The two banner objects of the template.
    void SetBanners(Engine::GameObject* softBanner, Engine::GameObject* hardBanner);

    // This object and the soft banner active, the hard one inactive.
    void ActivateSoftBanner();
    // This object and the hard banner active, the soft one inactive.
    void ActivateHardBanner();
    // This object inactive.
    void DeactivateAll();

    // What the bottom area shows for a level: nothing for None and Green; the soft banner for Yellow while the soft
    // switch is on; the hard banner for Red and Black while the hard switch is on, else as for Yellow.
    void Apply(Penalty level, bool softPenaltyOn, bool hardPenaltyOn);

private:
    Engine::WeakHandle<Engine::GameObject> _softBanner;
    Engine::WeakHandle<Engine::GameObject> _hardBanner;
};

class NoConnectionHardBanner : public Engine::Component {
public:
    static constexpr double IMAGE_SECONDS = 1.0;

    // The image the pictures are shown on, and the pictures in order (the template needs at least one).
    void SetBannerImage(Engine::Image* image);
    void SetHardBannerImages(std::vector<Engine::SpritePtr> images);

    // The index of the picture on show; 0 before the first.
    std::size_t CurrentIndex() const { return _index; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Cycle();
    void ShowCurrent();

    Engine::WeakHandle<Engine::Image> _bannerImage;
    std::vector<Engine::SpritePtr> _hardBannerImages;
    std::size_t _index = 0;
    Engine::RoutineHandle _cycle;
};

}  // namespace Kovrin::Tamber::Tools::Internal
