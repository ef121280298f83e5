#include "Quillon/Tamber/Analytics.h"

#include <string>

#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Quillon::Runtime::WrappedTamber::GameData {

namespace {
using Kovrin::Quillon::Tamber::IAnalyticsWrapper;
const Engine::TypeRegistrar<IAnalyticsWrapper> regInterface{"Kovrin.Quillon.Tamber.IAnalyticsWrapper", "Quillon",
                                                            Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<AnalyticsPlaceholder, IAnalyticsWrapper> regPlaceholder{
    "Quillon.Runtime.WrappedTamber.GameData.AnalyticsPlaceholder", "Quillon"};
}  // namespace

void AnalyticsPlaceholder::LogException(const std::exception_ptr&) {}

IAnalyticsWrapper& Analytics::Wrapper() {
    return Kovrin::Quillon::Tamber::detail::WrapperOf<IAnalyticsWrapper, AnalyticsPlaceholder>(
        "Kovrin.Quillon.Tamber.AnalyticsWrapper");
}

}  // namespace Quillon::Runtime::WrappedTamber::GameData
