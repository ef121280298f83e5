#pragma once
// The mediation modules this build carries, offered to the ad flow by name. Register() is called from the SDK's
// start-up (the composition root: its early phase, just before the ad flow's first step); it registers each manager class in the
// engine's named-type registry under its mediation's names (declared an IAdManager) and in the ad flow's allow-list.
// This build carries the MAX modules ("max" -> MaxAdManager, "dmax" -> DmaxAdManager, "dxmax" ->
// DxmaxAdManager); the other names of the flow's order resolve to nothing
// until their modules are added, so the flow falls back as it does for any unknown name.
//
// On a platform without the SDKs the managers run on the placeholder interpreters: every controller finds its SDK
// initialised, and no ad is ever ready. The development option SimulatedSdks (the executable's --simulated-ads)
// makes every manager registered afterwards run on the simulated mediation and pre-bid SDKs instead, with the
// simulated SDK's deliveries run once per frame.
//
//   MediationModules::SimulatedSdks = true;   // before the start-up
//   MediationModules::Register();

namespace Kovrin::Tamber::Monetization::Mediation {

class MediationModules {
public:
    MediationModules() = delete;

    static inline bool SimulatedSdks = false;

    // Idempotent.
    static void Register();
};

}  // namespace Kovrin::Tamber::Monetization::Mediation
