/*
 * Checks that each facade call reaches its registered wrapper once, in order and with its
 * arguments. The wrappers defined here append a line of text to a shared journal and return fixed
 * values, and static registrars make them known by name before the tests run. A test clears the
 * journal, calls the facades and compares the text. The journal and the report counter are defined
 * here too, and the safe-listener tests use the same ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Core/Exceptions.h"
#include "Quillon/Tamber/Analytics.h"
#include "Quillon/Tamber/BottomArea.h"
#include "Quillon/Tamber/Initializer.h"
#include "Quillon/Tamber/Log.h"
#include "Quillon/Tamber/NativeData.h"
#include "Quillon/Tamber/SuperUser.h"
#include "tests/quillon_kernel/Recorder.h"

namespace KernelTest {
// Built on first use, so a call during another file's static initialization still finds a
// constructed vector. Callers get the one shared object and may append to it or clear it; nothing
// empties it between tests unless they do.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}
// Kept apart from the journal so that tests can check how many exceptions were reported without
// parsing text. Clearing the journal does not reset it.
int& ExceptionReports() {
    static int count = 0;
    return count;
}
}  // namespace KernelTest

// The game's forwarding wrappers, here recording instead of forwarding.
namespace Kovrin::Quillon::Tamber {
using KernelTest::Journal;

class LogWrapper : public ILogWrapper {
    // Sets the entry format that the tests compare literally: "Info", "T" and "b" become
    // "Info(T,b)". A change to the punctuation here breaks the expected strings in the
    // safe-listener tests as well.
    void Put(const char* op, std::string_view tag, std::string_view message) {
        Journal().push_back(std::string(op) + "(" + std::string(tag) + "," + std::string(message) + ")");
    }

public:
    void Any(std::string_view t, std::string_view m) override { Put("Any", t, m); }
    void AnySilent(std::string_view t, std::string_view m) override { Put("AnySilent", t, m); }
    void Info(std::string_view t, std::string_view m) override { Put("Info", t, m); }
    void InfoSilent(std::string_view t, std::string_view m) override { Put("InfoSilent", t, m); }
    void Warning(std::string_view t, std::string_view m) override { Put("Warning", t, m); }
    void WarningSilent(std::string_view t, std::string_view m) override { Put("WarningSilent", t, m); }
    void Error(std::string_view t, std::string_view m) override { Put("Error", t, m); }
    void ErrorSilent(std::string_view t, std::string_view m) override { Put("ErrorSilent", t, m); }
    void CriticalError(std::string_view t, std::string_view m) override { Put("CriticalError", t, m); }
    // Records the message alone, without the type, so a runtime_error("boom") under tag T gives
    // "Exception(T,boom)".
    void Exception(std::string_view t, const std::exception_ptr& e) override {
        Put("Exception", t, Engine::ExceptionMessage(e));
    }
};

class AnalyticsWrapper : public IAnalyticsWrapper {
public:
    // Counts the report and journals the full text with the type name, for example
    // "System.FormatException: bad". That lets a test tell which exception of a nested chain
    // arrived.
    void LogException(const std::exception_ptr& e) override {
        ++KernelTest::ExceptionReports();
        Journal().push_back("LogException(" + Engine::ExceptionText(e) + ")");
    }
};

class SuperUserWrapper : public ISuperUserWrapper {
public:
    // Answers true where the placeholder answers false, so the result alone shows which of the two
    // was used.
    bool IsActive() override {
        Journal().push_back("IsActive()");
        return true;
    }
    void AddAdminActivatedListener(const Listener& l) override {
        Journal().push_back(std::string("AddAdminActivatedListener(") + l.MethodName() + ")");
    }
    void RemoveAdminActivatedListener(const Listener& l) override {
        Journal().push_back(std::string("RemoveAdminActivatedListener(") + l.MethodName() + ")");
    }
};

class InitializerWrapper : public IInitializerWrapper {
public:
    // The callback is only written down by name and not run, in contrast to the placeholder, which
    // runs it during the call.
    void AddLoaderHoldCompletedListener(const Callback& c) override {
        Journal().push_back(std::string("AddLoaderHoldCompletedListener(") + c.MethodName() + ")");
    }
};

// Listeners are journaled by method name and not stored, so TriggerVisibilityChanged notifies
// nobody. The placeholder tests define a different class under this same qualified name, so the
// two files must not be linked into one program.
class BottomAreaWrapper : public IBottomAreaWrapper {
public:
    float RelativeSafeHeight() override {
        Journal().push_back("RelativeSafeHeight()");
        // Differs from the placeholder's 0.0f, and 0.25 is exact in binary, so tests can compare
        // it with plain equality.
        return 0.25f;
    }
    void AddListener(const Listener& l) override { Journal().push_back(std::string("AddListener(") + l.MethodName() + ")"); }
    void RemoveListener(const Listener& l) override {
        Journal().push_back(std::string("RemoveListener(") + l.MethodName() + ")");
    }
    void AddPersistentListener(const Listener& l) override {
        Journal().push_back(std::string("AddPersistentListener(") + l.MethodName() + ")");
    }
    void RemovePersistentListener(const Listener& l) override {
        Journal().push_back(std::string("RemovePersistentListener(") + l.MethodName() + ")");
    }
    void AddCloseButtonListener(const CloseButtonListener& l) override {
        Journal().push_back(std::string("AddCloseButtonListener(") + l.MethodName() + ")");
    }
    void RemoveCloseButtonListener(const CloseButtonListener& l) override {
        Journal().push_back(std::string("RemoveCloseButtonListener(") + l.MethodName() + ")");
    }
    void TriggerVisibilityChanged() override { Journal().push_back("TriggerVisibilityChanged()"); }
};

class NativeDataWrapper : public INativeDataWrapper {
    // Journals the read, then hands the value back. Since all sixteen getters go through it, one
    // getter call is exactly one entry.
    template <class T>
    T Read(const char* name, T value) {
        Journal().push_back(std::string(name) + "()");
        return value;
    }

public:
    // The type is spelled out for the string getters because a bare literal would be deduced as a
    // const char pointer.
    std::string VersionCode() override { return Read<std::string>("VersionCode", "2.4.1"); }
    std::string StoreURL() override { return Read<std::string>("StoreURL", "store://lexaline"); }
    bool IsTablet() override { return Read("IsTablet", true); }
    bool IsDarkModeOn() override { return Read("IsDarkModeOn", true); }
    int FontSize() override { return Read("FontSize", 3); }
    int DisplaySize() override { return Read("DisplaySize", 6); }
    // As with the other getters, the value is not a default one, so a read that fell through to a
    // placeholder would show up as a mismatch.
    Engine::Rect SafeArea() override { return Read("SafeArea", Engine::Rect{0, 40, 1080, 1800}); }
    Engine::Vector2Int ScreenSize() override { return Read("ScreenSize", Engine::Vector2Int{1080, 1920}); }
    float PrefsFileSize() override { return Read("PrefsFileSize", 1.5f); }
    float AllPrefsFileSize() override { return Read("AllPrefsFileSize", 2.5f); }
    int PrefsCount() override { return Read("PrefsCount", 7); }
    float AppSize() override { return Read("AppSize", 80.0f); }
    float DataSize() override { return Read("DataSize", 3.0f); }
    float CacheSize() override { return Read("CacheSize", 4.0f); }
    float SubstitutePrefsFileSize() override { return Read("SubstitutePrefsFileSize", 0.5f); }
    int SubstitutePrefsCount() override { return Read("SubstitutePrefsCount", 2); }
};
}  // namespace Kovrin::Quillon::Tamber

namespace {
using namespace Kovrin::Quillon::Tamber;
using KernelTest::Journal;

// These objects are never used by name; constructing them is what registers the wrappers. Each
// pairs a wrapper class with the interface it is registered for, and the name is written with dots
// in place of the C++ scope marks.
const Engine::TypeRegistrar<LogWrapper, ILogWrapper> r1{"Kovrin.Quillon.Tamber.LogWrapper", "Quillon.Tamber"};
const Engine::TypeRegistrar<AnalyticsWrapper, IAnalyticsWrapper> r2{"Kovrin.Quillon.Tamber.AnalyticsWrapper",
                                                                    "Quillon.Tamber"};
const Engine::TypeRegistrar<SuperUserWrapper, ISuperUserWrapper> r3{"Kovrin.Quillon.Tamber.SuperUserWrapper",
                                                                    "Quillon.Tamber"};
const Engine::TypeRegistrar<InitializerWrapper, IInitializerWrapper> r4{"Kovrin.Quillon.Tamber.InitializerWrapper",
                                                                        "Quillon.Tamber"};
const Engine::TypeRegistrar<BottomAreaWrapper, IBottomAreaWrapper> r5{"Kovrin.Quillon.Tamber.BottomAreaWrapper",
                                                                      "Quillon.Tamber"};
const Engine::TypeRegistrar<NativeDataWrapper, INativeDataWrapper> r6{"Kovrin.Quillon.Tamber.NativeDataWrapper",
                                                                      "Quillon.Tamber"};

// The bodies are empty because the recording wrappers do not call the listeners. The method names
// do matter, since they appear in the expected journal.
struct Banner {
    void OnHeight(float, float) {}
    void OnClose() {}
    void OnAdmin() {}
    void OnHold() {}
};

TEST(WrappedFacades, EveryCallReachesItsWrapperOnceWithItsArguments) {
    // Entries from earlier tests in the same process would otherwise stand in front of the ones
    // compared below.
    Journal().clear();
    Banner b;
    Log::Any("T", "a");
    // A number is turned into text on its way to the wrapper, which takes only string views: 1
    // arrives as "1".
    Log::AnySilent("T", 1);
    Log::Info("T", "b");
    Log::InfoSilent("T", "c");
    Log::Warning("T", "d");
    Log::WarningSilent("T", "e");
    Log::Error("CTX", "f");
    Log::ErrorSilent("T", "g");
    Log::CriticalError("T", "h");
    Log::Exception("T", std::make_exception_ptr(std::runtime_error("boom")));
    ::Quillon::Runtime::WrappedTamber::GameData::Analytics::LogException(
        std::make_exception_ptr(Engine::FormatException("bad")));
    EXPECT_TRUE(SuperUser::IsActive());
    // The listener is built afresh for adding and for removing. Both name the same object and
    // member, so they compare equal even though they are separate callbacks.
    SuperUser::AddAdminActivatedListener(ENGINE_CALLBACK(&b, Banner, OnAdmin));
    SuperUser::RemoveAdminActivatedListener(ENGINE_CALLBACK(&b, Banner, OnAdmin));
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&b, Banner, OnHold));
    EXPECT_EQ(BottomArea::RelativeSafeHeight(), 0.25f);
    BottomArea::AddListener(ENGINE_CALLBACK(&b, Banner, OnHeight));
    BottomArea::RemoveListener(ENGINE_CALLBACK(&b, Banner, OnHeight));
    BottomArea::AddPersistentListener(ENGINE_CALLBACK(&b, Banner, OnHeight));
    BottomArea::RemovePersistentListener(ENGINE_CALLBACK(&b, Banner, OnHeight));
    BottomArea::AddCloseButtonListener(ENGINE_CALLBACK(&b, Banner, OnClose));
    BottomArea::RemoveCloseButtonListener(ENGINE_CALLBACK(&b, Banner, OnClose));
    BottomArea::TriggerVisibilityChanged();
    // One comparison of the whole journal covers order, arguments and count: a call dropped,
    // doubled or sent to the wrong method changes the vector.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "Any(T,a)", "AnySilent(T,1)", "Info(T,b)", "InfoSilent(T,c)", "Warning(T,d)",
                             "WarningSilent(T,e)", "Error(CTX,f)", "ErrorSilent(T,g)", "CriticalError(T,h)",
                             "Exception(T,boom)", "LogException(System.FormatException: bad)", "IsActive()",
                             "AddAdminActivatedListener(OnAdmin)", "RemoveAdminActivatedListener(OnAdmin)",
                             "AddLoaderHoldCompletedListener(OnHold)", "RelativeSafeHeight()",
                             "AddListener(OnHeight)", "RemoveListener(OnHeight)", "AddPersistentListener(OnHeight)",
                             "RemovePersistentListener(OnHeight)", "AddCloseButtonListener(OnClose)",
                             "RemoveCloseButtonListener(OnClose)", "TriggerVisibilityChanged()"}));
}

TEST(WrappedFacades, NativeDataReadsComeFromTheWrapper) {
    Journal().clear();
    EXPECT_EQ(NativeData::VersionCode(), "2.4.1");
    EXPECT_EQ(NativeData::StoreURL(), "store://lexaline");
    EXPECT_TRUE(NativeData::IsTablet());
    EXPECT_TRUE(NativeData::IsDarkModeOn());
    EXPECT_EQ(NativeData::FontSize(), 3);
    EXPECT_EQ(NativeData::DisplaySize(), 6);
    EXPECT_EQ(NativeData::SafeArea(), (Engine::Rect{0, 40, 1080, 1800}));
    EXPECT_EQ(NativeData::ScreenSize(), (Engine::Vector2Int{1080, 1920}));
    // Exact float comparison holds because the values are passed through without arithmetic.
    EXPECT_EQ(NativeData::PrefsFileSize(), 1.5f);
    EXPECT_EQ(NativeData::AllPrefsFileSize(), 2.5f);
    EXPECT_EQ(NativeData::PrefsCount(), 7);
    EXPECT_EQ(NativeData::AppSize(), 80.0f);
    EXPECT_EQ(NativeData::DataSize(), 3.0f);
    EXPECT_EQ(NativeData::CacheSize(), 4.0f);
    EXPECT_EQ(NativeData::SubstitutePrefsFileSize(), 0.5f);
    EXPECT_EQ(NativeData::SubstitutePrefsCount(), 2);
    // One entry for each of the sixteen reads above; a getter that asked its wrapper twice would
    // raise the number even though its value still matched. A new getter needs its own check and a
    // higher count.
    EXPECT_EQ(Journal().size(), 16u);
}

}  // namespace
