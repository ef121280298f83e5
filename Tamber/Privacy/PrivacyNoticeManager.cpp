/*
 * Shows the privacy notice, waits for it to close and remembers that it was seen. One weak handle
 * to the open popup is the shared state: OpenPopup fills it, ClosePopup empties it and the waiting
 * routine polls it. DefaultPrivacyPopup sits on the popup and turns button presses into calls back
 * to the manager, so a press on continue is what normally ends the wait. The seen flag lives in
 * PlayerPrefs and outlasts the popup.
 */
#include "Tamber/Privacy/PrivacyNoticeManager.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/Privacy/PrivacyTemplates.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Privacy {

namespace {

Engine::WeakHandle<Engine::GameObject>& InfoPopupSlot() {
    static Engine::WeakHandle<Engine::GameObject> popup;
    return popup;
}

const Engine::TypeRegistrar<DefaultPrivacyPopup, Engine::Component> popupType{
    "Kovrin.Tamber.Privacy.Internal.DefaultPrivacyPopup", "Tamber", Engine::TypeFlags::Component};

}  // namespace

Engine::Routine PrivacyNoticeManager::AskConsentIEnumerator(bool forced) {
    if (InfoPopupSeen() && !forced) co_return;
    OpenPopup();
    // Polls the slot rather than the seen flag, so a popup destroyed by something other than
    // ClosePopup also ends the wait; a flag that was unset then stays unset, and the next unforced
    // request shows the notice again.
    auto closed = [] { return !Internal::IsOpen(InfoPopupSlot()); };
    co_await Engine::WaitUntil(closed);
}

Engine::RoutineHandle PrivacyNoticeManager::AskConsentAsync(bool forced) {
    return Core::RoutineManager::Invoke(AskConsentIEnumerator(forced));
}

void PrivacyNoticeManager::OpenPopup() {
    if (Internal::IsOpen(InfoPopupSlot())) return;
    const auto developer = Core::DeveloperData::Instance();
    const Core::TemplateRef custom = developer ? developer->CustomPrivacyPopup : Core::TemplateRef{};
    InfoPopupSlot() = Engine::WeakHandle<Engine::GameObject>(
        Internal::InstantiatePanel(custom, Core::ResourceData::Require().PrivacyPopup));
}

void PrivacyNoticeManager::ClosePopup() {
    Engine::WeakHandle<Engine::GameObject>& slot = InfoPopupSlot();
    if (!Internal::IsOpen(slot)) return;
    SetInfoPopupSeen(true);
    const Engine::WeakHandle<Engine::GameObject> popup = slot;
    // Emptied before the popup is destroyed, so the wait can end and OpenPopup can create a new
    // notice without delay. The callback holds its own weak handle and does nothing if the popup
    // is already gone by then.
    slot.Reset();
    Core::RoutineManager::InvokeAfterSecondsRealtime(
        [popup] {
            if (Engine::GameObject* object = popup.Get()) Engine::Object::Destroy(object);
        },
        0.f);
}

bool PrivacyNoticeManager::InfoPopupSeen() { return Engine::PlayerPrefs::GetInt(INFO_POPUP_SEEN_KEY, 0) == 1; }

void PrivacyNoticeManager::SetInfoPopupSeen(bool seen) { Engine::PlayerPrefs::SetInt(INFO_POPUP_SEEN_KEY, seen ? 1 : 0); }

Engine::GameObject* PrivacyNoticeManager::InfoPopup() {
    return Internal::IsOpen(InfoPopupSlot()) ? InfoPopupSlot().Get() : nullptr;
}

void PrivacyNoticeManager::ResetForTesting() { InfoPopupSlot().Reset(); }

namespace {
const Core::StaticStateReset resetForTesting{&PrivacyNoticeManager::ResetForTesting};
}  // namespace

void DefaultPrivacyPopup::Start() {
    if (_continueButton) _continueButton->onClick.Add(ENGINE_CALLBACK(this, DefaultPrivacyPopup, OnContinue));
    if (_privacyPolicyButton) {
        _privacyPolicyButton->onClick.Add(ENGINE_CALLBACK(this, DefaultPrivacyPopup, OnPrivacyPolicy));
    }
}

void DefaultPrivacyPopup::OnContinue() {
    if (_clickSound) _clickSound();
    PrivacyNoticeManager::ClosePopup();
}

void DefaultPrivacyPopup::OnPrivacyPolicy() {
    if (_clickSound) _clickSound();
    PrivacyManager::OpenPrivacyPolicyURL();
}

}  // namespace Kovrin::Tamber::Privacy
