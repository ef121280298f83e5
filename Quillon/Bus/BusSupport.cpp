#include "Quillon/Bus/BusSupport.h"

#include "Quillon/Kernel/BusExceptions.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"

namespace Kovrin::Quillon::ServiceLocator::detail {

void ReportFollowerFailure(std::exception_ptr error, const Engine::TypeInfo* targetType, const char* method) {
    SafeListenerExtensions::OnCatch(error, targetType, method);
}

void ThrowBusAlreadyRegistered(const Engine::TypeInfo& type) { throw BusAlreadyRegisteredException::Create(&type); }

}  // namespace Kovrin::Quillon::ServiceLocator::detail
