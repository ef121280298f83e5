/*
 * Creates the one shared BuildInfo on the first call.
 */
#include "Engine/Core/Build.h"

namespace Engine {

BuildInfo& BuildInfo::Current() {
    static BuildInfo info;
    return info;
}

}  // namespace Engine
