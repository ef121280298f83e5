#include "Tamber/WebPayments/DeviceBrowser.h"

#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Settings/ServiceUrl.h"
#include "Tamber/Tools/DesktopOpener.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Core::Internal::Tag;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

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
    if (UseDesktopOpener && !StartDesktopOpener(url)) Log::Warning(Tag::IAP, "The desktop could not open the page");
    return true;
}

}  // namespace Kovrin::Tamber::Tools
