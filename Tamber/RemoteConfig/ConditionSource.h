#pragma once
// What the conditions of the local defaults and of the conditioned values are checked against: the analytics
// back-end's app id and user properties, the stored geolocation, the device's precise-locale region, the app's
// version and the SDK's version and edition numbers. The services that answer these are reached through this
// interface; the build's source answers what this build knows (the app's version from the engine, the SDK numbers
// from the SDK resource settings record, the stored geolocation and the precise-locale region when the program links
// them; no app id, no user properties) until those services set a source of their own.
//
//   ConditionSource::Set(std::make_shared<MySource>());
//   const ConditionSource& source = ConditionSource::Current();

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Core {

class ConditionSource {
public:
    virtual ~ConditionSource() = default;

    // The analytics back-end's app id; none when there is no back-end.
    virtual std::optional<std::string> GetAppId() const = 0;
    // The analytics user property's current value; none when it has no value.
    virtual std::optional<std::string> GetUserProperty(std::string_view name) const = 0;
    // Whether the stored geolocation is recent enough to trust, and its country code.
    virtual bool IsLocationConfident() const = 0;
    virtual std::string GetLocationCountryCode() const = 0;
    // The device's precise-locale region code.
    virtual std::string GetRegion() const = 0;
    // The app's version text.
    virtual std::string GetAppVersion() const = 0;
    // The SDK's version and edition numbers.
    virtual int GetTamberVersion() const = 0;
    virtual int GetTamberEdition() const = 0;

    // The source in force (the build's source until one is set).
    static const ConditionSource& Current();
    // Sets the source; null goes back to the build's source.
    static void Set(std::shared_ptr<const ConditionSource> source);
};

// The build's source, described above.
class BuildConditionSource : public ConditionSource {
public:
    std::optional<std::string> GetAppId() const override { return std::nullopt; }
    std::optional<std::string> GetUserProperty(std::string_view) const override { return std::nullopt; }
    bool IsLocationConfident() const override { return LocationConfident && LocationConfident(); }
    std::string GetLocationCountryCode() const override { return LocationCountryCode ? LocationCountryCode() : ""; }
    std::string GetRegion() const override { return Region ? Region() : ""; }
    std::string GetAppVersion() const override;
    int GetTamberVersion() const override;
    int GetTamberEdition() const override;

    // How the build reaches the stored geolocation: set once, before main, by the module that links the geolocation
    // service (Tamber/Startup); unset in a program without it (no confident location).
    static inline bool (*LocationConfident)() = nullptr;
    static inline std::string (*LocationCountryCode)() = nullptr;
    // How the build reaches the device's precise-locale region (Tamber/Tools' PreciseLocale, which stands below this
    // module and never names it): set before main by the start-up module, which links both; unset, no region.
    static inline std::string (*Region)() = nullptr;
};

}  // namespace Kovrin::Tamber::Core
