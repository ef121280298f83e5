#pragma once
// Connects analytics to the services it consults (remote values and their fetch notification, the user group and
// progress, the settings record's milestone lists, the store name, the debug flag). Run before Analytics::Init.

namespace Kovrin::Tamber::Core {

void ConnectAnalyticsServices();

}  // namespace Kovrin::Tamber::Core
