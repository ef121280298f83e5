/*
 * Turns a safe area in pixels into anchors of a rectangle. Calculate picks the source, either a
 * row of the simulated-device table matching the current resolution or the real screen, stores
 * area and size, then hands over to Apply. Apply works only from those stored values, so a later
 * change of the bottom strip can re-run it alone. The simulation switch and the device table are
 * shared by the whole process, while the listener subscription belongs to each component and is
 * dropped on destruction.
 */
#include "Quillon/Views/SafeAreaAdjuster.h"

#include <algorithm>

#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Tamber/BottomArea.h"
#include "Quillon/Views/Viewer.h"

namespace Kovrin::Quillon::View {

namespace {
const Engine::TypeRegistrar<SafeAreaAdjuster, Engine::Component> regAdjuster{"Kovrin.Quillon.View.SafeAreaAdjuster",
                                                                             "Quillon", Engine::TypeFlags::Component};

bool& SimulationFlag() {
    static bool enabled = false;
    return enabled;
}

// Builds the same object and method pair on every call, so the callback made for removal matches
// the one that was added and none has to be stored.
Tamber::BottomArea::Listener ApplyListener(SafeAreaAdjuster* adjuster) {
    return ENGINE_CALLBACK(adjuster, SafeAreaAdjuster, Apply);
}
}  // namespace

namespace {
// The simulated devices, without the None row (which needs the screen).
constexpr std::array<SimulatedDevice, 5> SimulatedDevices{{
    {SimulateType::IPhoneXAndXs, "IPhoneXAndXs", {1125, 2436}, {0, 102, 1125, 2202}, {132, 63, 2172, 1062}},
    {SimulateType::IPhoneXR, "IPhoneXR", {828, 1792}, {0, 68, 828, 1636}, {88, 42, 1616, 786}},
    {SimulateType::IPhoneXsMax, "IPhoneXsMax", {1242, 2688}, {0, 102, 1242, 2454}, {132, 63, 2424, 1179}},
    {SimulateType::IPadPro11, "IPadPro11", {1668, 2388}, {0, 40, 1668, 2348}, {0, 40, 2388, 1628}},
    {SimulateType::IPadPro1293Rd, "IPadPro1293Rd", {2048, 2732}, {0, 40, 2048, 2692}, {0, 40, 2732, 2008}},
}};
}  // namespace

const std::array<SimulatedDevice, 6>& SafeAreaAdjuster::Devices() {
    // Built once, on the first call, because the None row needs the screen size; a later change of
    // resolution does not alter that row. Rows must stay in the order of the SimulateType values,
    // since other methods use the value as an index.
    static const std::array<SimulatedDevice, 6> devices = [] {
        const float w = static_cast<float>(Engine::Screen::Width());
        const float h = static_cast<float>(Engine::Screen::Height());
        std::array<SimulatedDevice, 6> all{};
        all[0] = {SimulateType::None, "None", {0, 0}, {0, 0, w, h}, {0, 0, w, h}};
        std::copy(SimulatedDevices.begin(), SimulatedDevices.end(), all.begin() + 1);
        return all;
    }();
    return devices;
}

const SimulatedDevice* SafeAreaAdjuster::FindDevice(std::string_view name) {
    for (const SimulatedDevice& device : SimulatedDevices) {
        // The name is compared by its text, as one side is a string_view, and case matters:
        // "iphonexr" finds nothing.
        if (device.name == name) return &device;
    }
    return nullptr;
}

std::string SafeAreaAdjuster::DeviceNames() {
    std::string names;
    for (const SimulatedDevice& device : SimulatedDevices) {
        if (!names.empty()) names += ", ";
        names += device.name;
    }
    return names;
}

bool SafeAreaAdjuster::DeviceSimulation() { return SimulationFlag(); }
void SafeAreaAdjuster::SetDeviceSimulation(bool enabled) { SimulationFlag() = enabled; }

SafeAreaAdjuster::~SafeAreaAdjuster() { Unsubscribe(); }

void SafeAreaAdjuster::Awake() { Calculate(); }

void SafeAreaAdjuster::OnDestroy() { Unsubscribe(); }

void SafeAreaAdjuster::Unsubscribe() {
    // Both OnDestroy and the destructor come here; the flag makes the second call do nothing.
    if (!_isSubscribed) return;
    _isSubscribed = false;
    Tamber::BottomArea::RemovePersistentListener(ApplyListener(this));
}

void SafeAreaAdjuster::Calculate() {
    if (!_rectTransform) _rectTransform = Engine::RectTransform::Ensure(GetGameObject());
    bool simulated = false;
    if (DeviceSimulation() && simulateOnPlay) {
        // Overwrites the stored setting on each simulated run. It must come before the two lookups
        // below, because they choose the orientation through isLandscape, which reads this field
        // and not their argument.
        simulateType = GetSimulateTypeFromCurrentResolution();
        if (simulateType != SimulateType::None) {
            _safeArea = GetSimulationSafeArea(simulateType);
            _screenSize = GetSimulationResolution(simulateType);
            simulated = true;
        }
    }
    // Also reached when simulation is on but the resolution matches no device, so the real values
    // are the fallback.
    if (!simulated) {
        _safeArea = ViewerProperties::SafeArea();
        _screenSize = GetNormalScreenSize();
    }
    Apply(Tamber::BottomArea::RelativeSafeHeight(), 0);
}

void SafeAreaAdjuster::Apply(float relativeSafeHeight, float) {
    // Subscribing comes before the size check below, so a component that starts on a screen of no
    // size is still called when the strip changes.
    if (!_isSubscribed) {
        Tamber::BottomArea::AddPersistentListener(ApplyListener(this));
        _isSubscribed = true;
    }
    if (!_rectTransform) _rectTransform = Engine::RectTransform::Ensure(GetGameObject());
    // Works on a copy: the stored area stays without the banner, so repeated strip changes do not
    // add up.
    Engine::Rect area = _safeArea;
    if (isBannerAreaEnabled) area = RecalculateSafeAreaForBanner(area, relativeSafeHeight);
    const float width = static_cast<float>(_screenSize.x);
    const float height = static_cast<float>(_screenSize.y);
    // A screen of no size gives no anchors to fit; the rectangle keeps what it has.
    if (width <= 0 || height <= 0) return;
    // Simulated IPhoneXR in portrait, 828 x 1792 with area (0, 68, 828, 1636): the minimum is (0,
    // 68 / 1792 = 0.038) and the maximum is (1, 1704 / 1792 = 0.951).
    _rectTransform->SetAnchorMin({area.x / width, isScaleForIphone ? 0.0f : area.y / height});
    _rectTransform->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
    if (isAutoScale) {
        const Engine::Vector2 size = _rectTransform->Size();
        AdjustScale();
        const float k = GetHeightRate();
        _rectTransform->SetSizeDelta({size.x - k * size.x, size.y - k * size.y});
    }
}

Engine::Rect SafeAreaAdjuster::RecalculateSafeAreaForBanner(Engine::Rect safeArea, float relativeBannerHeight) {
    // The top edge stays put: with y 68, height 1636 and a fraction of 0.1 the raise is 163.6,
    // giving y 231.6 and height 1472.4, still ending at 1704.
    const float raise = safeArea.height * relativeBannerHeight;
    return {safeArea.x, safeArea.y + raise, safeArea.width, safeArea.height - raise};
}

void SafeAreaAdjuster::AdjustScale() {
    if (!_rectTransform) _rectTransform = Engine::RectTransform::Ensure(GetGameObject());
    const float k = GetHeightRate();
    _rectTransform->SetLocalScale(Engine::Vector3{k, k, 1});
}

float SafeAreaAdjuster::GetHeightRate() const {
    // Avoids a division by zero before a size is stored; 1 leaves the scale unchanged.
    if (_screenSize.y <= 0) return 1;
    return std::clamp(_safeArea.height / static_cast<float>(_screenSize.y), 0.0f, 1.0f);
}

Engine::Vector2Int SafeAreaAdjuster::GetNormalScreenSize() { return {Engine::Screen::Width(), Engine::Screen::Height()}; }

bool SafeAreaAdjuster::isLandscape() const {
    const Engine::Vector2Int resolution = Devices()[static_cast<std::size_t>(simulateType)].resolution;
    // True only when the screen is exactly the device's portrait size with its sides swapped, such
    // as 1792 x 828 for IPhoneXR.
    return Engine::Screen::Width() == resolution.y && Engine::Screen::Height() == resolution.x;
}

SimulateType SafeAreaAdjuster::GetSimulateTypeFromCurrentResolution() {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    for (const SimulatedDevice& device : Devices()) {
        const Engine::Vector2Int r = device.resolution;
        // Either orientation matches, so 2436 x 1125 and 1125 x 2436 both give IPhoneXAndXs.
        if ((r.x == width && r.y == height) || (r.x == height && r.y == width)) return device.type;
    }
    return SimulateType::None;
}

Engine::Rect SafeAreaAdjuster::GetSimulationSafeArea(SimulateType type) const {
    const SimulatedDevice& device = Devices()[static_cast<std::size_t>(type)];
    return isLandscape() ? device.landscapeSafeArea : device.portraitSafeArea;
}

Engine::Vector2Int SafeAreaAdjuster::GetSimulationResolution(SimulateType type) const {
    const Engine::Vector2Int resolution = Devices()[static_cast<std::size_t>(type)].resolution;
    return isLandscape() ? Engine::Vector2Int{resolution.y, resolution.x} : resolution;
}

}  // namespace Kovrin::Quillon::View
