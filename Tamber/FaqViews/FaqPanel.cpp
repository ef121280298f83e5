/*
 * Ties a help-centre client, the FAQ controller and the on-screen view into one panel, and holds
 * the start option that puts an in-memory client behind it. The panel shares ownership of client
 * and controller, while the engine owns the view, which is reached through a weak handle, so
 * either side can go first. Init and OpenHelpCenter pass to the controller, whose page the view
 * then reads once a frame.
 */
#include "Tamber/FaqViews/FaqPanel.h"

#include "Engine/Core/Build.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/FaqViews/FaqPanelView.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/DesktopOpener.h"
#include "Tamber/Tools/Localization.h"

namespace Kovrin::Tamber::Support::Faq {
namespace {

using Core::Log;
using Core::Internal::Tag;

const Core::StaticStateReset resetForTesting{&FaqPanel::ResetForTesting};

// The engine's system-language number of the SDK's language: the same up to Ukrainian (38), then Vietnamese (39);
// the rest have no number of their own there (Unknown, 42).
int EngineLanguageOf(Tools::Language language) {
    // The cast holds only while both enums keep the same numbers up to 38.
    const int value = static_cast<int>(language);
    if (value <= 38) return value;
    return language == Tools::Language::Vietnamese ? 39 : FaqLocalizationHandler::kUnknownLanguage;
}

}  // namespace

FaqController::Options FaqPanel::PlatformOptions() {
    FaqController::Options options;
    if (auto table = Engine::Resources::LoadText("faq/FaqTranslations")) options.translations = table->text;
    options.systemLanguage = EngineLanguageOf(Tools::SystemLanguageOfDevice());
    options.useAndroidBackButton = true;
    options.isAndroid = Engine::BuildInfo::Current().platform == Engine::RuntimePlatform::Android;
    options.now = [] { return Engine::Time::RealtimeSinceStartup(); };
    options.networkReachable = [] {
        return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
    };
    // The address is recorded before the opener is tried, so it stays in OpenedUrls even when the
    // desktop cannot start one.
    options.openUrl = [](const std::string& url) {
        OpenedUrls.push_back(url);
        if (MailLinkOpener::UseDesktopOpener && !Tools::StartDesktopOpener(url)) {
            Log::Warning(Tag::FAQ, "The desktop could not open the page");
        }
    };
    return options;
}

// The controller is built on *_client, so _client must stay declared before _faq: it is then set
// first and destroyed last.
FaqPanel::FaqPanel(std::shared_ptr<IHelpCenterClient> client, std::function<void()> pump, FaqController::Options options)
    : _client(std::move(client)), _faq(std::make_shared<FaqController>(*_client, std::move(options))) {
    FaqPanelView* view = FaqPanelView::Build(_faq, std::move(pump));
    Engine::Object::DontDestroyOnLoad(view->GetGameObject());
    _view = view;
}

// The handle gives null once the engine has destroyed the view. Otherwise the root is hidden
// first, because Destroy waits for the end of the frame.
FaqPanel::~FaqPanel() {
    if (FaqPanelView* view = _view.Get()) {
        view->GetGameObject()->SetActive(false);
        Engine::Object::Destroy(view->GetGameObject());
    }
}

void FaqPanel::Init(const std::string& url, const std::string& appId, const std::string& clientId,
                    std::function<void()> onCompleted, std::function<void()> onClose,
                    std::function<void(const std::string& topic)> contactUs) {
    // Captures the view's handle and not the panel, since onClose may release the panel.
    auto close = [view = _view, onClose = std::move(onClose)] {
        if (FaqPanelView* shown = view.Get()) shown->GetGameObject()->SetActive(false);
        if (onClose) onClose();
    };
    _faq->Init(url, appId, clientId, std::move(onCompleted), std::move(close), std::move(contactUs));
}

std::shared_ptr<FaqPanel> FaqPanel::WithSampleArticles() {
    std::shared_ptr<FakeHelpCenterClient> client = FakeHelpCenterClient::WithSampleArticles();
    // The view keeps the pump and can outlast the panel until the end of the frame; the weak
    // pointer stops the pump from prolonging the client's life.
    std::weak_ptr<FakeHelpCenterClient> weak = client;
    return std::make_shared<FaqPanel>(client, [weak] {
        if (auto live = weak.lock()) live->Deliver();
    }, PlatformOptions());
}

void FaqPanel::ResetForTesting() { OpenedUrls.clear(); }

void UseSampleHelpCenter() {
    HelpCenter::FaqEnabledByDefault = true;
    // Starts from the current settings so that the others carry over, and sets the three values
    // before SetInstance makes the new object current.
    auto settings = std::make_shared<Core::TamberData>(Core::TamberData::Require());
    settings->ZendeskURL = kSampleHelpCenterAddress;
    settings->ZendeskAppID = "sample-app";
    settings->ZendeskClientID = "sample-client";
    Core::TamberData::SetInstance(std::move(settings));
    HelpCenter::FaqFactory = [] { return FaqPanel::WithSampleArticles(); };
    // The sample service is in memory: it is reachable whatever the device's connection.
    HelpCenter::NetworkReachable = [] { return true; };
}

}  // namespace Kovrin::Tamber::Support::Faq
