#pragma once
// Offers the second ad network to the ad flow under its mediation name, "admob". This build has no network SDK of
// its own, so the manager runs on the simulated SDK (SimGmaSdk.h), one per process, whose deliveries run once per
// frame from the first manager made. Since those ads are simulated, only a development run with simulated SDKs
// (MediationModules::SimulatedSdks) should register it, after the mediation core's registrations; idempotent.

#include <memory>

#include "Tamber/AdmobAdapter/GmaSdk.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

class AdmobModule {
public:
    AdmobModule() = delete;
    static void Register();
    // The process's simulated SDK, made on first use; its deliveries run once per frame from then on.
    static std::shared_ptr<IGmaSdk> Sdk();
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
