#pragma once
// The consent-management platforms (CMPs) the TCF manager drives. BaseCMP carries the three listeners the manager
// subscribes (load result, form closed, failure to show) and the re-consent rule shared by every CMP:
// consent is asked again when the device has no TC string, when the stored one does not read, or when it was last
// updated more than 390 whole days ago by the trusted clock.
//
// CMPPlaceholder has no form: it reports NotNeeded on load and "closed" on every show. GoogleCMP drives the consent
// platform's client (ConsentPlatform.h); the TCF manager creates it by its type name, and only when the program
// installed a client.
//
// Main thread only. All log lines use the tag "PRV".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Tamber/Core/Listener.h"
#include "Tamber/Privacy/ConsentPlatform.h"
#include "Tamber/Privacy/ConsentTypes.h"

namespace Kovrin::Tamber::Privacy {

// Shared ownership lets the platform's callbacks outlive nothing: they hold the CMP weakly.
class BaseCMP : public std::enable_shared_from_this<BaseCMP> {
public:
    static constexpr int DAYS_REQUIRED_FOR_RECONSENT = 390;

    virtual ~BaseCMP() = default;

    virtual std::string Name() const = 0;
    virtual std::int64_t Id() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void ForceShow() = 0;
    // Raise onClosed (guarded), then log "TCF closed".
    virtual void OnClosed();
    // Raise the TCF manager's consent-changed listeners (guarded), then log "TCF consent changed".
    virtual void OnConsentChanged();
    virtual void OnShown();
    // Raise onLoadCompleted(FailedToLoad) (guarded), then log the warning "TCF error on load: " + message.
    virtual void OnLoadFailed(const std::string& message);
    // Raise onFailedToShow (guarded), then log the warning "TCF error on show: " + message.
    virtual void OnFailedToShow(const std::string& message);

    bool isLoaded() const { return _isLoaded; }
    // True when the device's TC string is empty, unreadable, or more than 390 whole days old.
    bool IsCmpChangeReConsentNeeded() const;

    Tools::Listener<TCFStatus> onLoadCompleted;
    Tools::Listener<> onClosed;
    Tools::Listener<> onFailedToShow;

protected:
    // Raises onLoadCompleted guarded; nothing without a listener.
    void RaiseLoadCompleted(TCFStatus status);

    bool _isLoaded = false;
};

class CMPPlaceholder : public BaseCMP {
public:
    std::string Name() const override { return "placeholder"; }
    std::int64_t Id() const override { return -1; }
    void Load() override;
    void Show() override;
    void ForceShow() override;
};

class GoogleCMP : public BaseCMP {
public:
    // The name by which the TCF manager looks the class up, and its module.
    static constexpr const char* TypeName = "Kovrin.Tamber.Privacy.GoogleCMP";
    static constexpr const char* ModuleName = "Tamber.Privacy.Core";

    // Takes a new client from ConsentPlatform.
    GoogleCMP();
    explicit GoogleCMP(std::shared_ptr<IConsentPlatformClient> client);

    std::string Name() const override { return "google"; }
    std::int64_t Id() const override { return 300; }
    void Load() override;
    void Show() override;
    void ForceShow() override;

private:
    void OnLoaded(std::shared_ptr<IConsentForm> form, const std::optional<FormError>& error);
    void OnFormDismissed(const std::optional<FormError>& error);

    std::shared_ptr<IConsentPlatformClient> _client;
    std::shared_ptr<IConsentForm> _consentForm;
    std::string _currentTCString;
};

}  // namespace Kovrin::Tamber::Privacy
