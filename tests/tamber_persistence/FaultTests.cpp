// Faults on the way to and from the disk: each row gives the files left in the preferences folder and the reports
// and warnings raised.

#include <gtest/gtest.h>

#include <filesystem>

#include "PersistenceTestSupport.h"
#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Persistence/GZip.h"

namespace PersistenceTest {

namespace {

// Runs a table of disk faults through one parameterised test, followed by tests that need several
// faults or saves in a row. Each row prepares files and faults, acts on the domain "Meta" and
// lists what must be left; the test settles the saves, compares, and then reloads the domain to
// see what the next load makes of the remains. A fault counter such as failWrites makes that many
// operations fail and lets later ones through, so its number decides between a retry that succeeds
// and a save that gives up. The folder is not known when the table is built, so rows write {tmp},
// {file} and {folder}, which the test replaces with real paths.
struct FaultCase {
    const char* name;
    // Puts files and faults in place before the first access to the domain "Meta".
    std::function<void(PersistentDataTest&, FaultyFileSystem&)> prepare;
    // What the app does; saves run to their end afterwards.
    std::function<void()> act;
    // Compared as a whole list, so the order counts too: "Meta" stands before "Meta.tmp".
    std::vector<std::string> files;
    // Compared in full and in order, so a report too many fails a row just as a missing one does.
    std::vector<std::string> reports;
    std::vector<std::string> warnings;
    // What the domain file holds afterwards (none: no file); the in-memory value of "v" after a restart.
    std::optional<std::int64_t> fileValue;
    // Differs from fileValue only where a good staging file stays behind: the domain file still
    // holds 1, and the next load takes 2 from the staging file.
    std::optional<std::int64_t> valueAfterRestart;
};

// A failing row is named in the log by its name, not by its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

// The shared fixture has no parameter of its own, so WithParamInterface adds the one that TEST_P
// needs.
class PersistentDataFaults : public PersistentDataTest, public ::testing::WithParamInterface<FaultCase> {
public:
    // Public, like the other helpers here, because the lambdas of the table call them from outside
    // the class.
    std::string Meta() const { return FileOf("Meta"); }
    std::string Tmp() const { return FileOf("Meta") + ".tmp"; }
    // The domain file with {"v": v}.
    void WriteMeta(std::int64_t v) { WriteFile(Meta(), FileBytes("{\"v\":" + std::to_string(v) + "}", "Meta")); }
};

// The order is fixed: the faults are set before the act, because the first access already loads
// the domain, and the comparisons come before the reload, which can itself move files and raise
// messages.
TEST_P(PersistentDataFaults, LeavesTheExpectedFilesAndReports) {
    const FaultCase& c = GetParam();
    std::string folder = Folder(), meta = Meta(), tmp = Tmp();
    auto replace = [&](std::string text) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"{tmp}", tmp}, {"{file}", meta},
                                       {"{folder}", folder}}) {
            // Searches from the start after each replacement until none is left, so it ends only
            // as long as a path does not contain its own placeholder. "{file}.corrupted" becomes
            // the domain file's path with that ending.
            for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
        }
        return text;
    };
    c.prepare(*this, *_files);
    c.act();
    Settle();

    EXPECT_EQ(FilesOnDisk(), c.files);
    std::vector<std::string> reports;
    for (const auto& r : c.reports) reports.push_back(replace(r));
    EXPECT_EQ(_recorder->Reports(), reports);
    std::vector<std::string> warnings;
    for (const auto& w : c.warnings) warnings.push_back(replace(w));
    EXPECT_EQ(_recorder->Warnings(), warnings);
    const auto file = ReadFile(Meta(), "Meta");
    if (c.fileValue) {
        // An assertion that stops the test, because the next line dereferences the result.
        ASSERT_TRUE(file);
        EXPECT_EQ(file->at("v"), PersistentValue(*c.fileValue));
    } else {
        // Looks at the content, not at whether a file exists: in MovingACorruptedFileAsideFails
        // the unreadable file is still in its place.
        EXPECT_FALSE(file && !file->empty());
    }
    _recorder->Clear();
    PersistentData::ReloadDomain("Meta");
    // No row stores -1, so reading -1 means that the key is missing.
    EXPECT_EQ(PersistentData::Get<std::int64_t>("v", -1, "Meta"), c.valueAfterRestart.value_or(-1));
}

namespace {

auto Nothing = [](PersistentDataTest&, FaultyFileSystem&) {};
// Sets 2 where WriteMeta puts 1, so the number found later tells whether the old or the new save
// is on disk. It is also the first access to the domain, so faults at load strike before those at
// save.
auto SetV2 = [] { PersistentData::Set("v", 2, "Meta"); };
// Holds no zero byte, so the conversion to std::string in BytesOf takes it whole.
constexpr const char* kGarbage = "\x13\x37\xc0\xde garbage that is neither gzip nor text \x01\x02\x03";

Bytes BytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Values go by position, in the order of FaultCase; an empty list for reports or warnings means
// that none may be raised. The first row fails the folder's creation twice, once for the load that
// SetV2 causes and once for the save, so nothing reaches the disk.
const FaultCase kCases[] = {
    {"FolderCreationFailsAtLoadAndSave",
     [](PersistentDataTest&, FaultyFileSystem& fs) { fs.failCreateDirectory = 2; },
     SetV2,
     {},
     {"Failed to create directory '{folder}' for loading domain 'Meta': injected create-directory failure",
      "Failed to create directory '{folder}' for saving PersistentData: injected create-directory failure"},
     {},
     std::nullopt,
     std::nullopt},
    {"AsyncStagingWriteFailsOnce",
     [](PersistentDataTest&, FaultyFileSystem& fs) { fs.failWrites = 1; },
     SetV2,
     {"Meta"},
     {"Failed to write temp file async '{tmp}' (attempt 1): injected write failure"},
     {},
     2,
     2},
    {"HurriedStagingWriteFailsOnce",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         // The report expected here says "temp file" without "async", which shows that the hurried
         // save did the writing and not the background one.
         fs.failWrites = 1;
         t._gather->Close();  // the save waits in its gathering time until it is hurried
     },
     [] {
         // The change has to come first, as Save does nothing for a domain without unsaved
         // changes.
         PersistentData::Set("v", 2, "Meta");
         PersistentData::Save("Meta");
     },
     {"Meta"},
     {"Failed to write temp file '{tmp}' (attempt 1): injected write failure"},
     {},
     2,
     2},
    {"StagingWritesFailThreeTimes",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         // FaultCase is declared before PersistentDataFaults, so a row receives the base fixture.
         // The cast down holds because the table is run only through TEST_P on that class.
         static_cast<PersistentDataFaults&>(t).WriteMeta(1);
         // Equals the number of attempts a save makes, so none gets through; with 2 the third
         // attempt would succeed. The old file with 1 must survive.
         fs.failWrites = 3;
     },
     SetV2,
     {"Meta"},
     {"Failed to write temp file async '{tmp}' (attempt 1): injected write failure",
      "Failed to write temp file async '{tmp}' (attempt 2): injected write failure",
      "Failed to write temp file async '{tmp}' (attempt 3): injected write failure",
      "All 3 save attempts failed, keeping original file: {file}"},
     {},
     1,
     1},
    {"ValidationFailsThreeTimes",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         static_cast<PersistentDataFaults&>(t).WriteMeta(1);
         // The writes succeed here, but each staging file is read back before it may replace the
         // domain file, and all three readings are spoilt. No staging file may be left either,
         // since the next load would prefer it to the good file.
         fs.garbageStagingReads = 3;
     },
     SetV2,
     {"Meta"},
     {"Temp file validation failed (attempt 1): {tmp}", "Temp file validation failed (attempt 2): {tmp}",
      "Temp file validation failed (attempt 3): {tmp}", "All 3 save attempts failed, keeping original file: {file}"},
     {},
     1,
     1},
    // A staging file that reads, but as other content than was written, is as damaged as one that does not read.
    {"ValidationReadsOtherContent",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         static_cast<PersistentDataFaults&>(t).WriteMeta(1);
         // These bytes are a well-formed file of the same domain, so decoding alone would accept
         // them. Only a comparison with what was written, 2 against 9, finds the damage.
         fs.stagingGarbage = t.FileBytes("{\"v\":9}", "Meta");
         fs.garbageStagingReads = 3;
     },
     SetV2,
     {"Meta"},
     {"Temp file validation failed (attempt 1): {tmp}", "Temp file validation failed (attempt 2): {tmp}",
      "Temp file validation failed (attempt 3): {tmp}", "All 3 save attempts failed, keeping original file: {file}"},
     {},
     1,
     1},
    {"ValidationThrows",
     [](PersistentDataTest&, FaultyFileSystem& fs) { fs.failStagingReads = 1; },
     SetV2,
     {"Meta"},
     {"Temp file validation threw (attempt 1): injected read failure"},
     {},
     2,
     2},
    {"RenameFailsAndTheNextLoadRecovers",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         static_cast<PersistentDataFaults&>(t).WriteMeta(1);
         // The staging file has passed its validation by then, so it is kept when the move fails.
         // The counter is used up after one move, so the reload at the end of the test can finish
         // the job and read 2.
         fs.failReplaces = 1;
     },
     SetV2,
     {"Meta", "Meta.tmp"},
     {"Failed to finalize save (tmp: '{tmp}', target: '{file}'): injected move failure"},
     {},
     1,
     2},
    {"GarbageDomainFile",
     [](PersistentDataTest& t, FaultyFileSystem&) {
         t.WriteFile(static_cast<PersistentDataFaults&>(t).Meta(), BytesOf(kGarbage));
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta.corrupted"},
     {},
     {"PersistentData domain 'Meta' could not be read; its file was moved to '{file}.corrupted'"},
     std::nullopt,
     std::nullopt},
    {"GarbageStagingFile",
     [](PersistentDataTest& t, FaultyFileSystem&) {
         auto& f = static_cast<PersistentDataFaults&>(t);
         f.WriteMeta(1);
         // Only the staging file is damaged: it alone is moved aside, and the load falls back to
         // the domain file with its 1.
         t.WriteFile(f.Tmp(), BytesOf(kGarbage));
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta", "Meta.tmp.corrupted"},
     {},
     {"PersistentData domain 'Meta' could not be read; its file was moved to '{tmp}.corrupted'"},
     1,
     1},
    {"UnreadableStagingFile",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         auto& f = static_cast<PersistentDataFaults&>(t);
         f.WriteMeta(1);
         t.WriteFile(f.Tmp(), t.FileBytes("{\"v\":2}", "Meta"));
         // The staging file holds good content, but reading it throws. It is treated like a
         // damaged one, so its 2 is given up for the 1 in the domain file, with a report for the
         // failure and a warning for the move.
         fs.failStagingReads = 1;
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta", "Meta.tmp.corrupted"},
     {"Failed to load PersistentData file '{tmp}': injected read failure"},
     {"PersistentData domain 'Meta' could not be read; its file was moved to '{tmp}.corrupted'"},
     1,
     1},
    {"RecoveryMoveFailsAndTheNextLoadTriesAgain",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         auto& f = static_cast<PersistentDataFaults&>(t);
         f.WriteMeta(1);
         t.WriteFile(f.Tmp(), t.FileBytes("{\"v\":2}", "Meta"));
         // The staging content is already loaded when the move fails, so the recovery warning
         // appears beside the report. Both files stay, and the next load recovers 2 again, this
         // time with a move that works.
         fs.failReplaces = 1;
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta", "Meta.tmp"},
     {"Failed to finalize recovery (tmp: '{tmp}', target: '{file}'): injected move failure"},
     {"Recovered PersistentData domain from tmp file: Meta"},
     1,
     2},
    {"FileWithoutGzipMagic",
     [](PersistentDataTest& t, FaultyFileSystem&) {
         // With false the content is stored without gzip; it must load as it stands, with no
         // warning and the file left in place.
         t.WriteFile(static_cast<PersistentDataFaults&>(t).Meta(), t.FileBytes("{\"v\":7}", "Meta", false));
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta"},
     {},
     {},
     7,
     7},
    {"FourByteFile",
     [](PersistentDataTest& t, FaultyFileSystem&) {
         // A very short file must take the same path as longer garbage: moved aside with one
         // warning, and no exception reaching the caller.
         t.WriteFile(static_cast<PersistentDataFaults&>(t).Meta(), Bytes{0xde, 0xad, 0xbe, 0xef});
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta.corrupted"},
     {},
     {"PersistentData domain 'Meta' could not be read; its file was moved to '{file}.corrupted'"},
     std::nullopt,
     std::nullopt},
    {"TruncatedGzip",
     [](PersistentDataTest& t, FaultyFileSystem&) {
         Bytes gz = GZip::Compress("{\"v\":3,\"padding\":\"" + std::string(200, 'p') + "\"}");
         // Cut after compressing but before encrypting, so the file still decrypts and the damage
         // shows only during decompression. The raw reading that follows fails as well, which is
         // why two warnings are expected and the file is moved aside.
         gz.resize(gz.size() / 2);
         t.WriteFile(static_cast<PersistentDataFaults&>(t).Meta(),
                     Kovrin::Tamber::Tools::TamberEncryption::Encrypt(gz, PersistentData::KeyFor("Meta", "5281")));
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta.corrupted"},
     {},
     {"GZip decompression failed, reading as raw: The archive entry was compressed using an unsupported compression "
      "method or is corrupt: unexpected end of data",
      "PersistentData domain 'Meta' could not be read; its file was moved to '{file}.corrupted'"},
     std::nullopt,
     std::nullopt},
    {"OlderCorruptedFileIsReplaced",
     [](PersistentDataTest& t, FaultyFileSystem&) {
         auto& f = static_cast<PersistentDataFaults&>(t);
         // Occupies the name the damaged file is about to be moved to. The move has to replace it:
         // one ".corrupted" file remains and no failure is reported.
         t.WriteFile(f.Meta() + ".corrupted", BytesOf("older"));
         t.WriteFile(f.Meta(), BytesOf(kGarbage));
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta.corrupted"},
     {},
     {"PersistentData domain 'Meta' could not be read; its file was moved to '{file}.corrupted'"},
     std::nullopt,
     std::nullopt},
    {"MovingACorruptedFileAsideFails",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         t.WriteFile(static_cast<PersistentDataFaults&>(t).Meta(), BytesOf(kGarbage));
         // The counter that fails a save's final move also fails the move of a damaged file. The
         // file then stays under its own name, and the warning that it was moved must not appear.
         fs.failReplaces = 1;
     },
     [] { PersistentData::GetDomainData("Meta"); },
     {"Meta"},
     {"Failed to backup corrupted file '{file}': injected move failure"},
     {},
     std::nullopt,
     std::nullopt},
    {"DeletingTheFilesOfAnEmptyDomainFails",
     [](PersistentDataTest& t, FaultyFileSystem& fs) {
         static_cast<PersistentDataFaults&>(t).WriteMeta(1);
         // Deleting the only key removes the file instead of writing an empty one. When that fails
         // the old file is still there, so the reload finds 1 again.
         fs.failDeletes = 1;
     },
     [] { PersistentData::Delete("v", "Meta"); },
     {"Meta"},
     {"Failed to delete files in empty content case: injected delete failure"},
     {},
     1,
     1},
};

}  // namespace

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, PersistentDataFaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// For sequences the table cannot express, where one save's outcome decides what the next must do.
class PersistentDataRecovery : public PersistentDataTest {};

// A save that failed is written again at the next hurry (a pause), not only at the next change.
TEST_F(PersistentDataRecovery, AFailedSaveIsRetriedAtThePause) {
    // Uses up all three attempts of one save, so the hurried save further down meets a working
    // disk.
    _files->failWrites = 3;
    PersistentData::Set("v", 5, "Meta");
    Settle();
    ASSERT_EQ(_recorder->Reports().back(), "All 3 save attempts failed, keeping original file: " + FileOf("Meta"));
    EXPECT_TRUE(PersistentData::GetDomainData("Meta")->HasUnsavedChanges());

    // No value is set in between: the unsaved mark left by the failed save is all that makes this
    // write the file.
    PersistentData::SaveAll();
    Settle();
    ASSERT_TRUE(ReadFile(FileOf("Meta"), "Meta"));
    EXPECT_EQ(ReadFile(FileOf("Meta"), "Meta")->at("v"), PersistentValue(std::int64_t{5}));
    EXPECT_FALSE(PersistentData::GetDomainData("Meta")->HasUnsavedChanges());
}

// A save that cannot reach the disk prints one error line naming the file and the reason, once per domain until a
// save of that domain succeeds.
TEST_F(PersistentDataRecovery, ASaveThatCannotReachTheDiskLogsOneErrorLineUntilASaveSucceeds) {
    const std::string line = "Could not save the domain 'Meta' to '" + FileOf("Meta") + "': injected write failure";
    _files->failWrites = 6;  // two saves of three attempts
    PersistentData::Set("v", 5, "Meta");
    Settle();
    EXPECT_EQ(_recorder->Errors(), std::vector<std::string>{line});
    // A new value, so a new save starts and fails with the remaining three faults; the list of
    // error lines must not grow.
    PersistentData::Set("v", 6, "Meta");
    Settle();
    EXPECT_EQ(_recorder->Errors(), std::vector<std::string>{line});

    // Another domain has a line of its own; a success ends the silence of the first.
    _files->failWrites = 3;
    PersistentData::Set("v", 1, "Other");
    Settle();
    PersistentData::Set("v", 7, "Meta");
    Settle();
    // Proves that the save of 7 succeeded, which is what allows the next failure to log a line
    // again.
    EXPECT_EQ(ReadFile(FileOf("Meta"), "Meta")->at("v"), PersistentValue(std::int64_t{7}));
    _files->failWrites = 3;
    PersistentData::Set("v", 8, "Meta");
    Settle();
    const std::string other = "Could not save the domain 'Other' to '" + FileOf("Other") + "': injected write failure";
    // One line for the failures of 5 and 6 together, one for the other domain, and one for the
    // failure of 8 after the success of 7.
    EXPECT_EQ(_recorder->Errors(), (std::vector<std::string>{line, other, line}));

    // A folder that cannot be made (at the domain's load, then at its save) names the folder's failure.
    _recorder->Clear();
    // Removed so that "Third", a domain not used before, needs the folder made anew at its load
    // and again at its save.
    std::filesystem::remove_all(Folder());
    _files->failCreateDirectory = 2;
    PersistentData::Set("v", 9, "Third");
    Settle();
    // Stops the test unless there is exactly one line, as the next check reads the first element.
    ASSERT_EQ(_recorder->Errors().size(), 1u);
    EXPECT_NE(_recorder->Errors()[0].find("the folder cannot be made: injected create-directory failure"),
              std::string::npos)
        << _recorder->Errors()[0];
}

TEST_F(PersistentDataRecovery, DeleteAllReportsAFolderItCannotDelete) {
    PersistentData::Set("v", 1);
    // Puts the domain's file on disk first, so that the empty listing at the end shows a deletion
    // and not a file that never existed.
    Settle();
    // Fails only the removal of the folder itself. DeleteAll must report that once and return
    // normally, with the files in the folder gone all the same.
    _files->failDeleteDirectory = 1;
    PersistentData::DeleteAll();
    EXPECT_EQ(_recorder->Reports(),
              std::vector<std::string>{"Failed to delete directory '" + Folder() + "': injected delete-directory failure"});
    // The domain's own files went with the deletion of the domain.
    EXPECT_EQ(FilesOnDisk(), std::vector<std::string>{});
}

}  // namespace PersistenceTest
