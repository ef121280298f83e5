#include "Tamber/Mediation/MediationModules.h"

#include <memory>

#include "Engine/Core/Callback.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Mediation/ManagerNames.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Mediation/SimMaxSdk.h"

namespace Kovrin::Tamber::Monetization::Mediation {

using Internal::Max::MaxAdManager;
using Internal::Max::SimMaxSdk;

void MediationModules::Register() {
    if (!SimulatedSdks) {
        RegisterManagerType<MaxAdManager>("max");
        return;
    }
    RegisterManagerType<MaxAdManager>("max", [] {
        // The engine runs by the time the flow makes a manager; the deliveries follow its frames from then on.
        const auto update = ENGINE_STATIC_CALLBACK(SimMaxSdk::Update);
        Core::BaseCallbackHost::RemoveUpdateListener(update);
        Core::BaseCallbackHost::AddUpdateListener(update);
        return std::make_unique<MaxAdManager>(std::make_shared<SimMaxSdk>(),
                                              std::make_shared<Internal::SimAmazonSdk>());
    });
}

}  // namespace Kovrin::Tamber::Monetization::Mediation
