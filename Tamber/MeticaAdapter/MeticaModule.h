#pragma once
// Offers the ad-optimisation layer to the ad flow under its mediation name, "metica", only when the settings hold
// both its API key and its app id (a build without them, such as the shipped Linux one, has no such module). This
// build has no such SDK of its own, so the manager runs on the simulated ad-optimisation, MAX and pre-bid SDKs, the
// first two updated once per frame from the first manager made. Since those ads are simulated, only a development
// run with simulated SDKs (MediationModules::SimulatedSdks) should register it, after the mediation core's
// registrations, once the settings are read; idempotent.

#include <memory>

#include "Tamber/MeticaAdapter/MeticaSdk.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

class MeticaModule {
public:
    MeticaModule() = delete;
    // False (and nothing registered) when the key or the app id is empty.
    static bool Register();
    // The process's simulated SDK, made on first use; it and the simulated MAX SDK are updated once per frame from
    // then on.
    static std::shared_ptr<IMeticaSdk> Sdk();
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
