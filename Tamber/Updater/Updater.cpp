/*
 * Detects that the game runs in a new version and, when remote config asks for it, opens an update
 * popup whose button leads to the store page. Init prepares the template and the stored version,
 * checks once, then subscribes CheckUpdate to later config fetches. A detected version change
 * notifies listeners, while an unchanged version goes on to the force-update setting. Every popup
 * request ends in OpenPopup, which makes at most one popup until the shared state is reset.
 */
#include "Tamber/Updater/Updater.h"

#include "Engine/Core/TextAnchor.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Core::RemoteConfigManager;
using Engine::PlayerPrefs;
using Internal::ListenerControlExtensions;

constexpr const char* UPDATE = "UPDATE";

const Engine::TypeRegistrar<ForceUpdatePanel, Engine::Component> panelType{"Kovrin.Tamber.Tools.ForceUpdatePanel",
                                                                          "Tamber", Engine::TypeFlags::Component};

// popupMade is separate from the handle, so the one-popup guard does not depend on whether the
// popup object still exists.
struct State {
    bool versionChanged = false;
    Listener<> updateCompleted;
    Engine::WeakHandle<Engine::GameObject> popup;
    bool popupMade = false;
};

// The state is built on first use, so it is ready even for code that runs during static
// initialisation.
State& St() {
    static State state;
    return state;
}

// A template under the SDK canvas, or at the top level when it draws on a canvas of its own.
Engine::GameObject* Instantiate(const Engine::TemplatePtr& templ) {
    // Created without a parent first, because the check for OwnCanvas needs the finished object.
    Engine::GameObject* object = templ->Instantiate(nullptr);
    if (!object->GetComponent<Core::OwnCanvas>()) object->SetParent(Core::UIElements::CanvasTransform());
    return object;
}

const Core::StaticStateReset resetForTesting{&Updater::ResetForTesting};

}  // namespace

void UrlOpener::Open(const std::string& url) {
    // Without an installed Opener the address is only logged, so a click on the update button
    // stays harmless.
    if (Opener) {
        Opener(url);
        return;
    }
    Log::Info(UPDATE, "This platform opens no address: " + url);
}

void Updater::Init() {
    RegisterBuiltInTemplate();
    // Must run before CheckUpdate, which compares against this key. With neither key stored, the
    // running version is written and no change is seen; a stored game version of "1.2" under a
    // running "1.3" does count as an update.
    if (!PlayerPrefs::HasKey(LAST_VERSION_KEY)) {
        PlayerPrefs::SetString(LAST_VERSION_KEY, PlayerPrefs::HasKey(GAME_VERSION_KEY)
                                                     ? PlayerPrefs::GetString(GAME_VERSION_KEY)
                                                     : Engine::Application::Version());
    }
    // The direct call covers a fetch already completed under this version; the listener covers
    // those that finish later.
    CheckUpdate();
    RemoteConfigManager::AddFetchListener(ENGINE_STATIC_CALLBACK(Updater::CheckUpdate));
    if (RemoteConfigManager::GetBoolValue(LAST_LEVEL_UPDATE_KEY, false)) {
        Core::UserData::AddLastLevelReachedListener(ENGINE_STATIC_CALLBACK(Updater::OnLastLevelReached));
    }
}

void Updater::CheckUpdate() {
    const std::string current = Engine::Application::Version();
    // Config fetched under another version is not acted on. After moving from "1.2" to "1.3",
    // nothing happens here until a fetch succeeds under "1.3", and the stored version stays "1.2"
    // until then.
    if (RemoteConfigManager::LastSuccessfulFetchVersion() != current) return;
    State& s = St();
    s.versionChanged = current != PlayerPrefs::GetString(LAST_VERSION_KEY);
    if (s.versionChanged) {
        // Stored before the listeners run, so they already find the new version under the key.
        PlayerPrefs::SetString(LAST_VERSION_KEY, current);
        ListenerControlExtensions::SafeInvoke(s.updateCompleted);
        return;
    }
    // Value 2 asks about availability first and opens the popup only on yes, value 1 opens the
    // flexible one without asking, and any other value does nothing.
    switch (RemoteConfigManager::GetIntValue(FORCE_UPDATE_KEY, 0)) {
        case 2:
            RequestImmediateIfUpdateAvailable();
            break;
        case 1:
            StartUpdateFlexible();
            break;
        default:
            break;
    }
}

// Shared by the force-update setting and the last-level listener. The popup waits for the answer,
// so it may open after this call has returned.
void Updater::RequestImmediateIfUpdateAvailable() {
    NativeData::GetIsUpdateAvailableAsync([](bool available) {
        if (available) StartUpdateImmediate();
    });
}

bool Updater::IsFirstLaunchAfterUpdate() { return St().versionChanged; }

void Updater::AddUpdateListener(const Listener<>::Function& action) { St().updateCompleted += action; }
void Updater::RemoveUpdateListener(const Listener<>::Function& action) { St().updateCompleted -= action; }

void Updater::StartUpdateFlexible() {
    Log::Info(UPDATE, "Flexible update started");
    OpenPopup(UpdateType::Flexible);
}

void Updater::StartUpdateImmediate() {
    Log::Info(UPDATE, "Immediate update started");
    OpenPopup(UpdateType::Immediate);
}

void Updater::OnLastLevelReached() { RequestImmediateIfUpdateAvailable(); }

void Updater::OpenPopup(UpdateType type) {
    State& s = St();
    if (s.popupMade) return;
    const std::shared_ptr<Core::DeveloperData> developer = Core::DeveloperData::Instance();
    // A custom template serves both update types. The fallback below is for Immediate alone, so a
    // Flexible request without a custom template opens nothing.
    Engine::TemplatePtr templ = developer ? developer->CustomUpdateTemplate.Get() : nullptr;
    if (!templ && type == UpdateType::Immediate) {
        const std::shared_ptr<Core::ResourceData> resources = Core::ResourceData::Instance();
        templ = resources ? resources->ForceUpdateImmediate.Get() : nullptr;
    }
    // Leaves popupMade false, so a later request can still open a popup.
    if (!templ) return;
    s.popup = Engine::WeakHandle<Engine::GameObject>(Instantiate(templ));
    s.popupMade = true;
}

Engine::GameObject* Updater::UpdatePopup() { return St().popup.Get(); }

void Updater::RegisterBuiltInTemplate() {
    // A template already found under this name is kept, which also makes repeated Init calls
    // register it just once.
    if (Engine::Resources::LoadTemplate(BUILT_IN_TEMPLATE)) return;
    Engine::Resources::RegisterTemplate(BUILT_IN_TEMPLATE, [](Engine::GameObject* parent) {
        Engine::RectTransform* root = Engine::RectTransform::Create(BUILT_IN_TEMPLATE, parent);
        // Anchors at opposite corners with no extra size stretch the root over its whole parent.
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        root->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.85f});  // blocks what is under it
        Engine::RectTransform* button = Engine::RectTransform::Create("UpdateButton", root);
        button->SetSizeDelta({600, 160});
        auto* image = button->GetGameObject()->AddComponent<Engine::Image>();
        auto* updateButton = button->GetGameObject()->AddComponent<Engine::Button>();
        updateButton->SetTargetGraphic(image);
        Engine::RectTransform* label = Engine::RectTransform::Create("Text", button);
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({0, 0});
        auto* text = label->GetGameObject()->AddComponent<Engine::Text>();
        text->SetText("UPDATE");
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        text->SetColor({0.1f, 0.1f, 0.1f, 1});
        // The label covers the whole button, so it must not take the clicks meant for the button.
        text->SetRaycastTarget(false);
        // ForceUpdatePanel::Start subscribes through this field and skips the subscription when it
        // is null.
        root->GetGameObject()->AddComponent<ForceUpdatePanel>()->_updateButton = updateButton;
        return root->GetGameObject();
    });
}

void Updater::ResetForTesting() {
    // Replacing the whole state drops the listeners and also lifts the one-popup guard.
    St() = State{};
    UrlOpener::Opener = nullptr;
}

// The address is asked for at each click, not stored when the panel starts.
void ForceUpdatePresenter::OpenStorePage() { UrlOpener::Open(NativeData::StoreURL()); }

void ForceUpdatePanel::Start() {
    if (_updateButton) _updateButton->onClick.Add(ENGINE_STATIC_CALLBACK(ForceUpdatePresenter::OpenStorePage));
}

}  // namespace Kovrin::Tamber::Tools
