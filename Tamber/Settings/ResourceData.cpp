#include "Tamber/Settings/ResourceData.h"

#include "Engine/Core/Exceptions.h"
#include "Tamber/Neighbours/AppShell.h"

namespace Kovrin::Tamber::Core {

namespace {

std::shared_ptr<ResourceData>& Slot() {
    static std::shared_ptr<ResourceData> instance;
    return instance;
}

}  // namespace

std::shared_ptr<ResourceData> ResourceData::Instance() {
    auto& slot = Slot();
    if (!slot) slot = Internal::LoadSettingsRecord<ResourceData>(ResourceName);
    return slot;
}

std::shared_ptr<ResourceData> ResourceData::FromText(const std::string& text) {
    return Internal::ReadSettingsRecord<ResourceData>(text);
}

void ResourceData::SetInstance(std::shared_ptr<ResourceData> record) { Slot() = std::move(record); }

ResourceData& ResourceData::Require() {
    auto record = Instance();
    if (!record) throw Engine::NullReferenceException();
    return *record;
}

bool ResourceData::IsAdsAvailable() { return Require().AdsAvailable; }
bool ResourceData::IsIAPAvailable() { return Require().IAPAvailable; }
bool ResourceData::IsAnalyticsAvailable() { return Require().AnalyticsAvailable; }
ProjectEnvironment ResourceData::GetEnvironment() { return Require().Environment; }

Store ResourceData::GetStore() {
    const Store store = Require().BuildStore;
    return store == Store::Unknown ? NativeData::InstallSource() : store;
}

}  // namespace Kovrin::Tamber::Core
