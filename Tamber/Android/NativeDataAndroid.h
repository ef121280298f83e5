#pragma once
// The Android back-end of NativeData: each read asks Android (or one of the maker's Java classes) through the bridge
// and answers one fact about the device or the installed app. Every read is guarded: a Java failure answers a
// neutral default (empty text, false, 0, null extras, the full screen, Unknown as the installer's store, PlayStore
// when the mapping itself fails) instead of reaching the caller, since the facade reads several of them at start-up.
// Every Java handle is released on every path. The update check calls back exactly once, guarded, on the main
// thread.
//
// Tablet: a diagonal of at least 7" with a side ratio under 2, or at least 6" with " pad", " tab" or " matepad" in
// the device model (any case). Main thread only.

#include <string>

#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Tools::Internal {

class NativeDataAndroid : public BaseNativeData {
public:
    static constexpr const char* FileManagerClass = "com.tamber.nativefilemanager.NativeFileManager";
    // Settings: the store's web address and the device model text (the engine of this build has none).
    static inline std::string StoreWebAddress = "https://play.google.com";
    static inline std::string DeviceModel;

    std::string GetPersistentDataPath() override;
    std::string GetVersionCode() override;
    std::string GetStoreURL() override;
    bool GetIsTablet() override;
    bool GetIsRunningOnMac() override { return false; }
    bool GetIsDarkModeOn() override;
    bool GetIsMusicPlaying() override;
    int GetFontSize() override;
    int GetDisplaySize() override;
    Store GetPackageSource() override;
    std::string GetInstallerPackageName() override;
    void GetIsUpdateAvailableAsync(std::function<void(bool)> callback) override;
    Rect GetSafeArea() override;
    ScreenSize GetScreenSize() override;
    float GetPrefsFileSize() override;
    float GetAllPrefsFileSize() override;
    int GetPrefsCount() override;
    float GetAppSize() override;
    float GetDataSize() override;
    float GetCacheSize() override;
    float GetSubstitutePrefsFileSize() override { return 0; }
    int GetSubstitutePrefsCount() override { return 0; }
    int GetSoundLevel() override;
    bool GetIsMuted() override { return GetSoundLevel() == 0; }
    void InitMuteCheck() override {}
    std::string GetTCString() override;
    IntentExtras GetIntentData() override;

    // The tablet rule on a screen of w x h pixels with these densities and model.
    static bool IsTabletScreen(int width, int height, float xdpi, float ydpi, const std::string& model);
    // The store of an installer package name.
    static Store StoreOf(const std::string& installer);
};

}  // namespace Kovrin::Tamber::Tools::Internal
