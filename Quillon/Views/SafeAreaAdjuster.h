#pragma once
// Fits its rectangle to the device's safe area (the screen without notches, rounded corners and system bars) by
// setting the anchors, and, with isBannerAreaEnabled, also keeps it clear of the bottom banner strip:
//
//   anchors (x / W, y / H) - ((x + w) / W, (y + h) / H) for safe area (x, y, w, h) on a W x H screen; the banner
//   strip of fraction r raises the bottom by h * r; isScaleForIphone puts the bottom anchor at 0; isAutoScale also
//   shrinks the content by k = clamp(h / H, 0, 1).
//
// Calculate takes a fresh safe area and screen size (from the framework's NativeData, or from the simulated-device
// table in a development run with device simulation on) and applies them; it runs when the component wakes and
// whenever a caller asks. The first fit subscribes Apply to the bottom area's persistent listeners, so every show or
// hide of the strip re-fits the rectangle (with the stored safe area); the subscription ends with the component.
// Main thread only.

#include <array>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"

namespace Engine {
class RectTransform;
}

namespace Kovrin::Quillon::View {

enum class SimulateType { None = 0, IPhoneXAndXs = 1, IPhoneXR = 2, IPhoneXsMax = 3, IPadPro11 = 4, IPadPro1293Rd = 5 };

// One row of the simulated-device table.
struct SimulatedDevice {
    SimulateType type;
    const char* name;                // the enumerator's name
    Engine::Vector2Int resolution;   // portrait, pixels
    Engine::Rect portraitSafeArea;   // pixels, origin bottom left
    Engine::Rect landscapeSafeArea;
};

class SafeAreaAdjuster final : public Engine::Component {
public:
    ~SafeAreaAdjuster() override;

    // Stored settings.
    bool isBannerAreaEnabled = false;
    bool isAutoScale = false;
    bool isScaleForIphone = false;
    bool simulateOnPlay = true;
    SimulateType simulateType = SimulateType::None;

    void Calculate();
    // Fits the rectangle to the stored safe area; also the bottom area's listener (only the first argument is used).
    void Apply(float relativeSafeHeight, float relativeBannerHeight);
    // (x, y + h * r, w, h - h * r).
    [[nodiscard]] static Engine::Rect RecalculateSafeAreaForBanner(Engine::Rect safeArea, float relativeBannerHeight);
    void AdjustScale();
    [[nodiscard]] float GetHeightRate() const;
    [[nodiscard]] static Engine::Vector2Int GetNormalScreenSize();
    [[nodiscard]] bool isLandscape() const;
    [[nodiscard]] static SimulateType GetSimulateTypeFromCurrentResolution();
    [[nodiscard]] Engine::Rect GetSimulationSafeArea(SimulateType type) const;
    [[nodiscard]] Engine::Vector2Int GetSimulationResolution(SimulateType type) const;

    [[nodiscard]] Engine::Rect StoredSafeArea() const noexcept { return _safeArea; }
    [[nodiscard]] Engine::Vector2Int StoredScreenSize() const noexcept { return _screenSize; }
    [[nodiscard]] bool IsSubscribed() const noexcept { return _isSubscribed; }

    // The simulated-device table, indexed by SimulateType (the None row takes the screen size at first use).
    static const std::array<SimulatedDevice, 6>& Devices();
    // The row of a simulated device by its enumerator name ("IPhoneXR"); null for another name (None included).
    // Needs no screen: usable before the player exists.
    static const SimulatedDevice* FindDevice(std::string_view name);
    // The simulated devices' names, ", " between them.
    static std::string DeviceNames();
    // Device simulation, which a development run turns on from its command line (the process-wide stand-in for
    // running inside the development editor). Off by default.
    static bool DeviceSimulation();
    static void SetDeviceSimulation(bool enabled);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Rect _safeArea{};
    Engine::Vector2Int _screenSize{};
    bool _isSubscribed = false;
};

}  // namespace Kovrin::Quillon::View
