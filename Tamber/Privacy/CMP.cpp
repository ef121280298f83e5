/*
 * Obtains the user's privacy consent through a form and reports each outcome to the listeners of
 * BaseCMP. In GoogleCMP, Load asks the client for a consent update and then for the form, and
 * OnLoaded keeps the form and picks the status to report. Show and ForceShow note the current TC
 * string before a form opens, and OnFormDismissed compares it with the stored one to detect a
 * change. The client's callbacks hold the object weakly, so it must be owned by a shared_ptr
 * before these calls, or the callbacks find nothing and no result is raised.
 */
#include "Tamber/Privacy/CMP.h"

#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/Privacy/TCFManager.h"
#include "Tamber/Privacy/TCStringParser.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Privacy {

using Core::Log;
using Core::Internal::Tag;
using Tools::Internal::ListenerControlExtensions;

namespace {
const Engine::TypeRegistrar<BaseCMP> baseCmpType{"Kovrin.Tamber.Privacy.BaseCMP", "Tamber.Privacy.Core"};
const Engine::TypeRegistrar<CMPPlaceholder, BaseCMP> placeholderType{"Kovrin.Tamber.Privacy.CMPPlaceholder",
                                                                     "Tamber.Privacy.Core"};
const Engine::TypeRegistrar<GoogleCMP, BaseCMP> googleType{GoogleCMP::TypeName, GoogleCMP::ModuleName};

// Unguarded: the placeholder's listeners are called directly, as the manager's own code.
template <class... A>
void InvokeDirect(const Tools::Listener<A...>& listeners, const A&... args) {
    // The loop walks a copy, so a callback may change the original listener meanwhile. An
    // exception from a callback skips the remaining ones and reaches the caller of Load or Show.
    const Tools::Listener<A...> snapshot = listeners;
    for (const auto& callback : snapshot.Callbacks()) callback(args...);
}
}  // namespace

void BaseCMP::RaiseLoadCompleted(TCFStatus status) {
    if (onLoadCompleted) ListenerControlExtensions::SafeInvoke(onLoadCompleted, status);
}

void BaseCMP::OnClosed() {
    if (onClosed) ListenerControlExtensions::SafeInvoke(onClosed);
    Log::Info(Tag::PRIVACY, "TCF closed");
}

void BaseCMP::OnConsentChanged() {
    TCFManager::RaiseConsentChanged();
    Log::Info(Tag::PRIVACY, "TCF consent changed");
}

void BaseCMP::OnShown() { Log::Info(Tag::PRIVACY, "TCF shown"); }

void BaseCMP::OnLoadFailed(const std::string& message) {
    RaiseLoadCompleted(TCFStatus::FailedToLoad);
    Log::Warning(Tag::PRIVACY, "TCF error on load: " + message);
}

void BaseCMP::OnFailedToShow(const std::string& message) {
    if (onFailedToShow) ListenerControlExtensions::SafeInvoke(onFailedToShow);
    Log::Warning(Tag::PRIVACY, "TCF error on show: " + message);
}

bool BaseCMP::IsCmpChangeReConsentNeeded() const {
    const std::string tcString = Tools::NativeData::TCString();
    if (tcString.empty()) {
        Log::Info(Tag::PRIVACY, "TCString is empty");
        return true;
    }
    // The CMP id counts only by being readable: its value is logged, not compared.
    const std::optional<std::int64_t> cmpId = TCStringParser::GetCMPId(tcString);
    const std::optional<Engine::DateTime> updated = TCStringParser::GetTCStringLastUpdateTime(tcString);
    if (!cmpId || !updated) {
        // A string that does not read cannot show when consent was given: ask again.
        Log::Info(Tag::PRIVACY, "TCString is unreadable");
        return true;
    }
    Log::Info(Tag::PRIVACY, "Checking if TCString is outdated, last cmp id: " + std::to_string(*cmpId) +
                                ", last updated: " + updated->ToIsoString());
    // The update time is a UTC instant, so it is compared with the trusted clock's UTC time.
    const int days = (Tools::DateTimeAPI::UtcNow() - *updated).Days();
    // Part days are dropped: 390 days and 23 hours gives 390 and consent still holds, while 391
    // days asks again. An update time ahead of the clock gives zero or less and also holds.
    if (days <= DAYS_REQUIRED_FOR_RECONSENT) return false;
    Log::Info(Tag::PRIVACY, "TCString is outdated");
    return true;
}

void CMPPlaceholder::Load() {
    // Listeners run before Load returns, so they must be subscribed beforehand.
    InvokeDirect(onLoadCompleted, TCFStatus::NotNeeded);
}

void CMPPlaceholder::Show() {
    InvokeDirect(onClosed);
}

void CMPPlaceholder::ForceShow() {
    InvokeDirect(onClosed);
}

GoogleCMP::GoogleCMP() : GoogleCMP(ConsentPlatform::CreateClient()) {}

GoogleCMP::GoogleCMP(std::shared_ptr<IConsentPlatformClient> client) : _client(std::move(client)) {}

void GoogleCMP::Load() {
    if (!_client) {
        OnLoadFailed("Couldn't load form: no consent platform client");
        return;
    }
    std::weak_ptr<BaseCMP> weak = weak_from_this();
    _client->RequestConsentInfoUpdate([weak](const std::optional<FormError>& error) {
        // The downcast is valid because the weak pointer was taken from a GoogleCMP.
        auto self = std::static_pointer_cast<GoogleCMP>(weak.lock());
        // If the CMP was destroyed while the request was pending, the chain ends here without a
        // load result.
        if (!self) return;
        // A failed update does not stop the chain: the form is still requested, and its answer
        // decides the result.
        if (error) Log::Error(Tag::PRIVACY, error->Message);
        self->_client->LoadConsentForm(
            [weak](std::shared_ptr<IConsentForm> form, const std::optional<FormError>& loadError) {
                if (auto cmp = std::static_pointer_cast<GoogleCMP>(weak.lock())) cmp->OnLoaded(std::move(form), loadError);
            });
    });
}

void GoogleCMP::OnLoaded(std::shared_ptr<IConsentForm> form, const std::optional<FormError>& error) {
    if (error) {
        OnLoadFailed("Couldn't load form: " + error->Message);
        return;
    }
    if (!form) {
        OnLoadFailed("Consent form is null.");
        return;
    }
    // Stored before any listener runs, so a listener that calls Show on the load result finds the
    // form.
    _consentForm = std::move(form);
    _isLoaded = true;
    // A form shown before settles the result as Completed, and the client's status is not asked.
    if (TCFManager::HasBeenShownBefore()) {
        RaiseLoadCompleted(TCFStatus::Completed);
        return;
    }
    const ConsentInformationStatus status = _client->GetConsentStatus();
    // Besides Required, any status numbered above Obtained counts as required, so a value not
    // named here leads to the form rather than past it.
    const bool required = status == ConsentInformationStatus::Required ||
                          static_cast<int>(status) > static_cast<int>(ConsentInformationStatus::Obtained);
    RaiseLoadCompleted(required ? TCFStatus::Loaded : TCFStatus::NotNeeded);
}

void GoogleCMP::Show() {
    if (!_consentForm) {
        OnLoadFailed("Consent form is not loaded.");
        return;
    }
    // With recent consent no form opens, so the answer goes out as a load result and onClosed is
    // not raised.
    if (!IsCmpChangeReConsentNeeded()) {
        RaiseLoadCompleted(TCFStatus::Completed);
        return;
    }
    // Must be read before the form opens. Read later, it could already hold the new choice, and
    // OnFormDismissed would see no change.
    _currentTCString = Tools::NativeData::TCString();
    std::weak_ptr<BaseCMP> weak = weak_from_this();
    _consentForm->Show([weak](const std::optional<FormError>& error) {
        if (auto self = std::static_pointer_cast<GoogleCMP>(weak.lock())) self->OnFormDismissed(error);
    });
}

// Needs no loaded form and skips the age check, so choices can be reopened while consent is still
// recent.
void GoogleCMP::ForceShow() {
    _currentTCString = Tools::NativeData::TCString();
    if (!_client) {
        OnFailedToShow("Couldn't show form: no consent platform client");
        return;
    }
    std::weak_ptr<BaseCMP> weak = weak_from_this();
    _client->ShowPrivacyOptionsForm([weak](const std::optional<FormError>& error) {
        // Logged before the weak pointer is tried, so the error is recorded even when the CMP is
        // gone.
        if (error) Log::Error(Tag::PRIVACY, "Couldn't show privacy options form: " + error->Message);
        if (auto self = std::static_pointer_cast<GoogleCMP>(weak.lock())) self->OnFormDismissed(error);
    });
}

void GoogleCMP::OnFormDismissed(const std::optional<FormError>& error) {
    if (error) {
        OnFailedToShow("Couldn't show form: " + error->Message);
        return;
    }
    // An empty string before and a filled one now counts as a change. Consent listeners run first,
    // so onClosed listeners find the change already announced; with equal strings only onClosed is
    // raised.
    if (_currentTCString != Tools::NativeData::TCString()) OnConsentChanged();
    if (onClosed) ListenerControlExtensions::SafeInvoke(onClosed);
    OnShown();
}

}  // namespace Kovrin::Tamber::Privacy
