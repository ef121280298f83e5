/*
 * Shows the soft or hard no-connection banner for a penalty level and cycles the hard banner's
 * pictures while that banner is active. Hooks filled during static initialisation hand the bottom
 * area the current level, the listener functions and two small functions that attach and update a
 * skin. A level passed through the update hook reaches Apply, which only switches objects active
 * or inactive. The picture cycle starts and stops from that switching alone, so nothing here has
 * to start it by hand.
 */
#include "Tamber/Penalty/PenaltySkin.h"

#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Tamber/BottomArea/PenaltyLink.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {
const Engine::TypeRegistrar<PenaltySkin, Engine::Component> penaltySkinType{"Kovrin.Tamber.Tools.Internal.PenaltySkin",
                                                                            "Tamber", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<NoConnectionHardBanner, Engine::Component> hardBannerType{
    "Kovrin.Tamber.Tools.Internal.NoConnectionHardBanner", "Tamber", Engine::TypeFlags::Component};

void SetActive(const Engine::WeakHandle<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The bottom area sits below this module and shows the looks through its hooks.
const bool bottomAreaHooksSet = [] {
    using Link = Monetization::Internal::PenaltyLink;
    Link::Status = &PenaltyManager::Status;
    Link::AddPersistentListener = &PenaltyManager::AddPersistentListener;
    Link::RemovePersistentListener = &PenaltyManager::RemovePersistentListener;
    Link::AttachSkin = [](Engine::GameObject* skin, Engine::GameObject* soft,
                          Engine::GameObject* hard) -> Engine::Component* {
        auto* component = skin->AddComponent<PenaltySkin>();
        component->SetBanners(soft, hard);
        return component;
    };
    Link::ApplySkin = [](Engine::Component* skin, Penalty level, bool softOn, bool hardOn) {
        // A null pointer or a component of another type fails the cast, and the call then does
        // nothing.
        if (auto* look = dynamic_cast<PenaltySkin*>(skin)) look->Apply(level, softOn, hardOn);
    };
    return true;
}();
}  // namespace

void PenaltySkin::SetBanners(Engine::GameObject* softBanner, Engine::GameObject* hardBanner) {
    _softBanner = softBanner;
    _hardBanner = hardBanner;
}

void PenaltySkin::ActivateSoftBanner() {
    GetGameObject()->SetActive(true);
    SetActive(_softBanner, true);
    SetActive(_hardBanner, false);
}

void PenaltySkin::ActivateHardBanner() {
    GetGameObject()->SetActive(true);
    SetActive(_softBanner, false);
    SetActive(_hardBanner, true);
}

// The banners keep their own active flags here. Both Activate methods set both flags, so an old
// choice cannot come back with the object.
void PenaltySkin::DeactivateAll() { GetGameObject()->SetActive(false); }

void PenaltySkin::Apply(Penalty level, bool softPenaltyOn, bool hardPenaltyOn) {
    switch (level) {
        case Penalty::None:
        case Penalty::Green: DeactivateAll(); return;
        case Penalty::Red:
        case Penalty::Black:
            // With the hard switch off, Red and Black take the Yellow path: Black with the soft
            // switch on shows the soft banner, and with both switches off the skin is hidden.
            if (hardPenaltyOn) {
                ActivateHardBanner();
                return;
            }
            [[fallthrough]];
        case Penalty::Yellow:
            if (softPenaltyOn) {
                ActivateSoftBanner();
            } else {
                DeactivateAll();
            }
            return;
    }
    DeactivateAll();
}

void NoConnectionHardBanner::SetBannerImage(Engine::Image* image) { _bannerImage = image; }

void NoConnectionHardBanner::SetHardBannerImages(std::vector<Engine::SpritePtr> images) {
    _hardBannerImages = std::move(images);
}

void NoConnectionHardBanner::OnEnable() {
    _index = 0;
    _cycle = StartRoutine(Cycle());
}

void NoConnectionHardBanner::OnDisable() {
    StopRoutine(_cycle);
    _cycle = {};
}

Engine::Routine NoConnectionHardBanner::Cycle() {
    while (true) {
        ShowCurrent();
        co_await Engine::WaitForSeconds(IMAGE_SECONDS);
        // Wrapping by the present size also covers a list replaced during the wait: index 4 with a
        // new list of 2 becomes 5 % 2 = 1. An empty list is skipped because a remainder by zero is
        // undefined.
        if (!_hardBannerImages.empty()) _index = (_index + 1) % _hardBannerImages.size();
    }
}

void NoConnectionHardBanner::ShowCurrent() {
    if (!_bannerImage || _index >= _hardBannerImages.size()) return;
    _bannerImage->SetSprite(_hardBannerImages[_index]);
}

}  // namespace Kovrin::Tamber::Tools::Internal
