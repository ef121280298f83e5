#pragma once
// Stand-in of the daily-gift notification-permission report.
//
// Stand-in behaviour: the reporter does nothing.

namespace Lexaline::Economy {

class PermissionStatusReporter {};

}  // namespace Lexaline::Economy
