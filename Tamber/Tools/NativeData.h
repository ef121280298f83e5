#pragma once
// Device data: the facts the SDK asks of the platform (the persistent-data directory, the version code, the store
// page, the tablet flag, the install source, dark mode, font and display scale, sound level, storage sizes, the
// stored TC string, the launch extras, the store's update check, the safe area and the screen size).
//
// The facade NativeData reaches one back-end of type Internal::BaseNativeData (see PlatformFacade.h). The base keeps
// the answers that are asked once: a text answer (persistent-data path, version code, store URL, installer package,
// TC string) is kept only while it is non-empty, so an empty answer is asked again at the next read; the tablet flag
// is asked once per run. Every other fact is asked of the back-end on every read. InitMuteCheck never creates the
// back-end: it reaches it only when something else already has.
//
// Back-ends: NativeDataPlaceholder answers what the engine knows (its data directory, which is the XDG one on Linux,
// the app's version, the store page by app identifier, the safe area and the screen), the settings record's build
// store as the install source, and fixed neutral values elsewhere. NativeDataLinux, which the Linux product's locator
// names, answers as the placeholder does apart from the storage sizes and the preference count, which it reads from
// the file system and the preference store, and the free disk space and the memory, which it asks of the system.
// Main thread only.
//
//   std::string dir = NativeData::PersistentDataPath();
//   NativeData::GetIsUpdateAvailableAsync([](bool available) { ... });

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Engine/Core/Math.h"
#include "Tamber/Settings/Store.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Tools {

using Core::Store;
// Screen pixels, origin at the bottom-left corner of the screen.
using Rect = Engine::Rect;

// The screen's width and height in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;

    operator Engine::Vector2Int() const { return {width, height}; }  // NOLINT: the engine's pair of the same facts
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

using IntentExtras = std::optional<std::map<std::string, std::string>>;

namespace Internal {

class BaseNativeData {
public:
    BaseNativeData() = default;
    virtual ~BaseNativeData() = default;

    virtual std::string GetPersistentDataPath() = 0;
    virtual std::string GetVersionCode() = 0;
    virtual std::string GetStoreURL() = 0;
    virtual bool GetIsTablet() = 0;
    virtual bool GetIsRunningOnMac() = 0;
    virtual bool GetIsDarkModeOn() = 0;
    virtual bool GetIsMusicPlaying() = 0;
    // -1 smaller than the default font scale, 0 default, 1 larger.
    virtual int GetFontSize() = 0;
    // -1 the display density is below the device's stable density, 0 equal, 1 above.
    virtual int GetDisplaySize() = 0;
    // The store the app was installed from; the base answers the settings record's build store.
    virtual Store GetPackageSource() { return BuildStore(); }
    // The package that installed the app; the base answers none (empty).
    virtual std::string GetInstallerPackageName() { return {}; }
    // Calls the callback once: true when the store offers a newer version.
    virtual void GetIsUpdateAvailableAsync(std::function<void(bool)> callback) = 0;
    virtual Rect GetSafeArea() = 0;
    virtual ScreenSize GetScreenSize() = 0;
    virtual float GetPrefsFileSize() = 0;
    virtual float GetAllPrefsFileSize() = 0;
    virtual int GetPrefsCount() = 0;
    virtual float GetAppSize() = 0;
    virtual float GetDataSize() = 0;
    virtual float GetCacheSize() = 0;
    virtual float GetSubstitutePrefsFileSize() = 0;
    virtual int GetSubstitutePrefsCount() = 0;
    // The free space, in bytes, of the file system that holds the persistent-data directory (what the app may still
    // write there), and the device's memory in bytes; a platform that cannot tell answers 0.
    virtual float GetFreeDiskSpace() { return 0; }
    virtual float GetMemorySize() { return 0; }
    // The music stream's volume, 0 to 100.
    virtual int GetSoundLevel() = 0;
    virtual bool GetIsMuted() = 0;
    virtual void InitMuteCheck() = 0;
    // The TC string the consent form stored; empty when there is none.
    virtual std::string GetTCString() = 0;
    // The extras of the intent that launched the app; none when there are none.
    virtual IntentExtras GetIntentData() = 0;

    // The caching reads the facade forwards to.
    std::string PersistentDataPath() { return Cached(_persistentDataPath, &BaseNativeData::GetPersistentDataPath); }
    std::string VersionCode() { return Cached(_versionCode, &BaseNativeData::GetVersionCode); }
    std::string StoreURL() { return Cached(_storeURL, &BaseNativeData::GetStoreURL); }
    std::string InstallerPackageName() {
        return Cached(_installerPackageName, &BaseNativeData::GetInstallerPackageName);
    }
    // Never cached: the consent form can store a new string while the app runs.
    std::string TCString() { return GetTCString(); }
    bool IsTablet() {
        if (!_isTablet) _isTablet = GetIsTablet();
        return *_isTablet;
    }

    // The settings record's build store (Unknown while the record is missing).
    static Store BuildStore();

private:
    std::string Cached(std::string& field, std::string (BaseNativeData::*ask)()) {
        if (field.empty()) field = (this->*ask)();
        return field;
    }

    std::string _persistentDataPath;
    std::string _versionCode;
    std::string _storeURL;
    std::optional<bool> _isTablet;
    std::string _installerPackageName;
};

// The answers of a platform without device data of its own.
class NativeDataPlaceholder : public BaseNativeData {
public:
    std::string GetPersistentDataPath() override;
    std::string GetVersionCode() override;
    std::string GetStoreURL() override;
    bool GetIsTablet() override { return false; }
    bool GetIsRunningOnMac() override { return false; }
    bool GetIsDarkModeOn() override { return false; }
    bool GetIsMusicPlaying() override { return false; }
    int GetFontSize() override { return -1; }
    int GetDisplaySize() override { return -1; }
    void GetIsUpdateAvailableAsync(std::function<void(bool)> callback) override;
    Rect GetSafeArea() override;
    ScreenSize GetScreenSize() override;
    float GetPrefsFileSize() override { return 0; }
    float GetAllPrefsFileSize() override { return 0; }
    int GetPrefsCount() override { return 0; }
    float GetAppSize() override { return 0; }
    float GetDataSize() override { return 0; }
    float GetCacheSize() override { return 0; }
    float GetSubstitutePrefsFileSize() override { return 0; }
    int GetSubstitutePrefsCount() override { return 0; }
    int GetSoundLevel() override { return 0; }
    bool GetIsMuted() override { return false; }
    void InitMuteCheck() override {}
    std::string GetTCString() override { return {}; }
    IntentExtras GetIntentData() override { return std::nullopt; }
};

// The Linux product's device data: the placeholder's answers, with the storage facts read from the file system. The
// app's size is the program's file and its resources folder; the data size is every file under the persistent-data
// folder; the main preference file is the engine's prefs.json there, all preference files are it and its
// companions beside it (prefs.json.*, the temporary of a save and a damaged copy kept aside); the preference count
// is the entries of the running store. Nothing is cached on Linux apart from the data folder (0). A folder or file
// that cannot be read counts 0 and logs an error line with tag DATA; a preference file not written yet counts 0.
class NativeDataLinux : public NativeDataPlaceholder {
public:
    float GetPrefsFileSize() override;
    float GetAllPrefsFileSize() override;
    int GetPrefsCount() override;
    float GetAppSize() override;
    float GetDataSize() override;
    // statvfs of the persistent-data directory: the blocks free to the app's user.
    float GetFreeDiskSpace() override;
    // sysinfo: the physical memory.
    float GetMemorySize() override;

    // The bytes of every regular file under `folder`, symbolic links not followed; none when the folder cannot be
    // read. A sub-folder that cannot be read counts 0.
    static std::optional<std::uintmax_t> FolderBytes(const std::string& folder);
};

}  // namespace Internal

class NativeData : public PlatformFacade<Internal::BaseNativeData> {
public:
    static std::string PersistentDataPath() { return Instance().PersistentDataPath(); }
    static std::string VersionCode() { return Instance().VersionCode(); }
    static std::string StoreURL() { return Instance().StoreURL(); }
    static bool IsTablet() { return Instance().IsTablet(); }
    static bool IsRunningOnMac() { return Instance().GetIsRunningOnMac(); }
    static bool IsDarkModeOn() { return Instance().GetIsDarkModeOn(); }
    static bool IsMusicPlaying() { return Instance().GetIsMusicPlaying(); }
    static int FontSize() { return Instance().GetFontSize(); }
    static int DisplaySize() { return Instance().GetDisplaySize(); }
    static Store InstallSource() { return Instance().GetPackageSource(); }
    static std::string InstallerPackageName() { return Instance().InstallerPackageName(); }
    static void GetIsUpdateAvailableAsync(std::function<void(bool)> callback) {
        Instance().GetIsUpdateAvailableAsync(std::move(callback));
    }
    static Rect SafeArea() { return Instance().GetSafeArea(); }
    static Tools::ScreenSize ScreenSize() { return Instance().GetScreenSize(); }
    static float PrefsFileSize() { return Instance().GetPrefsFileSize(); }
    static float AllPrefsFileSize() { return Instance().GetAllPrefsFileSize(); }
    static int PrefsCount() { return Instance().GetPrefsCount(); }
    static float AppSize() { return Instance().GetAppSize(); }
    static float DataSize() { return Instance().GetDataSize(); }
    static float CacheSize() { return Instance().GetCacheSize(); }
    static float SubstitutePrefsFileSize() { return Instance().GetSubstitutePrefsFileSize(); }
    static int SubstitutePrefsCount() { return Instance().GetSubstitutePrefsCount(); }
    static float FreeDiskSpace() { return Instance().GetFreeDiskSpace(); }
    static float MemorySize() { return Instance().GetMemorySize(); }
    static int SoundLevel() { return Instance().GetSoundLevel(); }
    static bool IsMuted() { return Instance().GetIsMuted(); }
    // Reaches the back-end only when it already exists; never creates it.
    static void InitMuteCheck() {
        if (HasInstance()) Instance().InitMuteCheck();
    }
    static std::string TCString() { return Instance().TCString(); }
    static IntentExtras IntentData() { return Instance().GetIntentData(); }
};

}  // namespace Kovrin::Tamber::Tools
