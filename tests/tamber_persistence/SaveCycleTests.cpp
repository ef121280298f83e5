// The save cycle across threads: gathering, hurries, follow-ups through the main-thread queue, quit, and deletions
// and reloads while a save is under way.

#include <gtest/gtest.h>

#include <future>

#include "PersistenceTestSupport.h"

namespace PersistenceTest {

using Status = PersistentData::PersistentDataDomain::WriteStatus;

// Tests stop a save at a chosen step by closing a gate: `_gather` holds the gathering wait and
// `_files->writeGate` holds a write. They then change, delete or reload a domain, open the gate
// and compare counters and files. WaitForSaves settles the running saves, but a follow-up stays in
// `_queue` until drained, which is why several tests wait, drain and wait again.
class PersistentDataSaveCycle : public PersistentDataTest {
public:
    // Reads the file rather than the domain in memory. -1 means an unreadable file or an absent
    // key, so tests using this must store non-negative values.
    std::int64_t FileValue(const std::string& domain, const std::string& key) {
        const auto map = ReadFile(FileOf(domain), domain);
        if (!map || !map->count(key)) return -1;
        return PersistentDataCodec::ConvertTo<std::int64_t>(map->at(key));
    }
};

TEST_F(PersistentDataSaveCycle, ChangesWithinTheGatheringTimeMakeOneWrite) {
    // Closed before the first Set; otherwise the gathering could end in mid-loop and later changes
    // would need a second write.
    _gather->Close();
    for (int i = 0; i < 100; ++i) PersistentData::Set("k" + std::to_string(i), i);
    EXPECT_EQ(PersistentData::GetDomainData()->GetWriteStatus(), Status::Collecting);
    _gather->Open();
    PersistentData::WaitForSaves();
    EXPECT_EQ(_files->writes, 1);
    EXPECT_EQ(ReadFile(FileOf("Default"), "Default")->size(), 100u);
    EXPECT_EQ(_queue->Size(), 0u);
}

TEST_F(PersistentDataSaveCycle, ChangesDuringAWriteMakeExactlyOneFollowUp) {
    const auto domain = PersistentData::GetDomainData();
    _files->writeGate.Close();
    PersistentData::Set("a", 1);
    // Without this wait the next changes could still be gathered into the first write, and no
    // follow-up would be needed.
    ASSERT_TRUE(WaitUntil([&] { return _files->writesStarted == 1; }));
    EXPECT_EQ(domain->GetWriteStatus(), Status::Writing);
    PersistentData::Set("a", 2);
    PersistentData::Set("b", 3);
    EXPECT_EQ(domain->GetWriteStatus(), Status::Pending);
    PersistentData::Save();  // hurries only the save under way
    _files->writeGate.Open();
    PersistentData::WaitForSaves();
    EXPECT_EQ(_files->writes, 1);
    // The write took its content before the gate held it, so the file has 1 although memory
    // already has 2.
    EXPECT_EQ(FileValue("Default", "a"), 1);
    ASSERT_EQ(_queue->Size(), 1u);

    // The follow-up starts on the main thread with a fresh gathering wait, which the earlier hurry does not shorten.
    _gather->Close();
    EXPECT_EQ(_queue->Drain(), 1);
    EXPECT_EQ(domain->GetWriteStatus(), Status::Collecting);
    // A follow-up that inherited the earlier hurry would skip the gathering wait and never be seen
    // here.
    ASSERT_TRUE(WaitUntil([&] { return _gather->Waiting() == 1; }));
    _gather->Open();
    PersistentData::WaitForSaves();
    EXPECT_EQ(_files->writes, 2);
    EXPECT_EQ(FileValue("Default", "a"), 2);
    EXPECT_EQ(FileValue("Default", "b"), 3);
    EXPECT_EQ(_queue->Size(), 0u);
}

TEST_F(PersistentDataSaveCycle, AHurryDuringTheGatheringWritesSynchronously) {
    _gather->Close();
    PersistentData::Set("a", 1);
    // The gathering gate is never opened in this test, so the save can finish only because the
    // hurry ends the wait.
    PersistentData::Save();
    PersistentData::WaitForSaves();
    EXPECT_EQ(_files->syncWrites, 1);
    EXPECT_EQ(_files->asyncWrites, 0);
    EXPECT_EQ(FileValue("Default", "a"), 1);
}

TEST_F(PersistentDataSaveCycle, AHurryDuringAnAsynchronousWriteFailsThatAttemptOnly) {
    _files->holdAsyncWritesUntilCancelled = true;
    PersistentData::Set("a", 1);
    // The asynchronous attempt must be under way first; a hurry during the gathering would write
    // synchronously at once and report no failure.
    ASSERT_TRUE(WaitUntil([&] { return _files->asyncWrites == 1; }));
    PersistentData::SaveAll();
    PersistentData::WaitForSaves();
    EXPECT_EQ(_recorder->Reports(), std::vector<std::string>{"Failed to write temp file async '" + FileOf("Default") +
                                                             ".tmp' (attempt 1): The operation was canceled."});
    EXPECT_EQ(_files->syncWrites, 1);
    EXPECT_EQ(FileValue("Default", "a"), 1);
}

TEST_F(PersistentDataSaveCycle, QuitSavesEveryChangeAndWaitsForTheWriters) {
    _gather->Close();  // nothing would be written before the gathering time ends
    PersistentData::Set("a", 1, "Default");
    PersistentData::Set("b", 2, "Meta");
    PersistentData::Set("c", 3, "InLevelData");
    PersistentData::Shutdown();
    EXPECT_EQ(FileValue("Default", "a"), 1);
    EXPECT_EQ(FileValue("Meta", "b"), 2);
    EXPECT_EQ(FileValue("InLevelData", "c"), 3);

    // A change made while a save writes is written before the quit ends, without the main-thread queue.
    _gather->Open();
    _files->writeGate.Close();
    PersistentData::Set("a", 10);
    // Three writes came from the first shutdown, one per domain, so the fourth is this one,
    // carrying 10. The 11 set next comes too late for it and needs another write.
    ASSERT_TRUE(WaitUntil([&] { return _files->writesStarted == 4; }));
    PersistentData::Set("a", 11);
    // Runs on its own thread because Shutdown waits for the held write, which this thread has to
    // release. Whichever of the two gets ahead, 11 must reach the file.
    auto quit = std::async(std::launch::async, [] { PersistentData::Shutdown(); });
    _files->writeGate.Open();
    quit.get();
    EXPECT_EQ(FileValue("Default", "a"), 11);  // the queue was never drained
}

TEST_F(PersistentDataSaveCycle, ADeletedDomainDoesNotComeBackFromASaveUnderWay) {
    PersistentData::Set("level", 4, "InLevelData");
    PersistentData::WaitForSaves();
    // Fetched before the deletion, so that the old object can still be watched while the deleter
    // retires it.
    const auto domain = PersistentData::GetDomainData("InLevelData");
    _files->writeGate.Close();
    PersistentData::Set("level", 5, "InLevelData");
    // The first write stored level 4; the second, now held, carries level 5.
    ASSERT_TRUE(WaitUntil([&] { return _files->writesStarted == 2; }));

    // The deletion may have to wait for the held write, so this thread stays free to open the
    // gate.
    std::thread deleter([] { PersistentData::DeleteDomain("InLevelData"); });
    ASSERT_TRUE(WaitUntil([&] { return domain->IsRetired(); }));
    _files->writeGate.Open();  // the save under way finishes its write only now
    deleter.join();
    PersistentData::WaitForSaves();
    _queue->Drain();
    PersistentData::WaitForSaves();

    EXPECT_EQ(FilesOnDisk(), std::vector<std::string>{});
    EXPECT_FALSE(PersistentData::Has("level", "InLevelData"));
    Restart();
    EXPECT_FALSE(PersistentData::Has("level", "InLevelData"));

    // A new object of the same name saves normally.
    PersistentData::Set("level", 1, "InLevelData");
    PersistentData::WaitForSaves();
    EXPECT_EQ(FileValue("InLevelData", "level"), 1);
}

TEST_F(PersistentDataSaveCycle, DeletionsRacingSavesNeverLeaveTheOldContent) {
    for (int round = 0; round < 30; ++round) {
        PersistentData::Set("v", round + 1, "InLevelData");
        // Rounds 0, 3, 6 and so on hurry the save, so deletions meet both hurried saves and ones
        // still gathering.
        if (round % 3 == 0) PersistentData::Save("InLevelData");
        PersistentData::DeleteDomain("InLevelData");
        PersistentData::WaitForSaves();
        _queue->Drain();
        PersistentData::WaitForSaves();
        ASSERT_EQ(FilesOnDisk(), std::vector<std::string>{}) << round;
    }
    Restart();
    EXPECT_FALSE(PersistentData::Has("v", "InLevelData"));
}

TEST_F(PersistentDataSaveCycle, AReloadDropsUnsavedChangesForGood) {
    PersistentData::Set("v", 1, "Meta");
    PersistentData::WaitForSaves();
    // Keeps the 2 out of the file, so the reload finds 1 there.
    _gather->Close();
    PersistentData::Set("v", 2, "Meta");
    PersistentData::ReloadDomain("Meta");
    EXPECT_EQ(PersistentData::Get<int>("v", 0, "Meta"), 1);
    // Lets the save begun for the 2 run on after the reload; it must not write the dropped value.
    _gather->Open();
    PersistentData::WaitForSaves();
    _queue->Drain();
    PersistentData::WaitForSaves();
    Restart();
    EXPECT_EQ(PersistentData::Get<int>("v", 0, "Meta"), 1);
}

// The real queue holds its lock for the whole drain. A drained action that changes a domain while that domain's save
// ends must not wait for the save, which may be waiting for the queue.
TEST_F(PersistentDataSaveCycle, AQueuedActionCanChangeADomainWhileItsSaveEnds) {
    const auto domain = PersistentData::GetDomainData();
    _files->writeGate.Close();
    PersistentData::Set("a", 1);
    ASSERT_TRUE(WaitUntil([&] { return _files->writesStarted == 1; }));
    PersistentData::Set("a", 2);  // Pending: the save will post a follow-up
    bool ran = false;
    _queue->Enqueue([&] {
        _files->writeGate.Open();
        // The save must become Idle before it waits for the queue's lock, which this drain holds;
        // in the other order this wait would time out.
        ASSERT_TRUE(WaitUntil([&] { return domain->GetWriteStatus() == Status::Idle; }));
        PersistentData::Set("a", 3);  // while the save thread may be waiting at the queue's lock
        ran = true;
    });
    _queue->Drain();
    // A failed ASSERT inside the action only leaves the lambda, so the flag shows that it ran to
    // its end.
    EXPECT_TRUE(ran);
    PersistentData::WaitForSaves();
    _queue->Drain();
    PersistentData::WaitForSaves();
    EXPECT_EQ(FileValue("Default", "a"), 3);
}

TEST_F(PersistentDataSaveCycle, SetStormWhileSavesRun) {
    const char* domains[] = {"Default", "Meta", "InLevelData"};
    for (int i = 0; i < 3000; ++i) {
        // 97 and 3 share no factor, so over 291 steps each key is set in each domain: k0 goes to
        // "Default" at 0, "Meta" at 97 and "InLevelData" at 194.
        PersistentData::Set("k" + std::to_string(i % 97), i, domains[i % 3]);
        // Deletes in a different domain from the one just set: step 14 sets k14 in "InLevelData"
        // and deletes k2 from "Default".
        if (i % 7 == 0) PersistentData::Delete("k" + std::to_string((i / 7) % 97), domains[(i + 1) % 3]);
        if (i % 50 == 0) _queue->Drain();
        if (i % 400 == 0) PersistentData::SaveAll();
        (void)PersistentData::Get<int>("k1", 0, domains[i % 3]);
    }
    PersistentData::Shutdown();
    for (const char* name : domains) {
        const auto inMemory = PersistentData::GetDomainData(name)->Snapshot();
        const auto onDisk = ReadFile(FileOf(name), name);
        ASSERT_TRUE(onDisk) << name;
        // Equal sizes catch a deleted key that is still on disk, which the loop over the keys in
        // memory would miss.
        ASSERT_EQ(onDisk->size(), inMemory.size()) << name;
        for (const auto& [key, value] : inMemory) {
            // The values were set as int, so they are brought to the 64-bit form before the
            // comparison.
            EXPECT_EQ(onDisk->at(key), PersistentValue(PersistentDataCodec::ConvertTo<std::int64_t>(value))) << key;
        }
    }
}

}  // namespace PersistenceTest

namespace PersistenceTest {

TEST_F(PersistentDataSaveCycle, InitHurriesSavesAtThePauseAndSavesAtTheQuit) {
    std::function<void(bool)> pause;
    std::function<void()> quit;
    PersistentDataPlatform platform = Platform();
    // The listeners are captured so the test can play the platform's part; they must be in place
    // before Init, which registers the handlers.
    platform.addPersistentPauseListener = [&](std::function<void(bool)> listener) { pause = std::move(listener); };
    platform.addQuitListener = [&](std::function<void()> listener) { quit = std::move(listener); };
    PersistentData::Configure(platform);
    PersistentData::Init();
    ASSERT_TRUE(pause && quit);

    _gather->Close();
    PersistentData::Set("a", 1);
    pause(false);  // a resume does nothing
    ASSERT_TRUE(WaitUntil([&] { return _gather->Waiting() == 1; }));
    EXPECT_EQ(_files->writesStarted, 0);
    pause(true);
    PersistentData::WaitForSaves();
    EXPECT_EQ(_files->syncWrites, 1);
    EXPECT_EQ(FileValue("Default", "a"), 1);

    PersistentData::Set("b", 2, "Meta");
    // The gathering gate is still closed and no WaitForSaves follows, so the quit handler itself
    // must end the wait and finish the write before returning.
    quit();
    EXPECT_EQ(FileValue("Meta", "b"), 2);
}

}  // namespace PersistenceTest
