#include "Tamber/WebPayments/DeviceBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Settings/ServiceUrl.h"

extern char** environ;

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Core::Internal::Tag;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void Spawn(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning(Tag::IAP, "The desktop could not open the page");
        return;
    }
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

const Core::StaticStateReset resetForTesting{[] {
    DeviceBrowser::Opened.clear();
    DeviceBrowser::UseDesktopOpener = false;
}};

}  // namespace

bool DeviceBrowser::IsOpenable(const std::string& url) {
    if (url.find_first_of(" \t\r\n") != std::string::npos) return false;
    if (StartsWith(url, "https://")) return url.size() > 8;
    return Core::ServiceUrl::AllowLoopbackHttp && StartsWith(url, "http://127.0.0.1");
}

bool DeviceBrowser::OpenURL(const std::string& url) {
    Opened.push_back(url);
    if (!IsOpenable(url)) {
        Log::Warning(Tag::IAP, "Refused to open a page that is not https: " + url);
        return false;
    }
    Log::Info(Tag::IAP, "Opening page: " + url);
    if (UseDesktopOpener) Spawn(url);
    return true;
}

}  // namespace Kovrin::Tamber::Tools
