#include "Quillon/Tamber/BottomArea.h"

#include <string>

#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Kovrin::Quillon::Tamber {

namespace {
const Engine::TypeRegistrar<IBottomAreaWrapper> regInterface{"Kovrin.Quillon.Tamber.IBottomAreaWrapper", "Quillon",
                                                             Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<BottomAreaPlaceholder, IBottomAreaWrapper> regPlaceholder{
    "Kovrin.Quillon.Tamber.BottomAreaPlaceholder", "Quillon"};
}  // namespace

float BottomAreaPlaceholder::RelativeSafeHeight() { return 0.0f; }
void BottomAreaPlaceholder::AddListener(const Listener&) {}
void BottomAreaPlaceholder::RemoveListener(const Listener&) {}
void BottomAreaPlaceholder::AddPersistentListener(const Listener&) {}
void BottomAreaPlaceholder::RemovePersistentListener(const Listener&) {}
void BottomAreaPlaceholder::AddCloseButtonListener(const CloseButtonListener&) {}
void BottomAreaPlaceholder::RemoveCloseButtonListener(const CloseButtonListener&) {}
void BottomAreaPlaceholder::TriggerVisibilityChanged() {}

IBottomAreaWrapper& BottomArea::Wrapper() {
    return detail::WrapperOf<IBottomAreaWrapper, BottomAreaPlaceholder>("Kovrin.Quillon.Tamber.BottomAreaWrapper");
}

}  // namespace Kovrin::Quillon::Tamber
