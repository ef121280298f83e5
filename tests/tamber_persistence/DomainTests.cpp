// The store's operations and their edge cases.

#include <gtest/gtest.h>

#include <limits>

#include "PersistenceTestSupport.h"

namespace PersistenceTest {

namespace Tools = Kovrin::Tamber::Tools;
using Status = PersistentData::PersistentDataDomain::WriteStatus;

// Drives the store through its public calls and checks both the values that come back and the
// files and writes that result. A change reaches the disk later than the call that made it, so
// Settle runs pending saves to their end before writes are counted or a restart is made. Restart
// then stands between setting and reading wherever a value has to come back from the file instead
// of from memory. The fixture's _files counts the writes and _recorder collects reports and
// warnings, so a test can also show that nothing was saved or nothing went wrong.
class PersistentDataDomainTest : public PersistentDataTest {};

// The gap in the numbers matters: a value restored by position (1) would not equal Large (3).
enum class Deck { Classic = 0, Large = 3 };

struct LevelRecord {
    int level = 0;
    std::string word;
    std::vector<int> placed;
    // The aliases, not the member names, appear in the stored text, in the order listed here.
    // RecordsAreStoredAsTheirText compares that text exactly, so a changed alias or order breaks
    // it.
    TAMBER_JSON_RECORD(LevelRecord, TAMBER_JSON_FIELD(level, Tools::JsonAlias("l")),
                       TAMBER_JSON_FIELD(word, Tools::JsonAlias("w")), TAMBER_JSON_FIELD(placed, Tools::JsonAlias("p")))
};

TEST_F(PersistentDataDomainTest, ValuesSurviveARestartWithTheirKinds) {
    PersistentData::Set("int", 42);
    // Needs more than 32 bits, so a value narrowed on the way would not compare equal.
    PersistentData::Set("long", std::int64_t{1} << 40);
    // 0.25 and 2.5 are exact in binary, so rounding cannot blur the comparison after the restart.
    PersistentData::Set("float", 0.25f);
    PersistentData::Set("double", 2.5);
    PersistentData::Set("bool", true);
    PersistentData::Set("text", std::string("h\xC3\xA9llo"));
    // A literal decays to a pointer, which C++ would also convert to bool; reading it back as text
    // shows that it was stored as text.
    PersistentData::Set("literal", "plain");
    PersistentData::Set("char", u'\u00e9');
    PersistentData::Set("ascii", 'q');
    PersistentData::Set("deck", Deck::Large);
    Settle();
    Restart();

    // After a restart whole numbers are 64-bit and convert to the width asked for.
    EXPECT_EQ(PersistentData::GetDomainData()->Get("int"), PersistentValue(std::int64_t{42}));
    EXPECT_EQ(PersistentData::Get<int>("int", 0), 42);
    EXPECT_EQ(PersistentData::Get<std::int64_t>("long", 0), std::int64_t{1} << 40);
    EXPECT_FLOAT_EQ(PersistentData::Get<float>("float", 0), 0.25f);
    EXPECT_DOUBLE_EQ(PersistentData::Get<double>("double", 0), 2.5);
    EXPECT_TRUE(PersistentData::Get<bool>("bool", false));
    EXPECT_EQ(PersistentData::Get<std::string>("text", ""), "h\xC3\xA9llo");
    EXPECT_EQ(PersistentData::Get<std::string>("literal", ""), "plain");
    // A character is written so that it reads back.
    EXPECT_EQ(PersistentData::Get<char16_t>("char", u'?'), u'\u00e9');
    EXPECT_EQ(PersistentData::Get<char>("ascii", '?'), 'q');
    EXPECT_EQ(PersistentData::Get<Deck>("deck", Deck::Classic), Deck::Large);
    EXPECT_EQ(_recorder->Reports(), std::vector<std::string>{});
}

TEST_F(PersistentDataDomainTest, RecordsAreStoredAsTheirText) {
    const LevelRecord record{7, "QUILL", {1, 2, 3}};
    PersistentData::Set("level", record, "InLevelData");
    EXPECT_EQ(PersistentData::GetDomainData("InLevelData")->Get("level"),
              PersistentValue(std::string("{\"l\":7,\"w\":\"QUILL\",\"p\":[1,2,3]}")));
    Settle();
    // Taken after Settle, so the first save is already in the count and only a needless second one
    // could raise it.
    const int writes = _files->writes;
    PersistentData::Set("level", record, "InLevelData");  // an unchanged record saves nothing
    Settle();
    EXPECT_EQ(_files->writes, writes);
    Restart();
    const auto back = PersistentData::Get<LevelRecord>("level", LevelRecord{}, "InLevelData");
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.word, "QUILL");
    EXPECT_EQ(back.placed, (std::vector<int>{1, 2, 3}));
}

// The status is read right after the call, before Settle: a save that had been scheduled would
// still show there, while after Settle it would be over.
TEST_F(PersistentDataDomainTest, EqualValuesScheduleNothing) {
    const auto domain = PersistentData::GetDomainData();
    PersistentData::Set("a", 1);
    Settle();
    ASSERT_EQ(_files->writes, 1);

    PersistentData::Set("a", 1);  // same type and value
    EXPECT_EQ(domain->GetWriteStatus(), Status::Idle);
    PersistentData::Delete("absent");
    EXPECT_EQ(domain->GetWriteStatus(), Status::Idle);
    // Hurrying a domain without unsaved changes writes nothing either, so the count below stays at
    // 1.
    PersistentData::Save();
    PersistentData::SaveAll();
    Settle();
    EXPECT_EQ(_files->writes, 1);

    // NaN is the value already stored, as for any other equal value.
    PersistentData::Set("nan", std::numeric_limits<double>::quiet_NaN());
    Settle();
    // NaN is unequal to itself under ==, so a plain comparison would take this for a change and
    // the count below would be 3 instead of 2.
    PersistentData::Set("nan", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(domain->GetWriteStatus(), Status::Idle);
    Settle();
    EXPECT_EQ(_files->writes, 2);

    // A 64-bit value of the same size is another value: set once, saved once.
    PersistentData::Set("a", std::int64_t{1});
    Settle();
    PersistentData::Set("a", std::int64_t{1});
    Settle();
    // The running total is 1 for the first "a", 2 for the first NaN and 3 for "a" going from int
    // to 64 bits.
    EXPECT_EQ(_files->writes, 3);
}

TEST_F(PersistentDataDomainTest, MissingValuesDeleteAndGetters) {
    PersistentData::Set("a", 5);
    // An empty optional, nullopt and a null text pointer each remove the key instead of storing an
    // empty value.
    PersistentData::Set("a", std::optional<int>{});
    EXPECT_FALSE(PersistentData::Has("a"));
    PersistentData::Set("b", 5);
    PersistentData::Set("b", std::nullopt);
    EXPECT_FALSE(PersistentData::Has("b"));
    PersistentData::Set("c", "text");
    PersistentData::Set("c", static_cast<const char*>(nullptr));
    EXPECT_FALSE(PersistentData::Has("c"));

    // Counts how often the fallback runs: once for the missing "a", and not again when "a" holds
    // 3.
    int calls = 0;
    const auto getter = [&] {
        ++calls;
        return 9;
    };
    EXPECT_EQ(PersistentData::Get<int>("a", getter), 9);
    PersistentData::Set("a", 3);
    EXPECT_EQ(PersistentData::Get<int>("a", getter), 3);
    EXPECT_EQ(calls, 1);

    int value = 77;
    EXPECT_FALSE(PersistentData::TryGet("missing", value));
    // A miss overwrites the caller's variable with the type's default, so 77 does not survive.
    EXPECT_EQ(value, 0);
    std::string text = "x";
    EXPECT_TRUE(PersistentData::TryGet("a", text));
    // The stored whole number 3 is converted to the type asked for, here text.
    EXPECT_EQ(text, "3");
}

TEST_F(PersistentDataDomainTest, DeletingTheLastKeyRemovesTheFiles) {
    PersistentData::Set("only", 1, "Meta");
    Settle();
    WriteFile(FileOf("Meta") + ".tmp", FileBytes("{\"only\":1}", "Meta"));  // as left by an interrupted save
    // The staging file has to go along with the domain file: a load prefers it, so one left behind
    // would bring "only" back.
    PersistentData::Delete("only", "Meta");
    Settle();
    EXPECT_EQ(FilesOnDisk(), std::vector<std::string>{});
}

TEST_F(PersistentDataDomainTest, DomainNames) {
    // The same key is used under each name, so names that share a domain overwrite each other: the
    // 1 set here and the 4 under the blanks give way to the 5 under "..".
    PersistentData::Set("k", 1, "");
    PersistentData::Set("k", 2, "a/b");
    PersistentData::Set("k", 3, std::string(150, 'z'));
    PersistentData::Set("k", 4, "   ");
    PersistentData::Set("k", 5, "..");
    Settle();
    // "", "   " and ".." all make the file name "Default" and are that one domain; "a/b" is the domain "ab".
    EXPECT_EQ(PersistentData::Get<int>("k", 0, "Default"), 5);
    EXPECT_EQ(PersistentData::GetDomainData(".."), PersistentData::GetDomainData());
    EXPECT_EQ(PersistentData::Get<int>("k", 0, "ab"), 2);
    EXPECT_EQ(FilesOnDisk(), (std::vector<std::string>{"Default", "ab", std::string(100, 'z')}));

    // The cut may leave white space at the end of a file name; it stays, so this domain has a file of its own.
    const std::string cutBeforeSpace = std::string(99, 'y') + " tail";
    PersistentData::Set("k", 6, cutBeforeSpace);
    PersistentData::Set("k", 7, std::string(99, 'y'));
    Settle();
    EXPECT_EQ(PersistentData::GetDomainData(cutBeforeSpace)->FilePath(), Folder() + "/" + std::string(99, 'y') + " ");
    Restart();
    EXPECT_EQ(PersistentData::Get<int>("k", 0, cutBeforeSpace), 6);
    EXPECT_EQ(PersistentData::Get<int>("k", 0, std::string(99, 'y')), 7);
    EXPECT_EQ(PersistentData::Get<int>("k", 0, "   "), 5);
    // 120 and 150 letters are both cut to the same 100, so this reads the 3 set under the longer
    // name.
    EXPECT_EQ(PersistentData::Get<int>("k", 0, std::string(120, 'z')), 3);
    EXPECT_EQ(_recorder->Reports(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(_dir.Path() + "/k"));
}

TEST_F(PersistentDataDomainTest, DeleteDomainAndDeleteAll) {
    PersistentData::Set("a", 1, "Meta");
    PersistentData::Set("b", 2, "InLevelData");
    Settle();
    // Keeping the old object alive keeps its address from being used again, so the inequality
    // below proves that a new object was made.
    const auto before = PersistentData::GetDomainData("Meta");
    PersistentData::DeleteDomain("Meta");
    EXPECT_NE(PersistentData::GetDomainData("Meta"), before);
    EXPECT_FALSE(PersistentData::Has("a", "Meta"));
    // Checked without Settle: the domain's file is gone by the time DeleteDomain returns.
    EXPECT_EQ(FilesOnDisk(), std::vector<std::string>{"InLevelData"});

    PersistentData::DeleteAll();
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_FALSE(PersistentData::Has("b", "InLevelData"));
    // Lets any save still under way finish, so that a report it raised about the deleted folder
    // would be seen by the next check.
    Settle();
    EXPECT_EQ(_recorder->Reports(), std::vector<std::string>{});
}

TEST_F(PersistentDataDomainTest, ReloadDomainReadsTheFile) {
    PersistentData::Set("a", 1);
    Settle();
    // Changes the file behind the store's back. The Settle before it matters, as a save still
    // pending could overwrite these bytes.
    WriteFile(FileOf("Default"), FileBytes("{\"a\":2,\"z\":\"new\"}", "Default"));
    PersistentData::ReloadDomain();
    EXPECT_EQ(PersistentData::Get<int>("a", 0), 2);
    EXPECT_EQ(PersistentData::Get<std::string>("z", ""), "new");
}

TEST_F(PersistentDataDomainTest, StagingFileWinsAtLoad) {
    WriteFile(FileOf("Meta"), FileBytes("{\"v\":1}", "Meta"));
    WriteFile(FileOf("Meta") + ".tmp", FileBytes("{\"v\":2}", "Meta"));
    EXPECT_EQ(PersistentData::Get<int>("v", 0, "Meta"), 2);
    EXPECT_EQ(_recorder->Warnings(), std::vector<std::string>{"Recovered PersistentData domain from tmp file: Meta"});
    // The recovery also finishes the interrupted save: the staging file takes the place of the
    // domain file, which now holds 2.
    EXPECT_EQ(FilesOnDisk(), std::vector<std::string>{"Meta"});
    EXPECT_EQ(ReadFile(FileOf("Meta"), "Meta")->at("v"), PersistentValue(std::int64_t{2}));
}

TEST_F(PersistentDataDomainTest, ConcurrentFirstAccessGivesOneObject) {
    std::vector<std::shared_ptr<PersistentData::PersistentDataDomain>> seen(8);
    // Starts closed and holds the threads until all eight exist, so that their first requests for
    // "Shared" overlap as far as possible.
    Gate start(false);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // only its own element and the vector keeps its size, so no lock is needed; the joins come
        // before the reading.
        threads.emplace_back([&, i] {
            start.Wait();
            seen[i] = PersistentData::GetDomainData("Shared");
        });
    }
    start.Open();
    for (auto& t : threads) t.join();
    for (const auto& domain : seen) EXPECT_EQ(domain, seen[0]);
}

}  // namespace PersistenceTest
