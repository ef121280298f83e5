/*
 * Relays the back key to one listener. Setting a listener stores it in shared static state and
 * registers CheckBackButton with the callback hub; each hub update then polls the key and invokes
 * the listener, and clearing undoes both. The listening flag mirrors the registration, so the two
 * must change together.
 */
#include "Tamber/Settings/BackButtonHelper.h"

#include "Engine/Runtime/Input.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Core {

namespace {

struct BackState {
    Tools::Listener<> onBackButtonPressed;
    bool listening = false;
};

BackState& State() {
    static BackState state;
    return state;
}

}  // namespace

void BackButtonHelper::SetBackButtonListener(const Action& listener) {
    // GetStore throws NullReferenceException while the ResourceData record is missing.
    if (ResourceData::GetStore() == Store::AppStore) return;
    BackState& s = State();
    s.onBackButtonPressed = listener;
    // A later call while listening only swaps the callback and leaves the existing registration in
    // place.
    if (!s.listening) {
        s.listening = true;
        BaseCallbackHost::AddUpdateListener(ENGINE_STATIC_CALLBACK(BackButtonHelper::CheckBackButton));
    }
}

void BackButtonHelper::Clear() {
    BackState& s = State();
    s.onBackButtonPressed = nullptr;
    if (s.listening) {
        s.listening = false;
        BaseCallbackHost::RemoveUpdateListener(ENGINE_STATIC_CALLBACK(BackButtonHelper::CheckBackButton));
    }
}

bool BackButtonHelper::IsListening() { return State().listening; }

void BackButtonHelper::CheckBackButton() {
    if (!Engine::Input::BackKeyDown()) return;
    // A copy, so the listener may replace or clear itself while it runs.
    const auto listener = State().onBackButtonPressed;
    Tools::Internal::ListenerControlExtensions::SafeInvoke(listener);
}

void BackButtonHelper::ResetForTesting() { Clear(); }

namespace {
const StaticStateReset resetForTesting{&BackButtonHelper::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
