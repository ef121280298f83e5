#include "Tamber/Mediation/MediationModules.h"

#include <memory>
#include <string_view>

#include "Engine/Core/Callback.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Mediation/DmaxAdManagers.h"
#include "Tamber/Mediation/ManagerNames.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Mediation/SimMaxSdk.h"

namespace Kovrin::Tamber::Monetization::Mediation {

using Internal::Max::MaxAdManager;
using Internal::Max::SimMaxSdk;

namespace {

// The manager on the real SDKs, or on the simulated ones with their deliveries run every frame.
template <class Manager>
void RegisterMaxFamily(std::string_view mediation, bool simulated) {
    if (!simulated) {
        RegisterManagerType<Manager>(mediation);
        return;
    }
    RegisterManagerType<Manager>(mediation, [] {
        // The engine runs by the time the flow makes a manager; the deliveries follow its frames from then on.
        const auto update = ENGINE_STATIC_CALLBACK(SimMaxSdk::Update);
        Core::BaseCallbackHost::RemoveUpdateListener(update);
        Core::BaseCallbackHost::AddUpdateListener(update);
        return std::make_unique<Manager>(std::make_shared<SimMaxSdk>(), std::make_shared<Internal::SimAmazonSdk>());
    });
}

}  // namespace

void MediationModules::Register() {
    RegisterMaxFamily<MaxAdManager>("max", SimulatedSdks);
    RegisterMaxFamily<Internal::Max::DmaxAdManager>("dmax", SimulatedSdks);
    RegisterMaxFamily<Internal::Max::DxmaxAdManager>("dxmax", SimulatedSdks);
}

}  // namespace Kovrin::Tamber::Monetization::Mediation
