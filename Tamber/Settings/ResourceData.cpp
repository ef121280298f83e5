/*
 * Answers feature and store questions from the kept record through Require, so each throws
 * NullReferenceException while that record is missing.
 */
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Core {

bool ResourceData::IsAdsAvailable() { return Require().AdsAvailable; }
bool ResourceData::IsIAPAvailable() { return Require().IAPAvailable; }
bool ResourceData::IsAnalyticsAvailable() { return Require().AnalyticsAvailable; }
ProjectEnvironment ResourceData::GetEnvironment() { return Require().Environment; }

Store ResourceData::GetStore() {
    const Store store = Require().BuildStore;
    // A store named by the build wins; the hook is asked only for Unknown.
    return store == Store::Unknown && InstalledStore ? InstalledStore() : store;
}

}  // namespace Kovrin::Tamber::Core
