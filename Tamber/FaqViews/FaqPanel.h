#pragma once
// The FAQ panel as the help centre makes it: the controller over a help-centre client, with its view on the
// engine's UI. The panel object is kept across scene loads; closing hides it at once and the help centre then
// releases the panel, which destroys its objects. This platform's settings: the translation table from the
// resource "faq/FaqTranslations", the device language, request deadlines on the real-time clock, Refresh offline
// shows the error page, and the back key only on Android. Outside links the panel may open (http and https) are
// recorded in OpenedUrls and, in the window run (MailLinkOpener::UseDesktopOpener), handed to the desktop's opener.
//
// UseSampleHelpCenter is the start option of a build without a help-centre service: it turns the FAQ on by
// default, gives the three help-centre settings sample values and makes every panel over the in-memory client with
// a few sample articles, which needs no connection. Without it the Linux build's empty settings keep the FAQ off (every request is a mail).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Object.h"
#include "Tamber/Faq/FaqController.h"
#include "Tamber/HelpCenter/HelpCenter.h"

namespace Kovrin::Tamber::Support::Faq {

class FaqPanelView;

class FaqPanel final : public IFaqController {
public:
    // `pump` runs once a frame before the controller (the client's delivery of answers).
    FaqPanel(std::shared_ptr<IHelpCenterClient> client, std::function<void()> pump, FaqController::Options options);
    ~FaqPanel() override;
    FaqPanel(const FaqPanel&) = delete;
    FaqPanel& operator=(const FaqPanel&) = delete;

    InitialisationStatus Status() const override { return _faq->Status(); }
    void Init(const std::string& url, const std::string& appId, const std::string& clientId, std::function<void()> onCompleted,
              std::function<void()> onClose, std::function<void(const std::string& topic)> contactUs) override;
    void OpenHelpCenter(bool onStart) override { _faq->OpenHelpCenter(onStart); }

    FaqController& Controller() { return *_faq; }
    FaqPanelView* View() const { return _view.Get(); }

    static FaqController::Options PlatformOptions();
    static std::shared_ptr<FaqPanel> WithSampleArticles();

    static inline std::vector<std::string> OpenedUrls;
    static void ResetForTesting();

private:
    std::shared_ptr<IHelpCenterClient> _client;
    std::shared_ptr<FaqController> _faq;
    Engine::WeakHandle<FaqPanelView> _view;
};

inline constexpr const char* kSampleHelpCenterAddress = "https://help.lexaline.example";

void UseSampleHelpCenter();

}  // namespace Kovrin::Tamber::Support::Faq
