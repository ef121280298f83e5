// The child of the crash test: keeps changing one domain as fast as it can, hurrying a save now and then, and tells
// its parent through a pipe after each change. The parent kills it with SIGKILL at a moment of its choosing.
//
//   persistence_crash_child <data folder> <pipe descriptor>
//   persistence_crash_child <data folder> exit      (changes a value and leaves main at once, a save still gathering)
//   persistence_crash_child <data folder> <pipe descriptor> ordered
//       (places step n in one domain and pays it in another, the payment's save ordered after the placing)

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "CrashState.h"
#include "Tamber/Persistence/PersistentData.h"

using namespace Kovrin::Tamber::Core;

namespace {
void Tell(int fd, const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) std::_Exit(3);  // the parent has gone
        written += static_cast<std::size_t>(n);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "ordered")) return 2;
    const std::string folder = argv[1];
    const std::string mode = argv[2];

    PersistentDataPlatform platform;
    platform.persistentDataPath = [folder] { return folder; };
    platform.enqueueOnMainThread = [](std::function<void()> action) { action(); };
    platform.reportException = [](const std::exception_ptr&) {};
    platform.logWarning = [](const std::string&) {};
    platform.gatherTime = std::chrono::milliseconds(2);
    if (mode == "exit") {
        platform.gatherTime = std::chrono::milliseconds(100);
        PersistentData::Configure(platform);
        PersistentData::Set("v", 1, CrashState::kDomain);
        return 0;
    }
    const int fd = std::atoi(mode.c_str());
    PersistentData::Configure(platform);

    if (argc == 4) {
        std::int64_t step = PersistentData::Get<std::int64_t>("placed", 0, CrashState::kPlacedDomain);
        Tell(fd, "S " + std::to_string(step));
        for (;;) {
            ++step;
            PersistentData::Set("placed", step, CrashState::kPlacedDomain);
            PersistentData::SaveInOrder(CrashState::kPlacedDomain, CrashState::kPaidDomain);
            PersistentData::Set("paid", step, CrashState::kPaidDomain);
            Tell(fd, std::to_string(step));
            ::usleep(1000);  // steps a little apart, as placings come, so that both saves reach the disk between kills
        }
    }

    const auto domain = PersistentData::GetDomainData(CrashState::kDomain);
    if (domain->Count() == 0) {
        for (int k = 0; k < CrashState::kFixedKeys; ++k) {
            PersistentData::Set(CrashState::FixedKey(k), CrashState::FixedValue(k), CrashState::kDomain);
        }
        PersistentData::Set("state", CrashState::Text(0), CrashState::kDomain);
        PersistentData::Shutdown();
    }
    std::int64_t state = CrashState::Parse(PersistentData::Get<std::string>("state", "", CrashState::kDomain));
    if (state < 0) return 4;
    Tell(fd, "S " + std::to_string(state));
    for (;;) {
        ++state;
        PersistentData::Set("state", CrashState::Text(state), CrashState::kDomain);
        if (state % 64 == 0) PersistentData::SaveAll();
        Tell(fd, std::to_string(state));
    }
}
