#pragma once
// Recording wrappers for all six facades: every call is appended to one process-wide journal as "Op(args)".

#include <string>
#include <vector>

namespace KernelTest {
std::vector<std::string>& Journal();
int& ExceptionReports();
}  // namespace KernelTest
