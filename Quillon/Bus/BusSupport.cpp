#include "Quillon/Bus/BusSupport.h"

#include "Quillon/Kernel/BusExceptions.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Kovrin::Quillon::ServiceLocator::detail {

const std::shared_ptr<const void>& Unending() {
    // Never destroyed, so that it does not expire at the program's exit while buses made earlier still deliver.
    static const auto* const token = new std::shared_ptr<const void>(std::make_shared<const bool>(true));
    return *token;
}

void ReportFollowerFailure(std::exception_ptr error, const Engine::TypeInfo* targetType, const char* method) {
    SafeListenerExtensions::OnCatch(error, targetType, method);
}

void ThrowBusAlreadyRegistered(const Engine::TypeInfo& type) { throw BusAlreadyRegisteredException::Create(&type); }

}  // namespace Kovrin::Quillon::ServiceLocator::detail
