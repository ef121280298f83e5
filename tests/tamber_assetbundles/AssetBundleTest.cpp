/*
 * Checks bundle loading from path building and manifest parsing up to whole downloads, restarts
 * and clean-up. The first tests call plain functions; the others run the manager in a simulated
 * process, request a bundle and step frames until the work settles. Results are read from several
 * sides: the callback's bundles, the record table, the version cache, the saved preferences and
 * the server's request counts. Tests that prepare saved state call StartProcess, then write the
 * state, then call Init, because Init reads it. A further Start within a test acts as a restart on
 * the same data.
 */
#include <gtest/gtest.h>

#include "Engine/AssetCache/BundleRequest.h"
#include "Engine/Core/Exceptions.h"
#include "Tamber/Json/JsonFormat.h"
#include "Tamber/Json/TamberJson.h"
#include "tests/tamber_assetbundles/AssetFixture.h"

namespace AssetTesting {
namespace {

using Engine::AssetBundleCache;
using Kovrin::Tamber::Tools::ReadManifestHash;
using Kovrin::Tamber::Tools::TamberJson;
using Kovrin::Tamber::Tools::Internal::BundleData;

// Slashes at either end of a folder are dropped, so "/skins/" gives "skins/b" and "///" gives just
// "b". An empty part in the middle, as in "a//c", is refused, and so are dot parts, backslashes,
// spaces and an empty name.
TEST(AssetPathTest, NamesAndFoldersGiveThePathAndCacheKeyOrAreRefused) {
    const struct {
        const char* name;
        const char* folder;
        const char* path;  // null: refused
    } cases[] = {
        {"b", "", "b"},           {"b", "/skins/", "skins/b"}, {"b", "skins", "skins/b"},
        {"b", "///", "b"},        {"b", "a/skins", "a/skins/b"}, {"..", "", nullptr},
        {"b", "./x", nullptr},    {"a\\b", "", nullptr},        {"b", "skins/../..", nullptr},
        {"", "skins", nullptr},   {"b", "a//c", nullptr},       {"b c", "", nullptr},
    };
    for (const auto& c : cases) {
        if (c.path) {
            EXPECT_EQ(AssetBundleManager::GetPath(c.name, c.folder), c.path) << c.name << " in " << c.folder;
        } else {
            EXPECT_THROW(AssetBundleManager::GetPath(c.name, c.folder), Engine::ArgumentException)
                << c.name << " in " << c.folder;
        }
    }
    EXPECT_EQ(AssetBundleManager::GetCacheKey("skins/b"), "skins__b");
    // A try block instead of EXPECT_THROW, because the message is checked too; ADD_FAILURE covers
    // the case that nothing is thrown.
    try {
        AssetBundleManager::GetPath("a/b", "");
        ADD_FAILURE() << "a/b was accepted";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Bundle name should not contain '/': a/b");
    }
}

// The value counts only if the next line starts with exactly two spaces and "TypeTreeHash:". Its
// form is not checked, so "x" comes back as it is, and no match gives an empty string instead of
// an exception.
TEST(ManifestTest, TheHashIsTheLineRightBeforeTypeTreeHash) {
    const struct {
        std::string manifest;
        std::string hash;
    } cases[] = {
        {Manifest(HashA), HashA},
        {"Hash: " + HashA + "\n  TypeTreeHash:", HashA},
        {"Hash: " + HashA + "\nTypeTreeHash:", ""},                   // not indented by two spaces
        {"Hash: " + HashA + "\n\n  TypeTreeHash:", ""},               // not directly followed
        {"ManifestFileVersion: 0\nHash: " + HashA + "\n", ""},       // no TypeTreeHash at all
        {"    Hash: x\n  TypeTreeHash:\n", "x"},
        {"CRC: 1\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadManifestHash(c.manifest), c.hash) << c.manifest;
}

TEST_F(AssetTest, InactiveInitDoesNothingAndStoresNothing) {
    Start(false);
    EXPECT_EQ(AssetBundleManager::GetServerURL(), "");
    // Has is used because reading a missing key would just give the default and hide a stored
    // value equal to it.
    EXPECT_FALSE(Sdk::PersistentData::Has(AssetBundleManager::FORCE_REFRESH_PD, AssetBundleManager::DOMAIN));
    EXPECT_FALSE(Sdk::PersistentData::Has(AssetBundleManager::FORCE_INVALIDATE_PD, AssetBundleManager::DOMAIN));
}

TEST_F(AssetTest, AddressesGetTheSlashAndPlatformFolderAndFollowTheCountryMap) {
    server.SetCountry("DE");
    Start();
    EXPECT_EQ(AssetBundleManager::GetServerURL() + AssetBundleManager::GetPath("b", ""), server.Base() + "/android/b");

    // StartProcess hands `record` to the remote configuration, so a change made here takes effect
    // only with the next Start.
    record = R"({"server_url":"https://cdn.lexaline.app/x/","country_server_url_map":{"de":")" + server.Base() +
             R"(/de"}})";
    Start();
    // The country comes back over a real connection, so it has to be waited for. The server
    // answers "DE" and the map is keyed "de", so the code must be lower-cased for the address to
    // change.
    ASSERT_TRUE(Settle([] { return AssetBundleManager::CountryCode() == "de"; }));
    EXPECT_EQ(AssetBundleManager::GetServerURL(), server.Base() + "/de/android/");
}

TEST_F(AssetTest, DownloadedBundleIsCachedRecordedLoadedFromCacheAfterARestartAndRefreshedWhenItsHashChanges) {
    server.Serve("skins/b", HashA, "one");
    Start();
    AssetBundleManager::LoadAsync("b", "/skins/", ENGINE_CALLBACK(&heard, Heard, On));
    ASSERT_TRUE(Settle([&] { return !heard.bundles.empty(); }));
    EXPECT_EQ(*heard.bundles[0]->LoadAsset("title", "TextAsset"), "one");
    ASSERT_TRUE(AssetBundleManager::BundleHashtable().contains("skins/b"));
    EXPECT_EQ(AssetBundleManager::BundleHashtable().find("skins/b")->second.Hash, HashA);
    EXPECT_TRUE(AssetBundleCache::IsCached("skins__b", HashA));
    EXPECT_NE(Stored(AssetBundleManager::HASHTABLE_PD).find(HashA), std::string::npos) << "saved at once";

    // A restart: the recorded version comes from the cache, nothing is downloaded.
    heard = {};
    Start();
    // "skins" and the earlier "/skins/" both lead to the path "skins/b", so this load finds the
    // same record.
    AssetBundleManager::LoadAsync("b", "skins", ENGINE_CALLBACK(&heard, Heard, On));
    ASSERT_TRUE(Settle([&] { return !heard.bundles.empty(); }));
    EXPECT_EQ(*heard.bundles[0]->LoadAsset("title", "TextAsset"), "one");
    // The server object outlives the simulated processes and its counts run on, so 1 means that
    // the restart added no request.
    EXPECT_EQ(server.Count("/android/skins/b.manifest"), 1);
    EXPECT_EQ(server.Count("/android/skins/b"), 1);

    // Eight days later the server has a new version: the start-up refresh fetches it and drops the old one.
    server.Serve("skins/b", HashB, "two");
    // `now` is read only when a process starts, so the eight days pass between two runs and not
    // within one.
    now = now.AddDays(8);
    Start();
    ASSERT_TRUE(Settle([] { return AssetBundleManager::BundleHashtable().find("skins/b")->second.Hash == HashB; }));
    EXPECT_TRUE(AssetBundleCache::IsCached("skins__b", HashB));
    // Both versions share the key "skins__b" and differ only by hash, so the old one has to be
    // looked for by its own hash.
    EXPECT_FALSE(AssetBundleCache::IsCached("skins__b", HashA));
    const auto text = AssetBundleManager::GetAsset<Engine::BundleText>("title", "b", "skins", true);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "two");
    EXPECT_FALSE(AssetBundleManager::GetAsset<Engine::BundleText>("missing", "b", "skins", true));
}

TEST_F(AssetTest, TwoLoadsDuringOneDownloadShareIt) {
    server.Serve("skins/b", HashA, "one");
    Start();
    AssetBundleManager::LoadAsync("b", "skins", ENGINE_CALLBACK(&heard, Heard, On));
    // No frame is stepped between the two calls, so the second joins a download that cannot have
    // finished. Both callbacks must still run, and with the same bundle.
    AssetBundleManager::LoadAsync("b", "skins", ENGINE_CALLBACK(&heard, Heard, On));
    ASSERT_TRUE(Settle([&] { return heard.bundles.size() == 2; }));
    // Leaves time for a surplus request to show up before the counts are read.
    SettleQuietly();
    EXPECT_EQ(server.Count("/android/skins/b.manifest"), 1);
    EXPECT_EQ(server.Count("/android/skins/b"), 1);
    EXPECT_EQ(heard.bundles[0], heard.bundles[1]);
}

TEST_F(AssetTest, FailedDownloadsAreRetriedAfterTenTwentyAndThirtySecondsButNeverAfterA404) {
    server.Set("/android/skins/b.manifest", {500, "down"});
    Start();
    // The last argument allows three retries, so the server sees at most 1 + 3 = 4 manifest
    // requests.
    AssetBundleManager::LoadAsync("b", "skins", ENGINE_CALLBACK(&heard, Heard, On), 3);
    const std::string manifest = "/android/skins/b.manifest";
    ASSERT_TRUE(Settle([&] { return !AssetBundleManager::IsDownloading("skins/b"); }));
    EXPECT_EQ(server.Count(manifest), 1);
    for (const int wait : {10, 20, 30}) {
        // For the wait of 10 s the clock goes to 9.9, then in three small frames to 9.93, where
        // nothing may be running, and the next step to 10.03 starts the retry. The small frames
        // give an early retry the chance to show.
        driver->Step(1, wait - 0.1);
        driver->Step(3, 0.01);
        EXPECT_FALSE(AssetBundleManager::IsDownloading("skins/b")) << "still waiting before the " << wait << " s";
        driver->Step(1, 0.1);
        ASSERT_TRUE(Settle([&] { return !AssetBundleManager::IsDownloading("skins/b"); }));
        // The waits are 10, 20 and 30, so wait / 10 is the number of retries so far: the counts go
        // 2, 3, 4.
        EXPECT_EQ(server.Count(manifest), 1 + (wait / 10)) << "after " << wait << " s";
    }
    driver->Step(1, 100);
    driver->Step(3);
    EXPECT_EQ(server.Count(manifest), 4);
    EXPECT_TRUE(heard.bundles.empty());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()["code"], "500");
    EXPECT_EQ(reports.back()["result"], "3");

    server.Set("/android/skins/c.manifest", {404, ""});
    // The callback is left empty, which the manager has to accept.
    AssetBundleManager::LoadAsync("c", "skins", {}, 3);
    // Waiting for the count as well makes sure the request reached the server before the end of
    // the download is believed.
    ASSERT_TRUE(Settle([&] { return server.Count("/android/skins/c.manifest") == 1 &&
                                    !AssetBundleManager::IsDownloading("skins/c"); }));
    driver->Step(1, 100);
    driver->Step(3);
    EXPECT_EQ(server.Count("/android/skins/c.manifest"), 1);
}

TEST_F(AssetTest, BadAnswersEndTheFetchWithAReportAndNoCallback) {
    const std::string pinOther = Engine::BundleRequest::Sha256("other bytes");
    const struct {
        const char* what;
        std::string manifest;
        std::string bundle;
        std::string pin;
        const char* code;
        const char* message;
    } cases[] = {
        {"manifest without TypeTreeHash", "Hash: " + HashA + "\n", BundleBytes("one"), "", "990", "Invalid hash"},
        {"content that is not a bundle", Manifest(HashA), "<html>not a bundle</html>", "", "991", "Invalid bundle"},
        {"bytes whose SHA-256 is not the pinned one", Manifest(HashA), BundleBytes("one"), pinOther, "200",
         "SHA-256 mismatch"},
    };
    // The cases share one data folder and the bundle "b". The checks that nothing was recorded or
    // cached therefore also keep one case from starting with leftovers of another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard = {};
        server.Set("/android/b.manifest", {200, c.manifest});
        server.Set("/android/b", {200, c.bundle});
        StartProcess();
        // StartProcess clears the remote values, so the pin goes in after it and before Init. The
        // value is a JSON object from bundle path to SHA-256.
        if (!c.pin.empty()) {
            Sdk::RemoteConfigManager::Values[AssetBundleManager::SHA256_CONFIG_KEY] = R"({"b":")" + c.pin + "\"}";
        }
        AssetBundleManager::Init();
        AssetBundleManager::LoadAsync("b", "", ENGINE_CALLBACK(&heard, Heard, On), 3);
        // A report with result "1" may come before the final one, so the loop waits until the last
        // report has another value.
        ASSERT_TRUE(Settle([&] { return !reports.empty() && reports.back()["result"] != "1"; }));
        SettleQuietly("b");
        // 100 s is longer than the retry waits of 10, 20 and 30 s, so a late delivery would show
        // in the checks below.
        driver->Step(1, 100);
        SettleQuietly("b");
        EXPECT_TRUE(heard.bundles.empty());
        EXPECT_FALSE(AssetBundleManager::IsBundleDownloaded("b"));
        EXPECT_FALSE(AssetBundleCache::IsCached("b", HashA));
        EXPECT_EQ(reports.back()["code"], c.code);
        EXPECT_EQ(reports.back()["result"], "4");
        EXPECT_NE(reports.back()["message"].find(c.message), std::string::npos) << reports.back()["message"];
    }
    // The right pin lets the same bytes in.
    heard = {};
    // The server still holds the answers of the last table case, a valid manifest and
    // BundleBytes("one"). Moving that case up the table would break this part.
    StartProcess();
    Sdk::RemoteConfigManager::Values[AssetBundleManager::SHA256_CONFIG_KEY] =
        R"({"b":")" + Engine::BundleRequest::Sha256(BundleBytes("one")) + "\"}";
    AssetBundleManager::Init();
    AssetBundleManager::LoadAsync("b", "", ENGINE_CALLBACK(&heard, Heard, On));
    ASSERT_TRUE(Settle([&] { return !heard.bundles.empty(); }));
}

TEST_F(AssetTest, AnAddressOutsideTheAllowListIsNeverAsked) {
    server.Serve("b", HashA, "one");
    Start();
    // Start switches loopback addresses on, so they can be switched off only after it. The server
    // would answer, so a count of 0 shows that the address check stopped the request.
    Sdk::ServiceUrl::AllowLoopbackHttp = false;
    AssetBundleManager::LoadAsync("b", "", ENGINE_CALLBACK(&heard, Heard, On), 3);
    driver->Step(1, 100);
    SettleQuietly("b");
    EXPECT_EQ(server.Count("/android/b.manifest"), 0);
    EXPECT_TRUE(heard.bundles.empty());
}

// StoreRecords needs the clock and the saved data of a started process and must come before Init,
// which loads the table. Cached versions carry HashA and served ones HashB, so a record showing
// HashB has been refreshed.
class RecordTest : public AssetTest {
protected:
    // Records of bundles last used and refreshed `days` ago, each cached, with a newer version on the server.
    void StoreRecords(const std::map<std::string, std::pair<double, bool>>& records) {
        AssetBundleManager::Hashtable table;
        for (const auto& [path, entry] : records) {
            const Engine::DateTime then = Engine::Time::LocalNow().AddDays(-entry.first);
            table.InsertOrAssign(path, BundleData(HashA, then, then, entry.second));
            // The cache is addressed by the key and the table by the path; for a bundle in a
            // folder the two differ.
            AssetBundleCache::Store(AssetBundleManager::GetCacheKey(path), HashA, BundleBytes("old"));
            server.Serve(path, HashB, "new");
        }
        Sdk::PersistentData::Set(AssetBundleManager::HASHTABLE_PD, TamberJson::Serialize(table),
                                 AssetBundleManager::DOMAIN);
    }
    // The quotes are part of the search text, so the day matches only as a whole JSON string: 10
    // March 2026 becomes "20260310" with its quotes.
    static std::string JsonDay(const Engine::DateTime& date) {
        return "\"" + Kovrin::Tamber::Tools::JsonFormat::FormatDate(date, "yyyyMMdd") + "\"";
    }
    // A missing record gives an empty string, so the function can be polled while records come and
    // go.
    std::string HashOf(const std::string& path) {
        const auto found = AssetBundleManager::BundleHashtable().find(path);
        return found == AssetBundleManager::BundleHashtable().end() ? "" : found->second.Hash;
    }
};

TEST_F(RecordTest, IdleRecordsWaitForAForcedRefreshAndExpiredOnesAreDeletedUnlessPersistent) {
    StartProcess();
    // 20 days is short of the expiry and 31 is past it. The third record has the same age as the
    // second, so only its flag can save it.
    StoreRecords({{"idle20", {20, false}}, {"old31", {31, false}}, {"keep31", {31, true}}});
    AssetBundleManager::Init();
    SettleQuietly();
    EXPECT_EQ(HashOf("idle20"), HashA);
    EXPECT_EQ(HashOf("keep31"), HashA);
    EXPECT_EQ(HashOf("old31"), "");
    EXPECT_FALSE(AssetBundleCache::IsCached("old31", HashA));
    EXPECT_EQ(server.Count("/android/idle20.manifest") + server.Count("/android/keep31.manifest"), 0);
    EXPECT_EQ(Stored(AssetBundleManager::HASHTABLE_PD).find("old31"), std::string::npos);

    // A new force_refresh_hash refreshes every remaining record once.
    record = Record(5);
    Start();
    ASSERT_TRUE(Settle([&] { return HashOf("idle20") == HashB && HashOf("keep31") == HashB; }));
    EXPECT_TRUE(AssetBundleCache::IsCached("idle20", HashB));
    EXPECT_FALSE(AssetBundleCache::IsCached("idle20", HashA));
    // The value 5 was stored by the run before, so this start sees no change and the counts stay
    // at 1.
    Start();
    driver->Step(30);
    EXPECT_EQ(server.Count("/android/idle20.manifest"), 1);
    EXPECT_EQ(server.Count("/android/keep31.manifest"), 1);
}

TEST_F(RecordTest, ANewDeveloperHashWipesTheCacheAndUseDatesAreSavedAtThePause) {
    StartProcess();
    StoreRecords({{"b", {1, false}}});
    AssetBundleManager::Init();
    // The load counts as a use today, but the saved text still shows yesterday, 20260309, until
    // the pause writes 20260310. Losing the save at the pause would make bundles in use look idle.
    ASSERT_TRUE(AssetBundleManager::GetAsset<Engine::BundleText>("title", "b", "", true));
    EXPECT_NE(Stored(AssetBundleManager::HASHTABLE_PD).find(JsonDay(Engine::Time::LocalNow().AddDays(-1))),
              std::string::npos) << "a use only marks the records changed";
    driver->Pause(true);
    EXPECT_NE(Stored(AssetBundleManager::HASHTABLE_PD).find(JsonDay(Engine::Time::LocalNow())), std::string::npos);
    driver->Pause(false);

    StartProcess();
    // StartProcess installs a new DeveloperData object, so the hash has to be set between it and
    // Init.
    Sdk::DeveloperData::Instance()->AssetBundleHash = "wipe-1";
    AssetBundleManager::Init();
    EXPECT_TRUE(AssetBundleManager::BundleHashtable().empty());
    EXPECT_FALSE(AssetBundleCache::IsCached("b", HashA));
    EXPECT_EQ(Stored(AssetBundleManager::FORCE_INVALIDATE_PD), "wipe-1");
}

TEST_F(RecordTest, AVersionTheCacheCannotRemoveIsRetriedAtTheNextStart) {
    StartProcess();
    StoreRecords({{"b", {1, false}}});
    AssetBundleManager::Init();
    // Returning true makes the cache report a failed removal, so the version stays while its
    // record goes. The path and hash are then noted under UNCLEARED_CACHE_PD.
    AssetBundleCache::RemoveFailsForTesting = [](std::string_view, std::string_view) { return true; };
    AssetBundleManager::ClearCachedBundle("b");
    EXPECT_FALSE(AssetBundleManager::IsBundleDownloaded("b"));
    EXPECT_EQ(Stored(AssetBundleManager::UNCLEARED_CACHE_PD), "{\"b\":\"" + HashA + "\"}");
    EXPECT_TRUE(AssetBundleCache::IsCached("b", HashA));

    // Starting a process also clears the failure hook, so the noted removal now succeeds and the
    // note is deleted.
    Start();
    EXPECT_FALSE(AssetBundleCache::IsCached("b", HashA));
    EXPECT_FALSE(Sdk::PersistentData::Has(AssetBundleManager::UNCLEARED_CACHE_PD, AssetBundleManager::DOMAIN));
}

TEST_F(RecordTest, OlderPreferenceEntriesBecomeRecordsAndAreDeleted) {
    StartProcess();
    // An entry reads folder|hash|date|date|flag. "b" shows that spaces around the folder are
    // trimmed and "TRUE" is accepted, "c" that folder and flag may be missing, and "d" has too few
    // fields and is dropped, which leaves two records.
    Engine::PlayerPrefs::SetString("DUZ.AssetBundle.Hashtable",
                                   R"({"b":" skins |)" + HashA + R"(|20260301|20260302|TRUE","c":"|)" + HashA +
                                       R"(|20260301|20260302","d":"x|y"})");
    Engine::PlayerPrefs::SetInt("DUZ.AssetBundle.RefreshHash", 4);
    AssetBundleManager::Init();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("DUZ.AssetBundle.Hashtable"));
    ASSERT_EQ(AssetBundleManager::BundleHashtable().size(), 2u);
    const BundleData& migrated = AssetBundleManager::BundleHashtable().find("skins/b")->second;
    EXPECT_EQ(migrated.ToString(), HashA + "|20260301|20260302|true");
    EXPECT_TRUE(AssetBundleManager::IsBundleDownloaded("c"));
    EXPECT_EQ(Sdk::PersistentData::Get<int>(AssetBundleManager::FORCE_REFRESH_PD, 0, AssetBundleManager::DOMAIN), 0)
        << "the migrated value differed from the record's 0, so the refresh was forced and the new value stored";
}

}  // namespace
}  // namespace AssetTesting
