// The kernel's failure reporter, set when the facades are linked: the guarded calls' error lines go to the log facade,
// their exceptions to the crash-report facade.

#include <exception>
#include <string_view>

#include "Quillon/Kernel/FailureReporter.h"
#include "Quillon/Tamber/Analytics.h"
#include "Quillon/Tamber/Log.h"

namespace Kovrin::Quillon::Tamber {

namespace {

class FacadeFailureReporter final : public IFailureReporter {
public:
    void Error(std::string_view tag, std::string_view message) override { Log::Error(tag, message); }
    void LogException(const std::exception_ptr& exception) override {
        ::Quillon::Runtime::WrappedTamber::GameData::Analytics::LogException(exception);
    }
};

FacadeFailureReporter facadeReporter;
const bool reporterSet = (FailureReporter::Set(&facadeReporter), true);

}  // namespace

}  // namespace Kovrin::Quillon::Tamber
