#pragma once
// The forwarding wrappers of the framework's SDK facades. Each facade finds its wrapper once, by the type name
// "Kovrin.Quillon.Tamber.<Name>Wrapper" of module "Quillon.Tamber", and from then on framework code logs through the
// SDK log, reports to SDK analytics, asks the SDK's admin mode, waits on the SDK's start-up hold and reads the SDK's
// bottom area and device data. Every operation passes its arguments unchanged to the SDK operation of the same name
// and returns its result; none adds a guard of its own.

#include "Quillon/Tamber/Analytics.h"
#include "Quillon/Tamber/BottomArea.h"
#include "Quillon/Tamber/Initializer.h"
#include "Quillon/Tamber/Log.h"
#include "Quillon/Tamber/NativeData.h"
#include "Quillon/Tamber/SuperUser.h"

namespace Kovrin::Quillon::Tamber {

class LogWrapper : public ILogWrapper {
public:
    void Any(std::string_view tag, std::string_view message) override;
    void AnySilent(std::string_view tag, std::string_view message) override;
    void Info(std::string_view tag, std::string_view message) override;
    void InfoSilent(std::string_view tag, std::string_view message) override;
    void Warning(std::string_view tag, std::string_view message) override;
    void WarningSilent(std::string_view tag, std::string_view message) override;
    void Error(std::string_view tag, std::string_view message) override;
    void ErrorSilent(std::string_view tag, std::string_view message) override;
    void CriticalError(std::string_view tag, std::string_view message) override;
    void Exception(std::string_view tag, const std::exception_ptr& exception) override;
};

class AnalyticsWrapper : public IAnalyticsWrapper {
public:
    void LogException(const std::exception_ptr& exception) override;
};

class SuperUserWrapper : public ISuperUserWrapper {
public:
    bool IsActive() override;
    void AddAdminActivatedListener(const Listener& listener) override;
    void RemoveAdminActivatedListener(const Listener& listener) override;
};

class InitializerWrapper : public IInitializerWrapper {
public:
    void AddLoaderHoldCompletedListener(const Callback& callback) override;
};

class BottomAreaWrapper : public IBottomAreaWrapper {
public:
    float RelativeSafeHeight() override;
    void AddListener(const Listener& listener) override;
    void RemoveListener(const Listener& listener) override;
    void AddPersistentListener(const Listener& listener) override;
    void RemovePersistentListener(const Listener& listener) override;
    void AddCloseButtonListener(const CloseButtonListener& listener) override;
    void RemoveCloseButtonListener(const CloseButtonListener& listener) override;
    void TriggerVisibilityChanged() override;
};

class NativeDataWrapper : public INativeDataWrapper {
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

}  // namespace Kovrin::Quillon::Tamber
