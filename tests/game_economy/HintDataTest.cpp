// The hint allowance: starting grant against the fetch timing, the day-6 bonus, using and placing hints, the text
// form of the placed-hint map, the resets and unreadable records.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "Tamber/Persistence/FileSystem.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/Hint/Data.h"
#include "tests/game_economy/EconomyFixture.h"

namespace {

using namespace EconomyTesting;
using Lexaline::Gameplay::Hint::Data;
using Lexaline::Gameplay::Hint::IHintPieceData;
using Lexaline::GameplayContracts::Hint::IHintData;

// Sends the project signals a test needs.
class Sender : public IInitializable {
public:
    void Initialize() override {}
    template <class T>
    void Send() {
        // T is default-constructed, so this serves signals that a test can send without filling in
        // data.
        ContextExtensions::SendEvent<T>(this, T{});
    }
};

// Each test picks the fetch state, the day and the stored records first and only then calls
// StartHints, because the hint data acts on all three while it is being created.
class HintDataTest : public EconomyTest {
protected:
    // The record is written before any context exists, so the first start already finds it. Its
    // numbers return in the expectations below: a starting grant of 3, a day-6 bonus of 5 (3 + 5 =
    // 8) and unlock level 4.
    HintDataTest() {
        WriteResource("HintConfig", R"({"isEnabled":true,"initialHintAmount":3,"rewardedVideoHintAmount":2,)"
                                    R"("unlockLevel":4,"d6HintRewardAmount":5})");
        // The hook reads days when it is called, not when it is set, so a test can move the
        // calendar between two runs by assigning the field.
        Data::DaysSinceFirstOpenSource = [this] { return days; };
    }
    // The hook is static and captures this fixture, so it must be cleared here; left in place it
    // would point at a destroyed object during later tests.
    ~HintDataTest() override { Data::DaysSinceFirstOpenSource = nullptr; }

    // Data is bound under both interfaces, so a placement made through IHintData can be read back
    // through IHintPieceData. The caller must have set the fetch status, stored records and days
    // beforehand.
    IHintData& StartHints() {
        Start([](Context& c) {
            c.Register<Data>().To<IHintData>().To<IHintPieceData>().FromNew().NonLazy();
            c.Register<Sender>().ToSelf().FromNew().NonLazy();
        });
        return Hints();
    }
    // The object is looked up at every call. After a Restart tests go through this and Pieces()
    // rather than the reference StartHints returned, which belongs to the earlier run.
    IHintData& Hints() { return *Get<IHintData>(); }
    IHintPieceData& Pieces() { return *Get<IHintPieceData>(); }
    std::string InLevel() { return Stored("HintControllerData_InLevel", "InLevelData"); }
    // Ends a run without beginning another, for tests that wipe or replace stored data before
    // calling StartHints again. Teardown comes first because it needs the context that reset
    // destroys.
    void StopRun() {
        context->Teardown();
        context.reset();
    }

    int days = 0;
};

// The grant has to wait for the end of a fetch, must add to whatever the player gained meanwhile,
// and must stay owed when the fetch fails.
TEST_F(HintDataTest, StartingHintsAreAddedOnceWhateverTheFetchTiming) {
    struct Case {
        Fetch fetch;
        // The balance at three moments: right after creation, after one extra hint and the fetch's
        // end, and after a restart whose fetch succeeds.
        int atCreation, afterFetch, afterRestart;
    };
    // With the fetch already ended, 3 is granted at creation and the extra hint makes 4. With a
    // pending one the extra hint comes first: 0 + 1, then + 3 = 4 on success. A failure leaves 1,
    // and the next run's successful fetch brings 1 + 3 = 4.
    const Case cases[] = {
        {Fetch::EndedBefore, 3, 4, 4},
        {Fetch::PendingThenSuccess, 0, 4, 4},
        {Fetch::PendingThenFailure, 0, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fetch));
        // Stored data, remote state and recorded events are all emptied, so every row begins as a
        // first launch; a grant remembered from the row before would spoil the counts.
        PersistentData::DeleteAll();
        RemoteConfigManager::ResetForTesting();
        events.clear();
        // This must precede StartHints, since the row is about a fetch that is over before the
        // data is created.
        if (c.fetch == Fetch::EndedBefore) RemoteConfigManager::FetchStatus = true;
        IHintData& hints = StartHints();
        EXPECT_EQ(hints.HintAmount(), c.atCreation);
        hints.AddHints(1);  // a hint gained before the fetch ends is kept by the grant
        if (c.fetch != Fetch::EndedBefore) RemoteConfigManager::CompleteFetch(c.fetch == Fetch::PendingThenSuccess);
        EXPECT_EQ(Hints().HintAmount(), c.afterFetch);
        // The event's final amount shows the order: 3 when the grant came before the extra hint, 4
        // when it came after. A failed fetch must send no such event.
        EXPECT_EQ(std::count(events.begin(), events.end(),
                             "game_currency_change(screen=MainMenu,cur=hint,value=3,final=" +
                                 std::to_string(c.fetch == Fetch::EndedBefore ? 3 : 4) + ",reason=initial_hint)"),
                  c.fetch == Fetch::PendingThenFailure ? 0 : 1);
        // Rows that were already granted stay at 4, while the failed row now receives its delayed
        // 3.
        Restart();
        RemoteConfigManager::CompleteFetch(true);
        EXPECT_EQ(Hints().HintAmount(), c.afterRestart);
        Hints().SetHintAmount(0);
        Restart();  // a second start never grants again, even at 0
        RemoteConfigManager::CompleteFetch(true);
        EXPECT_EQ(Hints().HintAmount(), 0);
        StopRun();
    }
}

// Three runs share one set of stored data: below the threshold, at it, and past it after the bonus
// was claimed.
TEST_F(HintDataTest, DaySixBonusIsGrantedOnceFromTheSixthDay) {
    // The fetch counts as ended before the start, so the starting 3 hints are there at creation
    // and the later sum is 3 + 5 = 8.
    RemoteConfigManager::FetchStatus = true;
    days = 5;
    StartHints();
    EXPECT_EQ(LogCount("[HintReward] D6 check - DaysSinceFirstOpen: 5, Threshold: 6"), 1);
    EXPECT_EQ(LogCount("[HintReward] D6 not triggered - days threshold not met"), 1);
    EXPECT_EQ(Hints().HintAmount(), 3);
    EXPECT_FALSE(Hints().ShouldShowD6HintReward());

    // Six is the first day that passes the check, so this pins the threshold as inclusive.
    days = 6;
    // With the list emptied, the exact comparison below also proves that the restart does not send
    // the starting grant again.
    events.clear();
    Restart();
    RemoteConfigManager::CompleteFetch(true);
    EXPECT_EQ(LogCount("[HintReward] D6 triggered! Setting flag and adding reward"), 1);
    EXPECT_EQ(Hints().HintAmount(), 8);
    EXPECT_TRUE(Hints().ShouldShowD6HintReward());
    EXPECT_EQ(events, std::vector<std::string>{
                          "game_currency_change(screen=MainMenu,cur=hint,value=5,final=8,reason=d6_hint_reward)"});
    // Clearing the flag turns d6 off but leaves d6c on. The two are separate: d6 says the reward
    // is still to be shown, d6c that it was given, and the second must outlive the first.
    Hints().ClearD6HintRewardFlag();
    EXPECT_EQ(Stored("HintControllerData"), R"({"a":8,"i":True,"tr":False,"d6":False,"d6c":True})");

    // Day 9 also passes the threshold, so only the stored claim can keep the balance at 8.
    days = 9;
    Restart();
    RemoteConfigManager::CompleteFetch(true);
    EXPECT_EQ(LogCount("[HintReward] D6 already claimed - skipping"), 1);
    EXPECT_EQ(Hints().HintAmount(), 8);
}

// No fetch has ended here, so no starting grant mixes into the amounts and the balance starts at
// 0.
TEST_F(HintDataTest, UsingAndPlacingHints) {
    IHintData& hints = StartHints();
    hints.AddHints(2);
    // AddHints accepts negative amounts and does not stop at zero: 0 + 2 - 5 = -3.
    hints.AddHints(-5);
    EXPECT_EQ(hints.HintAmount(), -3);
    // A paid hint needs a positive balance. At 0 and at -3 HintUsed must leave the amount, the
    // events and the placed map untouched; a placement recorded here would be a hint given for
    // nothing.
    for (int balance : {0, -3}) {
        SCOPED_TRACE(balance);
        hints.SetHintAmount(balance);
        events.clear();
        hints.HintUsed(4, 0);
        EXPECT_EQ(hints.HintAmount(), balance);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(hints.PlacedHints().empty());
    }

    // Exactly one hint, so the paid call brings the balance to 0 and the two calls after it prove
    // that free and rigged placements work without any hints.
    hints.SetHintAmount(1);
    int notified = 0;
    struct Counter {
        int* count;
        void On() { ++*count; }
    } counter{&notified};
    // The handler is added after SetHintAmount, so the count covers only the three placements
    // below.
    hints.HintAmountChanged().push_back(ENGINE_CALLBACK(&counter, Counter, On));
    events.clear();
    // Three ways to place a hint: the first costs one, the second is the free one and the third
    // the rigged one. All of them record a placement and send an event, but only the first has
    // value -1.
    hints.HintUsed(4, 0);
    hints.MarkHintPlaceUsed(4, 7);
    hints.RiggedHintUsed(11, 3);
    EXPECT_EQ(hints.HintAmount(), 0);
    EXPECT_EQ(notified, 1);  // the free and rigged placements never notify
    EXPECT_EQ(events, (std::vector<std::string>{
                          "game_currency_change(screen=MainMenu,cur=hint,value=-1,final=0,reason=use_hint)",
                          "game_currency_change(screen=MainMenu,cur=hint,value=0,final=0,reason=tutorial_free_hint)",
                          "game_currency_change(screen=MainMenu,cur=hint,value=0,final=0,reason=tutorial_rigged_hint)",
                      }));
    // The map is stored as text inside the record, hence the escaped quotes. Key 4 holds both the
    // paid index 0 and the free index 7, so a second placement appends instead of replacing.
    EXPECT_EQ(InLevel(), R"({"p":"{\"4\":[0,7],\"11\":[3]}"})");
    EXPECT_EQ(Pieces().HintedCharIndices(4), (std::vector<int>{0, 7}));
    // A key without placements gives no value at all, which callers must tell apart from an empty
    // list.
    EXPECT_EQ(Pieces().HintedCharIndices(5), std::nullopt);
    EXPECT_TRUE(hints.IsHintPlaceUsed(4, 7));
    EXPECT_FALSE(hints.IsHintPlaceUsed(4, 1));

    // The map survives a restart through its text form.
    Restart();
    EXPECT_EQ(Pieces().HintedCharIndices(11), std::vector<int>{3});
}

// The machine's files, with the writes of one staging file held until the test lets them go (or a long while has
// passed), and the names of the files moved into place, in order.
class HeldFiles final : public Kovrin::Tamber::Core::IPersistentFileSystem {
public:
    // The name is compared with the file name alone, so the directory in which the saves are kept
    // does not matter.
    explicit HeldFiles(std::string held) : _held(std::move(held)) {}
    // The gate stays open once released, so later writes of the same file pass without waiting.
    // The flag is set under the mutex so that a waiting writer cannot miss the change.
    void Release() {
        const std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // Whether a held write has gone ahead.
    bool Written() const { return _written; }
    // Returns a copy made under the lock, since the saving thread may still be adding names.
    std::vector<std::string> Replaced() const {
        const std::lock_guard lock(_mutex);
        return _replaced;
    }

    bool FileExists(const std::string& path) override { return _real.FileExists(path); }
    bool DirectoryExists(const std::string& path) override { return _real.DirectoryExists(path); }
    void CreateDirectory(const std::string& path) override { _real.CreateDirectory(path); }
    void DeleteDirectory(const std::string& path) override { _real.DeleteDirectory(path); }
    Bytes ReadAllBytes(const std::string& path) override { return _real.ReadAllBytes(path); }
    // Only the named file waits; other writes go straight through. If the main thread did the
    // writing itself, nobody could call Release, so the time limit lets the test fail on Written()
    // instead of hanging. The lock ends with the if block and is not held during the disk write.
    void WriteAllBytes(const std::string& path, const Bytes& bytes, const CancelCheck& cancelled) override {
        if (std::filesystem::path(path).filename() == _held) {
            std::unique_lock lock(_mutex);
            _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _open; });
            _written = true;
        }
        _real.WriteAllBytes(path, bytes, cancelled);
    }
    void DeleteFile(const std::string& path) override { _real.DeleteFile(path); }
    // The name is added after the real move returns, so the list gives the order of finished
    // moves, and a move that throws leaves no entry.
    void Replace(const std::string& from, const std::string& to) override {
        _real.Replace(from, to);
        const std::lock_guard lock(_mutex);
        _replaced.push_back(std::filesystem::path(to).filename().string());
    }

private:
    Kovrin::Tamber::Core::PosixFileSystem _real;
    const std::string _held;
    // Mutable because Replaced() is const and still has to lock.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    // Atomic because Written() reads it from the test's thread without taking the mutex.
    std::atomic<bool> _written{false};
    std::vector<std::string> _replaced;
};

// A used hint returns while the placed hint's write is still held (the main thread does not wait for the disk), and
// its payment reaches the disk only after the placed hint has.
TEST_F(HintDataTest, APaidHintReachesTheDiskBeforeItsPaymentWithoutTheMainThreadWaiting) {
    IHintData& hints = StartHints();
    hints.SetHintAmount(2);
    // Saves queued so far must finish on the old platform; otherwise their file names could enter
    // the list and disturb the order being checked.
    PersistentData::WaitForSaves();
    // The test shares ownership with the platform so it can still release the gate and read the
    // list after Configure.
    auto files = std::make_shared<HeldFiles>("InLevelData.tmp");
    Kovrin::Tamber::Core::PersistentDataPlatform platform;
    platform.files = files;
    PersistentData::Configure(platform);

    hints.HintUsed(4, 0);
    EXPECT_FALSE(files->Written()) << "the main thread waited for the placed hint's write";
    // The gate must open before WaitForSaves, which would otherwise sit out the full time limit of
    // the held write.
    files->Release();
    PersistentData::WaitForSaves();
    const std::vector<std::string> replaced = files->Replaced();
    const auto placed = std::find(replaced.begin(), replaced.end(), "InLevelData");
    const auto paid = std::find(replaced.begin(), replaced.end(), "Default");
    // Both names must be found before their positions are compared: a missing payment would give
    // end(), which lies after everything and would let the order check pass.
    ASSERT_NE(placed, replaced.end());
    ASSERT_NE(paid, replaced.end());
    EXPECT_LT(placed, paid) << "the payment reached the disk before the placed hint";

    // Both are on disk: a new run reads them back.
    Restart();
    // One of the two hints was spent, so the new run must see the placement together with a
    // balance of 1.
    EXPECT_EQ(InLevel(), R"({"p":"{\"4\":[0]}"})");
    EXPECT_EQ(Hints().HintAmount(), 1);
    EXPECT_EQ(Pieces().HintedCharIndices(4), std::vector<int>{0});
}

// A reset clears the map in memory only. The stored text stays as it was until something else
// causes a save.
TEST_F(HintDataTest, ResetsEmptyThePlacedHintsWithoutWritingAndTheNextSaveWritesAnEmptyMap) {
    IHintData& hints = StartHints();
    hints.MarkHintPlaceUsed(2, 1);
    // Taken after the placement was saved, so an unchanged text later means the reset itself wrote
    // nothing.
    const std::string before = InLevel();
    Sender& sender = *Get<Sender>();
    sender.Send<Lexaline::GlobalSignals::Level::ResetInLevelData>();
    EXPECT_TRUE(Hints().PlacedHints().empty());
    EXPECT_EQ(InLevel(), before);  // nothing written by the reset
    // The tutorial flag has nothing to do with placements, yet saving it writes the placed map
    // too, and that is when the emptied map reaches storage.
    Hints().SetHintTutorialRewardFlag();
    EXPECT_EQ(InLevel(), R"({"p":"{}"})");
    // Both instantiations have the same member pointer type, so one loop can send either signal.
    for (auto send : {&Sender::Send<Lexaline::GlobalSignals::Level::ResetInLevelDataAdmin>,
                      &Sender::Send<Lexaline::GlobalSignals::Setting::LanguageChanged>}) {
        // The map is filled again for each signal; on an already empty map the check would pass
        // even if the signal were ignored.
        Hints().MarkHintPlaceUsed(2, 1);
        (sender.*send)();
        EXPECT_EQ(Pieces().HintedCharIndices(2), std::nullopt);
    }
}

// Reading must never throw on stored text: the parser is tried directly first, then through a
// start with two unreadable records.
TEST_F(HintDataTest, PlacedHintTextsThatDoNotReadGiveAnEmptyMap) {
    // The last three are valid JSON with the wrong content: a key that is no number, a value that
    // is no list and an index that is no integer.
    for (const char* text : {"", "{}", "{bad", "[1,2]", "null", R"({"x":[1]})", R"({"4":"no"})", R"({"4":[1.5]})"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Data::ReadPlacedHints(text).empty());
    }
    // The keys may come in any order in the text: 11 stands before 4 here and the map is still
    // equal.
    EXPECT_EQ(Data::ReadPlacedHints(R"({"11":[3],"4":[0,7]})"), (Data::PlacedHintMap{{4, {0, 7}}, {11, {3}}}));
    EXPECT_EQ(Data::WritePlacedHints({}), "{}");

    // Both records are spoiled before StartHints, because they are read when the data is created.
    PersistentData::Set("HintControllerData_InLevel", std::string(R"({"p":"{bad"})"), "InLevelData");
    PersistentData::Set("HintControllerData", std::string("[true]"), "Default");
    IHintData& hints = StartHints();
    EXPECT_TRUE(hints.PlacedHints().empty());
    EXPECT_EQ(hints.HintAmount(), 0);
    // The first change replaces both unreadable records with well-formed ones. The i field is
    // still False, so the starting grant remains open for a later fetch.
    hints.AddHints(1);
    EXPECT_EQ(Stored("HintControllerData"), R"({"a":1,"i":False,"tr":False,"d6":False,"d6c":False})");
    EXPECT_EQ(InLevel(), R"({"p":"{}"})");
}

TEST_F(HintDataTest, ConfiguredAmountsAreClampedAndTheRemoteRecordFallsBackToTheLocalOne) {
    // The record has one amount below the range and one above it, and leaves out the day-6 amount.
    // That last one then reads as 0, not the local record's 5, so the remote record replaces the
    // local one whole instead of being merged with it.
    RemoteConfigManager::Values["hint_config"] =
        R"({"isEnabled":true,"initialHintAmount":-4,"rewardedVideoHintAmount":99999,"unlockLevel":7})";
    RemoteConfigManager::FetchStatus = true;
    IHintData& hints = StartHints();
    EXPECT_EQ(hints.HintAmount(), 0);
    EXPECT_EQ(hints.UnlockLevel(), 7);
    EXPECT_EQ(hints.D6HintRewardAmount(), 0);
    // The balance is 0, so the sum is just the clamped reward: 99999 is cut to MAX_HINT_AMOUNT.
    hints.AddHintFromRewardedVideo();
    EXPECT_EQ(hints.HintAmount(), Data::MAX_HINT_AMOUNT);
    // At least one, not exactly one, so the test does not depend on how often the record is read.
    EXPECT_GE(LogCount("Ignored out-of-range initialHintAmount -4"), 1);

    // The first run is ended and its data deleted, or the starting grant would count as already
    // given and the local 3 would not show.
    StopRun();
    PersistentData::DeleteAll();
    RemoteConfigManager::Values["hint_config"] = "{broken";
    EXPECT_EQ(StartHints().HintAmount(), 3);  // the local record
    EXPECT_EQ(Hints().UnlockLevel(), 4);
}

}  // namespace
