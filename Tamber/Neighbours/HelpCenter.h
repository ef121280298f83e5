#pragma once
// Support and the help centre, as far as the SDK core calls them until that subsystem is built.
//
// Stand-in behaviour: HelpCenter::Init does nothing; the mail-sender placeholder does nothing.

#include "Tamber/Neighbours/PlatformService.h"

namespace Kovrin::Tamber::Core {

struct HelpCenter {
    static void Init() {}
};

namespace Internal {

TAMBER_PLATFORM_SERVICE(BaseMailSender, MailSenderPlaceholder);

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
