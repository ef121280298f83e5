/*
 * Checks that preferences survive on disk by writing them through one store and reading them
 * through another built on the same folder, so a value can only come from the file. The store
 * reads its folder when it is constructed, which is why damaged or leftover files are put in place
 * first. Tests on PrefsStore work in a temporary folder of their own, while those on PlayerPrefs
 * go through the driver and its pause and restart. Log captures confirm that damage and failed
 * saves are reported, and that a harmless leftover is not.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are, so a damaged file can be compared exactly with the
    // copy kept aside.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(PrefsTest, EntriesSurviveARestartOfTheProcess) {
    Testing::TempDir dir;
    // The child process writes and saves, then ends without any clean-up; the parent reads the folder afterwards.
    EXPECT_EXIT(
        {
            PrefsStore store(dir.String());
            store.SetInt("coins", 250);
            store.SetFloat("volume", 0.75f);
            store.SetString("name", "Ayşe \"the\" player\n");
            store.SetString("bytes", std::string("\xff\x00\x80", 3));
            store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
            store.SetInt("min", std::numeric_limits<std::int32_t>::min());
            store.SetInt(std::string("key\xfe\xff", 5), 9);  // a key that is not UTF-8 must not stop the save
            _exit(store.Save() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The child process had its own memory, so this store can know the values only from the saved
    // file.
    PrefsStore store(dir.String());
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("name"), "Ayşe \"the\" player\n");
    // The explicit length keeps the zero byte in the middle; without it the text would end after
    // the first byte.
    EXPECT_EQ(store.GetString("bytes"), std::string("\xff\x00\x80", 3));
    // NaN is not equal even to itself, so an equality check would fail on a correct value.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt(std::string("key\xfe\xff", 5)), 9);
}

TEST(PrefsTest, PlayerSavesOnPauseAndQuitAndARestartReadsThem) {
    Testing::TestDriver driver;
    PlayerPrefs::SetInt("level", 3);
    driver.Pause(true);
    EXPECT_TRUE(fs::exists(fs::path(driver.DataDirectory()) / "prefs.json"));
    // Set after the save on pause, so only the save during the restart can have stored it.
    PlayerPrefs::SetString("lang", "tr");
    driver.Restart();  // the quit sequence saves
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "tr");
    PlayerPrefs::DeleteKey("level");
    PlayerPrefs::Save();
    driver.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_TRUE(PlayerPrefs::HasKey("lang"));
}

TEST(PrefsTest, WrongKindOrMissingKeyReadsTheDefault) {
    PrefsStore store("");
    store.SetString("s", "12");
    store.SetInt("i", 5);
    // The text "12" would parse as a number, but kinds are not converted: the read gives the
    // caller's default, -1.
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    store.SetFloat("i", 1.5f);  // a set replaces the kind
    EXPECT_EQ(store.GetFloat("i"), 1.5f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("s"));
}

TEST(PrefsTest, DamagedFileIsReportedKeptAsideAndTheStoreStartsEmpty) {
    // Several cases carry an entry named a, so a store that kept part of a damaged file would be
    // caught by HasKey. 4294967297 is 2^32 + 1, which cut to 32 bits gives the valid format 1;
    // 4294967296 is 2^32, too large for a 32-bit int.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage", "\x01\x02 not json at all"},
        {"truncated", R"({"format":1,"entries":{"a":{"i":1})"},
        {"empty file", ""},
        {"wrong format", R"({"format":9,"entries":{}})"},
        {"format beyond every int (a fuzzed file)", R"({"format":111111111111111111111,"entries":{"a":{"i":1}}})"},
        {"format that an int read would cut to 1", R"({"format":4294967297,"entries":{"a":{"i":1}}})"},
        {"entry of unknown kind", R"({"format":1,"entries":{"a":{"q":1}}})"},
        {"int out of range", R"({"format":1,"entries":{"a":{"i":4294967296}}})"},
        {"float as object", R"({"format":1,"entries":{"a":{"f":{}}}})"},
        {"not an object", R"([1,2,3])"},
    };
    for (const auto& [name, text] : cases) {
        Testing::TempDir dir;
        WriteFile(dir.Path() / "prefs.json", text);
        // Must exist before the store, because the damage is reported during construction.
        LogCapture log;
        PrefsStore store(dir.String());
        EXPECT_FALSE(store.HasKey("a")) << name;
        // Stops the test on a wrong count, since the next check reads the first element.
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u) << name;
        EXPECT_NE(log.Texts(LogType::Error)[0].find("damaged"), std::string::npos) << name;
        EXPECT_EQ(ReadFile(dir.Path() / "prefs.json.corrupted"), text) << name << ": the damaged file is kept";
        store.SetInt("b", 1);
        EXPECT_TRUE(store.Save()) << name;
        // A fresh store proves that the save wrote a readable file in place of the damaged one.
        EXPECT_EQ(PrefsStore(dir.String()).GetInt("b"), 1) << name;
    }
}

TEST(PrefsTest, InterruptedSaveLeavesThePreviousFileIntact) {
    Testing::TempDir dir;
    {
        PrefsStore store(dir.String());
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
    }
    // A crash during a save leaves at most a partial temporary file beside the real one.
    WriteFile(dir.Path() / "prefs.json.tmp", R"({"format":1,"entr)");
    LogCapture log;
    PrefsStore store(dir.String());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(log.Entries().empty());
    // Loading also clears the partial file away, without a word in the log.
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.json.tmp"));
}

TEST(PrefsTest, SaveThatCannotWriteFailsAndSaysSo) {
    Testing::TempDir dir;
    const fs::path folder = dir.Path() / "data";
    PrefsStore store(folder.string());
    store.SetInt("a", 1);
    // The folder does not exist yet, and a plain file of that name keeps it from being created, so
    // the save fails even for a user with full rights.
    WriteFile(folder, "a file where the folder should be");
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    fs::remove(folder);
    // Nothing is set between the two saves, so a store that dropped its pending change after the
    // failure would not write a here.
    EXPECT_TRUE(store.Save()) << "the change is still waiting to be saved";
    EXPECT_EQ(PrefsStore(folder.string()).GetInt("a"), 1);
}

}  // namespace
