#pragma once
// The framework's view of the device facts that the SDK's native layer gathers, through the wrapper
// "Kovrin.Quillon.Tamber.NativeDataWrapper". Without it every fact reads as its fixed default.

#include <string>

#include "Engine/Core/Math.h"

namespace Kovrin::Quillon::Tamber {

class INativeDataWrapper {
public:
    virtual ~INativeDataWrapper() = default;
    virtual std::string VersionCode() = 0;
    virtual std::string StoreURL() = 0;
    virtual bool IsTablet() = 0;
    virtual bool IsDarkModeOn() = 0;
    virtual int FontSize() = 0;
    virtual int DisplaySize() = 0;
    // The device safe area in screen pixels, origin at the bottom-left corner.
    virtual Engine::Rect SafeArea() = 0;
    // The screen size in pixels (width, height).
    virtual Engine::Vector2Int ScreenSize() = 0;
    virtual float PrefsFileSize() = 0;
    virtual float AllPrefsFileSize() = 0;
    virtual int PrefsCount() = 0;
    virtual float AppSize() = 0;
    virtual float DataSize() = 0;
    virtual float CacheSize() = 0;
    virtual float SubstitutePrefsFileSize() = 0;
    virtual int SubstitutePrefsCount() = 0;
};

class NativeDataPlaceholder : public INativeDataWrapper {
public:
    std::string VersionCode() override;
    std::string StoreURL() override;
    bool IsTablet() override;
    bool IsDarkModeOn() override;
    int FontSize() override;
    int DisplaySize() override;
    Engine::Rect SafeArea() override;
    Engine::Vector2Int ScreenSize() override;
    float PrefsFileSize() override;
    float AllPrefsFileSize() override;
    int PrefsCount() override;
    float AppSize() override;
    float DataSize() override;
    float CacheSize() override;
    float SubstitutePrefsFileSize() override;
    int SubstitutePrefsCount() override;
};

// Read-only facts; each read goes to the wrapper.
class NativeData {
public:
    static std::string VersionCode() { return Wrapper().VersionCode(); }
    static std::string StoreURL() { return Wrapper().StoreURL(); }
    static bool IsTablet() { return Wrapper().IsTablet(); }
    static bool IsDarkModeOn() { return Wrapper().IsDarkModeOn(); }
    static int FontSize() { return Wrapper().FontSize(); }
    static int DisplaySize() { return Wrapper().DisplaySize(); }
    static Engine::Rect SafeArea() { return Wrapper().SafeArea(); }
    static Engine::Vector2Int ScreenSize() { return Wrapper().ScreenSize(); }
    static float PrefsFileSize() { return Wrapper().PrefsFileSize(); }
    static float AllPrefsFileSize() { return Wrapper().AllPrefsFileSize(); }
    static int PrefsCount() { return Wrapper().PrefsCount(); }
    static float AppSize() { return Wrapper().AppSize(); }
    static float DataSize() { return Wrapper().DataSize(); }
    static float CacheSize() { return Wrapper().CacheSize(); }
    static float SubstitutePrefsFileSize() { return Wrapper().SubstitutePrefsFileSize(); }
    static int SubstitutePrefsCount() { return Wrapper().SubstitutePrefsCount(); }

private:
    static INativeDataWrapper& Wrapper();
};

}  // namespace Kovrin::Quillon::Tamber
