// Linked into the framework's test programs that read its log lines (see tests/CMakeLists.txt).
#include "tests/support/EngineLogWrapper.h"
