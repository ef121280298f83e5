/*
 * Carries the tracking answer from the platform service to the listeners that need it. Init
 * registers its two listeners before anything can answer. Where a prompt is required they wait in
 * one shared state until InvokeAuthorizationStatusChanged runs them, and elsewhere they run during
 * registration itself. The name of the chosen pre-prompt template lives in the same state, so
 * GetPreATTTemplate has to run before an event is logged for its popupId to be filled.
 */
#include "Tamber/Privacy/NativeConsentManager.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Crypto/PCGRandom.h"
#include "Tamber/Privacy/PreATTPopups.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/Privacy/PrivacyStartup.h"
#include "Tamber/Privacy/PrivacyTemplates.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Privacy {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;
using Tools::Internal::ListenerControlExtensions;

namespace {

// Listeners stay in the list after an answer; only a removal or a reset takes them out, so a
// second answer runs them again.
struct NativeConsentState {
    Tools::Listener<AuthorizationStatus> authorizationStatusChanged;
    std::string preATTTemplateId;
};

// A function-local static is built on first use, so a caller that runs during static
// initialisation still finds it constructed.
NativeConsentState& State() {
    static NativeConsentState state;
    return state;
}

const Engine::TypeRegistrar<Internal::BaseNativeConsent> baseType{
    "Kovrin.Tamber.Privacy.Internal.BaseNativeConsent", "Tamber"};
const Engine::TypeRegistrar<Internal::NativeConsentPlaceholder, Internal::BaseNativeConsent> placeholderType{
    "Kovrin.Tamber.Privacy.Internal.NativeConsentPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry nativeConsentService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::NativeConsent, Engine::TypeOf<Internal::BaseNativeConsent>(),
    Engine::TypeOf<Internal::NativeConsentPlaceholder>()};

bool IsArcade() { return Core::ResourceData::GetStore() == Core::Store::Arcade; }

}  // namespace

namespace Internal {

// An empty callback returns early, since calling it would throw and be reported as a listener
// error. What a callback throws ends here and does not reach the caller of NativeConsentOptIn.
void BaseNativeConsent::AnswerAuthorized(StatusCallback callback) {
    if (!callback) return;
    try {
        callback(AuthorizationStatus::Authorized);
    } catch (...) {
        ListenerControlExtensions::OnCatch(std::current_exception(), "NativeConsentOptIn");
    }
}

}  // namespace Internal

// The listeners go in before the prompt is requested because the base NativeConsentOptIn answers
// within the call; added afterwards, they would miss that answer.
void NativeConsentManager::Init() {
    AddAuthorizationStatusChangedListener(ENGINE_STATIC_CALLBACK(NativeConsentManager::FetchAdId));
    AddAuthorizationStatusChangedListener(ENGINE_STATIC_CALLBACK(NativeConsentManager::StartHold));
    // Without a prompt the Add calls above have already run both listeners, so the advertising id
    // needs no further request here.
    if (!Instance().PromptRequired()) {
        PrivacyStartup::StartHold();
        return;
    }
    const auto developer = Core::DeveloperData::Instance();
    // A missing settings record, a switched-off pre-prompt or a Mac leads straight to the system
    // prompt. The null test must stay first, as the flag is read through the pointer.
    if (!developer || !developer->PreATTPopupActive || Tools::NativeData::IsRunningOnMac()) {
        OptIn();
        return;
    }
    // OptIn is handed over, not called: the system prompt waits until the pre-prompt runs its
    // callback.
    ShowPreATTPopup(&NativeConsentManager::OptIn);
}

void NativeConsentManager::OptIn() {
    Instance().NativeConsentOptIn([](AuthorizationStatus status) { InvokeAuthorizationStatusChanged(status); });
}

// The status is ignored, so the id is requested after a denial too;
// HandleAdvertisingIdentifierCallback then drops an empty result.
void NativeConsentManager::FetchAdId(AuthorizationStatus) {
    Instance().GetAdIdAsync(&NativeConsentManager::HandleAdvertisingIdentifierCallback);
}

void NativeConsentManager::StartHold(AuthorizationStatus) { PrivacyStartup::StartHold(); }

AuthorizationStatus NativeConsentManager::GetAuthorizationStatus() { return Instance().GetAuthorizationStatus(); }

// All three conditions must hold. The base FlowCompleted returns true, so a platform service that
// does not override it never causes a hold here.
bool NativeConsentManager::LoaderHoldRequired() {
    return GetAuthorizationStatus() == AuthorizationStatus::NotDetermined && !Instance().FlowCompleted() && !IsArcade();
}

// On a platform without a prompt the listener is called once and not stored, so there is nothing
// to remove later. On a prompt platform a listener added after the answer hears nothing until the
// next one.
void NativeConsentManager::AddAuthorizationStatusChangedListener(const StatusListener& listener) {
    if (Instance().PromptRequired()) {
        State().authorizationStatusChanged += listener;
        return;
    }
    if (listener) listener(IsArcade() ? AuthorizationStatus::Authorized : GetAuthorizationStatus());
}

void NativeConsentManager::RemoveAuthorizationStatusChangedListener(const StatusListener& listener) {
    State().authorizationStatusChanged -= listener;
}

// The event is logged before the listeners run. Its popupId is empty when the system prompt was
// requested without a template.
void NativeConsentManager::InvokeAuthorizationStatusChanged(AuthorizationStatus status) {
    NativeConsentState& s = State();
    Analytics::LogEvent(ATT_STATUS_CHANGED_EVENT_KEY,
                        {EventParam("status", ToString(status)), EventParam("popupId", s.preATTTemplateId)});
    // One failing listener must not keep the others (the advertising id, the start-up hold) from running.
    const Tools::Listener<AuthorizationStatus> listeners = s.authorizationStatusChanged;
    // The run goes over a copy, so a listener that adds or removes listeners changes the stored
    // list but not this round.
    if (listeners) ListenerControlExtensions::SafeInvoke(listeners, status);
}

// Only the id decides what is stored: the tracking flag and the error text are just logged, and an
// empty id leaves the previously saved one in place.
void NativeConsentManager::HandleAdvertisingIdentifierCallback(const std::string& advertisingId, bool trackingEnabled,
                                                               const std::string& errorMsg) {
    Log::InfoSilent(Tag::ADS, "Advertising ID fetch: advertisingId: \"" + GameData::RedactedId(advertisingId) +
                                  "\" | trackingEnabled: " + (trackingEnabled ? "True" : "False") +
                                  " | errorMsg: \"" + errorMsg + "\"");
    if (!advertisingId.empty()) PrivacyManager::SetIDFA(advertisingId);
}

void NativeConsentManager::UpdateConversionValue(int value) { Instance().UpdateConversionValue(value); }

// Anything other than Authorized opens the settings, NotDetermined included.
void NativeConsentManager::OpenSettingsIfDeclined() {
    if (GetAuthorizationStatus() != AuthorizationStatus::Authorized) Instance().OpenSettings();
}

bool NativeConsentManager::IsConsentPopupShownBefore() { return Instance().IsPopupShownBefore(); }

Core::TemplateRef NativeConsentManager::GetPreATTTemplate(const std::vector<Core::TemplateRef>& templates) {
    if (templates.empty()) return {};
    const int count = static_cast<int>(templates.size());
    // The clamp keeps the index inside the list: with 3 templates, a draw of 3 would become 2.
    const int index = std::min(Tools::PCGRandom::Default().NextInt(0, count), count - 1);
    State().preATTTemplateId = templates[static_cast<std::size_t>(index)].Name;
    return templates[static_cast<std::size_t>(index)];
}

const std::string& NativeConsentManager::PreATTTemplateId() { return State().preATTTemplateId; }

void NativeConsentManager::ShowPreATTPopup(std::function<void()> callback) {
    const auto developer = Core::DeveloperData::Instance();
    const auto resources = Core::ResourceData::Instance();
    Engine::GameObject* popup = nullptr;
    if (developer && !developer->CustomPreATTPopups.empty()) {
        // The developer's template goes in as the first argument and the SDK's as the second; the
        // unused one stays empty.
        popup = Internal::InstantiatePanel(GetPreATTTemplate(developer->CustomPreATTPopups), {});
    } else if (resources && !resources->PreATTPopups.empty()) {
        popup = Internal::InstantiatePanel({}, GetPreATTTemplate(resources->PreATTPopups));
    } else {
        // No template to show: ask the system prompt directly, so its answer still starts the hold.
        Log::Warning(Tag::ADS, "No pre-prompt template, requesting the tracking prompt directly");
        if (callback) callback();
        return;
    }
    // A template has to carry an IPreATTPopup, because this is the only place that hands over the
    // callback; without it the system prompt would not follow.
    if (auto* contract = popup->GetComponent<IPreATTPopup>()) {
        const Engine::WeakHandle<Engine::GameObject> handle(popup);
        // The callback runs before the popup is destroyed, and the weak handle covers a popup that
        // is already gone by then. PreATTEmptyPopup runs this inside SetPopupCallback, so the
        // prompt request then comes before the event below.
        contract->SetPopupCallback([callback, handle] {
            try {
                if (callback) callback();
            } catch (...) {
                ListenerControlExtensions::OnCatch(std::current_exception(), "ShowPreATTPopup");
            }
            if (Engine::GameObject* object = handle.Get()) Engine::Object::Destroy(object);
        });
    }
    Analytics::LogEvent(PRE_ATT_SHOWN_EVENT_KEY, {EventParam("popupId", State().preATTTemplateId)});
}

void NativeConsentManager::ResetForTesting() {
    State() = NativeConsentState{};
    // The base is named in full because this class's own ResetForTesting hides it; an unqualified
    // call would recurse.
    Tools::PlatformFacade<Internal::BaseNativeConsent>::ResetForTesting();
}

namespace {
const Core::StaticStateReset resetForTesting{&NativeConsentManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Privacy
