// Saves ordered between two domains: the later domain's changes reach its file only after the earlier domain's, the
// caller never waits for the disk, and failures, deletions and the quit neither break the order nor hang.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "PersistenceTestSupport.h"

namespace PersistenceTest {

using Status = PersistentData::PersistentDataDomain::WriteStatus;

class PersistentDataSaveOrder : public PersistentDataTest {
public:
    std::int64_t FileValue(const std::string& domain, const std::string& key) {
        const auto map = ReadFile(FileOf(domain), domain);
        if (!map || !map->count(key)) return -1;
        return PersistentDataCodec::ConvertTo<std::int64_t>(map->at(key));
    }
    // The placed item in "InLevelData", then its payment in "Default", ordered after it.
    static void PlaceAndPay(int n) {
        PersistentData::Set("placed", n, "InLevelData");
        PersistentData::SaveInOrder("InLevelData", "Default");
        PersistentData::Set("paid", n, "Default");
    }
    // Whether "Default" was first moved onto its file only after "InLevelData" was.
    bool InLevelDataFirst() const {
        const std::vector<std::string> replaced = _files->Replaced();
        const auto inLevel = std::find(replaced.begin(), replaced.end(), "InLevelData");
        const auto paid = std::find(replaced.begin(), replaced.end(), "Default");
        return inLevel != replaced.end() && paid != replaced.end() && inLevel < paid;
    }
};

// The caller returns while the earlier domain's write is still held; the later domain's save is put off (it writes
// nothing, no thread waits on it) and is written once the earlier one is on disk.
TEST_F(PersistentDataSaveOrder, TheLaterDomainIsWrittenOnlyAfterTheEarlierOneWithoutTheCallerWaiting) {
    _files->writeGate.Close();
    PlaceAndPay(1);  // returns at once: the gate holds every write
    ASSERT_TRUE(WaitUntil([&] { return _files->writesStarted == 1; }));  // the hurried earlier domain
    const auto later = PersistentData::GetDomainData("Default");
    ASSERT_TRUE(WaitUntil([&] { return later->GetWriteStatus() == Status::Idle; }));
    EXPECT_TRUE(later->HasUnsavedChanges());
    EXPECT_EQ(_files->writesStarted, 1);  // the later domain's save did not even start a write
    EXPECT_EQ(_files->replaces, 0);

    _files->writeGate.Open();
    Settle();
    EXPECT_TRUE(InLevelDataFirst());
    EXPECT_EQ(FileValue("InLevelData", "placed"), 1);
    EXPECT_EQ(FileValue("Default", "paid"), 1);
    EXPECT_FALSE(later->HasUnsavedChanges());
    EXPECT_EQ(_recorder->Reports(), std::vector<std::string>{});

    // Changes of the later domain made without a new order save as before, without waiting for anything.
    const int replacesBefore = _files->replaces;
    PersistentData::Set("other", 5, "Default");
    Settle();
    EXPECT_EQ(FileValue("Default", "other"), 5);
    EXPECT_EQ(_files->replaces, replacesBefore + 1);
}

// While the earlier domain cannot be saved, the later one stays off the disk; the next hurry (a pause, the quit) saves
// the earlier one and then the later one.
TEST_F(PersistentDataSaveOrder, AFailingEarlierDomainKeepsTheLaterOneOffTheDisk) {
    PersistentData::Set("paid", 0, "Default");
    PersistentData::Set("placed", 0, "InLevelData");
    Settle();
    _files->failWrites = 1000;  // every write, until the test lets them succeed (a hurry retries a failed save)
    PlaceAndPay(1);
    Settle();
    EXPECT_EQ(FileValue("InLevelData", "placed"), 0);
    EXPECT_EQ(FileValue("Default", "paid"), 0);
    EXPECT_TRUE(PersistentData::GetDomainData("Default")->HasUnsavedChanges());

    _files->failWrites = 0;
    PersistentData::SaveAll();
    Settle();
    EXPECT_EQ(FileValue("InLevelData", "placed"), 1);
    EXPECT_EQ(FileValue("Default", "paid"), 1);
    const std::vector<std::string> replaced = _files->Replaced();
    ASSERT_EQ(replaced.size(), 4u);
    EXPECT_EQ(replaced[2], "InLevelData");
    EXPECT_EQ(replaced[3], "Default");
}

// The quit saves both, in their order, and ends; so does a quit while the earlier domain's write is held.
TEST_F(PersistentDataSaveOrder, TheQuitSavesBothInOrderAndEnds) {
    _gather->Close();  // nothing is written before its gathering time ends, unless hurried
    PlaceAndPay(1);
    auto quit = std::async(std::launch::async, [] { PersistentData::Shutdown(); });
    ASSERT_EQ(quit.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(InLevelDataFirst());
    EXPECT_EQ(FileValue("InLevelData", "placed"), 1);
    EXPECT_EQ(FileValue("Default", "paid"), 1);

    _files->writeGate.Close();
    PlaceAndPay(2);
    auto held = std::async(std::launch::async, [] { PersistentData::Shutdown(); });
    ASSERT_TRUE(WaitUntil([&] { return _files->writeGate.Waiting() == 1; }));
    _files->writeGate.Open();
    ASSERT_EQ(held.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(FileValue("InLevelData", "placed"), 2);
    EXPECT_EQ(FileValue("Default", "paid"), 2);
}

// A deleted or reloaded earlier domain leaves nothing to follow: the put-off save goes ahead.
TEST_F(PersistentDataSaveOrder, DeletingOrReloadingTheEarlierDomainReleasesTheLaterOne) {
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "reload" : "delete");
        _files->failWrites = 1000;  // every write, until the test lets them succeed (a hurry retries a failed save)
        PlaceAndPay(reload ? 2 : 1);
        Settle();
        ASSERT_TRUE(PersistentData::GetDomainData("Default")->HasUnsavedChanges());
        _files->failWrites = 0;
        if (reload) {
            PersistentData::ReloadDomain("InLevelData");
        } else {
            PersistentData::DeleteDomain("InLevelData");
        }
        Settle();
        EXPECT_EQ(FileValue("Default", "paid"), reload ? 2 : 1);
        EXPECT_FALSE(PersistentData::GetDomainData("Default")->HasUnsavedChanges());
    }
}

// Orders between a domain and itself, or with nothing waiting for the disk, change nothing.
TEST_F(PersistentDataSaveOrder, OrdersWithNothingToFollowChangeNothing) {
    PersistentData::Set("placed", 1, "InLevelData");
    Settle();
    PersistentData::SaveInOrder("InLevelData", "Default");  // the earlier domain is saved already
    PersistentData::SaveInOrder("Default", "Default");
    _files->writeGate.Close();
    PersistentData::Set("paid", 1, "Default");
    ASSERT_TRUE(WaitUntil([&] { return _files->writesStarted == 2; }));  // written at once, not put off
    _files->writeGate.Open();
    Settle();
    EXPECT_EQ(FileValue("Default", "paid"), 1);
}

}  // namespace PersistenceTest
