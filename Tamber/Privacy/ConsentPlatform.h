#pragma once
// The client of a consent-management platform's service, as the platform-backed CMP (GoogleCMP) drives it: a
// consent-information update, loading the consent form, the consent status, showing the form and showing the
// privacy-options form. The service stores the resulting TC string where NativeData::TCString reads it.
//
// The program (or a test) installs a factory of its client with ConsentPlatform::InstallClient; a build without one
// has no platform-backed CMP, and the TCF manager takes the placeholder. Every completion is delivered on the main
// thread.
//
//   ConsentPlatform::InstallClient([] { return std::make_shared<MyClient>(); });

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kovrin::Tamber::Privacy {

// The service's consent status.
enum class ConsentInformationStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct FormError {
    std::string Message;
};
using ErrorCallback = std::function<void(const std::optional<FormError>&)>;

// A loaded consent form.
class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    // Shows the form; `dismissed` runs when it closes (with an error when it could not be shown).
    virtual void Show(ErrorCallback dismissed) = 0;
};

class IConsentPlatformClient {
public:
    using FormCallback = std::function<void(std::shared_ptr<IConsentForm>, const std::optional<FormError>&)>;

    virtual ~IConsentPlatformClient() = default;
    // Requests a consent-information update with default parameters.
    virtual void RequestConsentInfoUpdate(ErrorCallback done) = 0;
    // Loads the consent form; the form may be null.
    virtual void LoadConsentForm(FormCallback done) = 0;
    virtual ConsentInformationStatus GetConsentStatus() = 0;
    virtual void ShowPrivacyOptionsForm(ErrorCallback dismissed) = 0;
};

class ConsentPlatform {
public:
    using ClientFactory = std::function<std::shared_ptr<IConsentPlatformClient>()>;

    static void InstallClient(ClientFactory factory) { Factory() = std::move(factory); }
    static bool HasClient() { return static_cast<bool>(Factory()); }
    // A new client; null without a factory.
    static std::shared_ptr<IConsentPlatformClient> CreateClient() { return Factory() ? Factory()() : nullptr; }

private:
    static ClientFactory& Factory() {
        static ClientFactory factory;
        return factory;
    }
};

}  // namespace Kovrin::Tamber::Privacy
