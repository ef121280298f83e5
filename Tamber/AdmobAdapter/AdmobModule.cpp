/*
 * Keeps one simulated SDK for the whole process, hands it out as the interface the adapter uses,
 * and ties its deliveries to the frame update.
 */
#include "Tamber/AdmobAdapter/AdmobModule.h"

#include <memory>

#include "Engine/Core/Callback.h"
#include "Tamber/AdmobAdapter/AdmobAdManager.h"
#include "Tamber/AdmobAdapter/SimGmaSdk.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Mediation/ManagerNames.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

namespace {

std::shared_ptr<SimGmaSdk>& Simulated() {
    static std::shared_ptr<SimGmaSdk> sdk;
    return sdk;
}

void Update() {
    if (Simulated()) Simulated()->Update();
}

}  // namespace

std::shared_ptr<IGmaSdk> AdmobModule::Sdk() {
    if (!Simulated()) {
        Simulated() = std::make_shared<SimGmaSdk>();
        // The listener is taken off before it is added, so a callback already on the list is not
        // run twice a frame.
        const auto update = ENGINE_STATIC_CALLBACK(Update);
        Core::BaseCallbackHost::RemoveUpdateListener(update);
        Core::BaseCallbackHost::AddUpdateListener(update);
    }
    return Simulated();
}

void AdmobModule::Register() { Mediation::RegisterManagerType<AdmobAdManager>("admob"); }

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
