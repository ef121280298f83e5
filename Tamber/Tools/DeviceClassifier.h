#pragma once
// The device performance tier. A facade over one back-end of type Internal::BaseDeviceClassifier (see
// PlatformFacade.h). The score is computed once per run, at the first read; the class is asked of the back-end at
// every use, with the thresholds of the remote key "DUZ_device_classification_config" read afresh each time (a
// missing or unreadable value gives the defaults), so a changed configuration takes effect with the kept score.
//
// DeviceClassifierPlaceholder, which the Linux product uses: score -1, class Unknown. Main thread only.

#include <optional>
#include <vector>

#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Tools {

// Tier1 is the strongest device class, Tier3 the weakest.
enum class DeviceClass : int { Unknown = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };

struct DeviceClassificationConfig {
    struct IosConfig {
        int iPhoneTier1Start = 12;
        int iPhoneTier2Start = 10;
        int iPadTier1Start = 6;
        TAMBER_JSON_RECORD(IosConfig, TAMBER_JSON_FIELD(iPhoneTier1Start, JsonAlias("iphone_tier1_start")),
                           TAMBER_JSON_FIELD(iPhoneTier2Start, JsonAlias("iphone_tier2_start")),
                           TAMBER_JSON_FIELD(iPadTier1Start, JsonAlias("ipad_tier1_start")))
    };
    struct AndroidConfig {
        float memoryCoefficient = 0.3f;
        float gpuCoefficient = 0.4f;
        float apiLevelCoefficient = 0.3f;
        float memoryUpperBound = 8;
        std::vector<float> tierThresholds{50, 75};
        TAMBER_JSON_RECORD(AndroidConfig, TAMBER_JSON_FIELD(memoryCoefficient, JsonAlias("memory_coefficient")),
                           TAMBER_JSON_FIELD(gpuCoefficient, JsonAlias("gpu_coefficient")),
                           TAMBER_JSON_FIELD(apiLevelCoefficient, JsonAlias("api_level_coefficient")),
                           TAMBER_JSON_FIELD(memoryUpperBound, JsonAlias("memory_upper_bound")),
                           TAMBER_JSON_FIELD(tierThresholds, JsonAlias("tier_thresholds")))
    };

    IosConfig iosConfig;
    AndroidConfig androidConfig;
    TAMBER_JSON_RECORD(DeviceClassificationConfig, TAMBER_JSON_FIELD(iosConfig, JsonAlias("iosConfig")),
                       TAMBER_JSON_FIELD(androidConfig, JsonAlias("androidConfig")))

    static constexpr const char* RemoteKey = "DUZ_device_classification_config";
    // The configuration in force now: the remote value, else the defaults.
    static DeviceClassificationConfig Current();
    // How Current reads the remote value (the record of RemoteKey, or the defaults): set before main by the start-up
    // module, which links the remote configuration above this module (Tamber/Startup/RemoteConfigLocation.cpp);
    // unset, the defaults.
    static inline DeviceClassificationConfig (*RemoteRecord)() = nullptr;
    // The class of a score by the thresholds: below the first Tier3, below the second Tier2, otherwise Tier1.
    static DeviceClass ClassOf(double score, const std::vector<float>& thresholds);
};

namespace Internal {

class BaseDeviceClassifier {
public:
    BaseDeviceClassifier() = default;
    virtual ~BaseDeviceClassifier() = default;

    virtual double CalculateScoreInternal() = 0;
    virtual DeviceClass GetDeviceClass() = 0;

    // The score, computed at the first read and kept.
    double Score() {
        if (!score) score = CalculateScoreInternal();
        return *score;
    }

protected:
    std::optional<double> score;
};

class DeviceClassifierPlaceholder : public BaseDeviceClassifier {
public:
    double CalculateScoreInternal() override { return -1; }
    DeviceClass GetDeviceClass() override { return DeviceClass::Unknown; }
};

}  // namespace Internal

class DeviceClassifier : public PlatformFacade<Internal::BaseDeviceClassifier> {
public:
    static double Score() { return Instance().Score(); }
    static DeviceClass GetDeviceType() { return Instance().GetDeviceClass(); }
};

}  // namespace Kovrin::Tamber::Tools
