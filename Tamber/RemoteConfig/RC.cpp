#include "Tamber/RemoteConfig/RC.h"

namespace Kovrin::Tamber::Core {

// Constant-initialised: ready before any other object of the program is made.
#define TAMBER_RC_DEFINE(key, category) const RC RC::key{#key, category, true};
TAMBER_RC_KEYS(TAMBER_RC_DEFINE)
#undef TAMBER_RC_DEFINE

const std::array<const RC*, RC::Count>& RC::All() {
#define TAMBER_RC_ADDRESS(key, category) &RC::key,
    static const std::array<const RC*, Count> all{TAMBER_RC_KEYS(TAMBER_RC_ADDRESS)};
#undef TAMBER_RC_ADDRESS
    return all;
}

}  // namespace Kovrin::Tamber::Core
