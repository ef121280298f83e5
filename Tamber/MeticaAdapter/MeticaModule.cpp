/*
 * Holds one process-wide simulated SDK, built on the first request and driven from then on by the
 * host's update callback. Registration is separate: it only offers the manager type and does not
 * create the SDK.
 */
#include "Tamber/MeticaAdapter/MeticaModule.h"

#include <memory>

#include "Engine/Core/Callback.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Mediation/ManagerNames.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "Tamber/MeticaAdapter/MeticaAdManager.h"
#include "Tamber/MeticaAdapter/SimMeticaSdk.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

namespace {

// Returned by reference so that Sdk() can fill the same pointer that Update() reads; it is null
// until then.
std::shared_ptr<SimMeticaSdk>& Simulated() {
    static std::shared_ptr<SimMeticaSdk> sdk;
    return sdk;
}

void Update() {
    if (Simulated()) Simulated()->Update();
    Max::SimMaxSdk::Update();
}

}  // namespace

std::shared_ptr<IMeticaSdk> MeticaModule::Sdk() {
    if (!Simulated()) {
        Simulated() = std::make_shared<SimMeticaSdk>();
        const auto update = ENGINE_STATIC_CALLBACK(Update);
        // Removing first keeps the callback from being listed twice, which would run two updates
        // per frame.
        Core::BaseCallbackHost::RemoveUpdateListener(update);
        Core::BaseCallbackHost::AddUpdateListener(update);
    }
    return Simulated();
}

bool MeticaModule::Register() {
    if (Core::TamberData::GetMeticaAPIKey().empty() || Core::TamberData::GetMeticaAppId().empty()) return false;
    Mediation::RegisterManagerType<MeticaAdManager>("metica");
    return true;
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
