#pragma once
// The framework's view of the device facts that the SDK's native layer gathers, through the wrapper
// "Kovrin.Quillon.Tamber.NativeDataWrapper". Without it every fact reads as its fixed default.

#include <string>

#include "Engine/Core/Math.h"

// The facts, once, in the interface's order: FACT(type, name, placeholder value). SafeArea is the device safe area in
// screen pixels, origin at the bottom-left corner; ScreenSize the screen size in pixels (width, height).
#define QUILLON_NATIVE_DATA_FACTS(FACT)              \
    FACT(std::string, VersionCode, "0.0.1")          \
    FACT(std::string, StoreURL, "")                  \
    FACT(bool, IsTablet, false)                      \
    FACT(bool, IsDarkModeOn, false)                  \
    FACT(int, FontSize, 0)                           \
    FACT(int, DisplaySize, 0)                        \
    FACT(Engine::Rect, SafeArea, Engine::Rect{})     \
    FACT(Engine::Vector2Int, ScreenSize, Engine::Vector2Int{}) \
    FACT(float, PrefsFileSize, 0.0f)                 \
    FACT(float, AllPrefsFileSize, 0.0f)              \
    FACT(int, PrefsCount, 0)                         \
    FACT(float, AppSize, 0.0f)                       \
    FACT(float, DataSize, 0.0f)                      \
    FACT(float, CacheSize, 0.0f)                     \
    FACT(float, SubstitutePrefsFileSize, 0.0f)       \
    FACT(int, SubstitutePrefsCount, 0)

namespace Kovrin::Quillon::Tamber {

class INativeDataWrapper {
public:
    virtual ~INativeDataWrapper() = default;
#define QUILLON_NATIVE_DATA_READ(Type, Name, Default) virtual Type Name() = 0;
    QUILLON_NATIVE_DATA_FACTS(QUILLON_NATIVE_DATA_READ)
#undef QUILLON_NATIVE_DATA_READ
};

class NativeDataPlaceholder : public INativeDataWrapper {
public:
#define QUILLON_NATIVE_DATA_DEFAULT(Type, Name, Default) \
    Type Name() override { return Default; }
    QUILLON_NATIVE_DATA_FACTS(QUILLON_NATIVE_DATA_DEFAULT)
#undef QUILLON_NATIVE_DATA_DEFAULT
};

// Read-only facts; each read goes to the wrapper.
class NativeData {
public:
#define QUILLON_NATIVE_DATA_FORWARD(Type, Name, Default) \
    static Type Name() { return Wrapper().Name(); }
    QUILLON_NATIVE_DATA_FACTS(QUILLON_NATIVE_DATA_FORWARD)
#undef QUILLON_NATIVE_DATA_FORWARD

private:
    static INativeDataWrapper& Wrapper();
};

}  // namespace Kovrin::Quillon::Tamber
