/*
 * Decides whether the US-privacy panel is due, opens and closes it through the platform service,
 * and records the answer in the preferences. Init requests the location, and its delivery fills
 * the shared GdprState that the applicability test reads. AskConsentIEnumerator opens the panel
 * and then watches the same state until ApplyConsent or RevokeConsent sets the click flag or the
 * panel is no longer open. Both answers write the status and the privacy string before they close
 * the panel.
 */
#include "Tamber/Privacy/GdprManager.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Privacy/PrivacyTemplates.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Privacy {

using Core::Log;
using Core::Internal::Tag;

namespace {

// The panel is held through a weak handle because other code may destroy it, as its own back
// button does in privacy mode.
struct GdprState {
    Engine::WeakHandle<Engine::GameObject> privacyPanel;
    Tools::LocationData locationData;
    bool consentButtonClicked = false;
};

GdprState& State() {
    static GdprState state;
    return state;
}

const Engine::TypeRegistrar<Internal::BaseGdprManager> baseType{"Kovrin.Tamber.Privacy.Internal.BaseGdprManager",
                                                                 "Tamber"};
const Engine::TypeRegistrar<Internal::GdprManagerPlaceholder, Internal::BaseGdprManager> placeholderType{
    "Kovrin.Tamber.Privacy.Internal.GdprManagerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry gdprManagerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::GdprManager, Engine::TypeOf<Internal::BaseGdprManager>(),
    Engine::TypeOf<Internal::GdprManagerPlaceholder>()};

}  // namespace

namespace Internal {

void BaseGdprManager::OpenPanel() {
    // Without this check a second request would overwrite the handle, and ClosePanel could no
    // longer reach the first panel.
    if (IsOpen(State().privacyPanel)) return;
    const auto developer = Core::DeveloperData::Instance();
    const Core::TemplateRef custom = developer ? developer->CustomPrivacyTemplate : Core::TemplateRef{};
    GdprManager::SetPanel(InstantiatePanel(custom, Core::ResourceData::Require().PrivacyPanel));
}

void BaseGdprManager::ClosePanel() {
    GdprState& s = State();
    if (!IsOpen(s.privacyPanel)) return;
    // The handle is copied and the shared one cleared before the destruction is scheduled. A new
    // panel can therefore open in the meantime, and the delayed call still destroys the old one.
    const Engine::WeakHandle<Engine::GameObject> panel = s.privacyPanel;
    s.privacyPanel.Reset();
    // On a later frame, not inside the click of the button that answered.
    Core::RoutineManager::InvokeAfterSecondsRealtime(
        [panel] {
            // Something else may have destroyed the panel during the delay; the handle then gives
            // null and nothing is left to do.
            if (Engine::GameObject* object = panel.Get()) Engine::Object::Destroy(object);
        },
        0.f);
}

}  // namespace Internal

void GdprManager::Init() {
    Tools::GeoLocation::RequestCountryCodeAsync(ENGINE_STATIC_CALLBACK(GdprManager::OnLocation), 4);
}

void GdprManager::OnLocation(const Tools::LocationData& location) { State().locationData = location; }

// Denied asks again just as Unknown does, so an opted-out user gets the panel at the next unforced
// request; Consented and TCFHandled do not. Until OnLocation has run the location is empty, and
// the base service's test for "US" and "CA" fails.
bool GdprManager::ConsentShouldBeRequested() {
    const Tools::LocationData& location = State().locationData;
    Log::InfoSilent(Tag::ADS, "User region is " + location.CountryCode);
    if (Instance().IsGDPRApplicable(location)) {
        const ConsentStatus status = GetStatus();
        return status == ConsentStatus::Denied || status == ConsentStatus::Unknown;
    }
    Log::InfoSilent(Tag::ADS, "GDPR is not applicable");
    return false;
}

Engine::RoutineHandle GdprManager::AskConsentAsync(bool forced) {
    return Core::RoutineManager::Invoke(AskConsentIEnumerator(forced));
}

Engine::Routine GdprManager::AskConsentIEnumerator(bool forced) {
    if (!forced && !ConsentShouldBeRequested()) co_return;
    GdprState& s = State();
    // Cleared before the panel opens, since a flag left by an earlier answer would end the wait at
    // once.
    s.consentButtonClicked = false;
    OpenPopup();
    // A panel that goes without an answer (its own back button in privacy mode destroys it) counts as cancelled.
    auto settled = [] { return State().consentButtonClicked || !Internal::IsOpen(State().privacyPanel); };
    co_await Engine::WaitUntil(settled);
}

void GdprManager::OpenPopup() { Instance().OpenPopup(); }

void GdprManager::ApplyConsent() {
    SetStatus(ConsentStatus::Consented);
    SetCCPAString(CONSENTED_STRING);
    Log::Info(Tag::ADS, "CCPA consent applied");
    Instance().ClosePopup();
    // Set after both preferences are written, so a routine released by the flag reads the new
    // answer.
    State().consentButtonClicked = true;
}

void GdprManager::RevokeConsent() {
    SetStatus(ConsentStatus::Denied);
    SetCCPAString(OPTED_OUT_STRING);
    Log::Info(Tag::ADS, "CCPA consent revoked");
    Instance().ClosePopup();
    State().consentButtonClicked = true;
}

// TCFHandled does not count here, because that status means the TCF form took over and not that
// this panel was answered.
bool GdprManager::HasBeenShownBefore() {
    const ConsentStatus status = GetStatus();
    return status == ConsentStatus::Consented || status == ConsentStatus::Denied;
}

// Holds only while a location request is running. If the location known so far already calls for
// consent but is not fresh, the loader waits; otherwise it waits until the lookup reports itself
// confident.
bool GdprManager::LoaderHoldRequired() {
    if (!Tools::GeoLocation::IsRequesting()) return false;
    if (ConsentShouldBeRequested() && !Tools::GeoLocation::IsFresh()) return true;
    return !Tools::GeoLocation::IsConfident();
}

// A missing key reads as 0, which is ConsentStatus::Unknown, so a new player counts as not yet
// asked.
ConsentStatus GdprManager::GetStatus() {
    return static_cast<ConsentStatus>(Engine::PlayerPrefs::GetInt(GDPR_STATUS_KEY, 0));
}

void GdprManager::SetStatus(ConsentStatus status) {
    Engine::PlayerPrefs::SetInt(GDPR_STATUS_KEY, static_cast<std::int32_t>(status));
}

void GdprManager::SetCCPAString(const std::string& text) { Engine::PlayerPrefs::SetString(CCPA_STRING_KEY, text); }

Engine::GameObject* GdprManager::PrivacyPanel() {
    GdprState& s = State();
    return Internal::IsOpen(s.privacyPanel) ? s.privacyPanel.Get() : nullptr;
}

const Tools::LocationData& GdprManager::LocationData() { return State().locationData; }

void GdprManager::SetPanel(Engine::GameObject* panel) { State().privacyPanel = Engine::WeakHandle<Engine::GameObject>(panel); }

// Replacing the state drops the panel handle without destroying an open panel. The stored answer
// in the preferences is not touched either.
void GdprManager::ResetForTesting() {
    State() = GdprState{};
    Tools::PlatformFacade<Internal::BaseGdprManager>::ResetForTesting();
}

namespace {
const Core::StaticStateReset resetForTesting{&GdprManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Privacy
