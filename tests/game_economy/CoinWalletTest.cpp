// The coin wallet: the one-time starting grant against the fetch timing, spending, the order of handlers and save,
// guarded handlers, unreadable records and the write count of many changes in one frame.

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include "Tamber/Persistence/FileSystem.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"

#include "_Game/Economy/Coin/Data.h"
#include "_Game/Economy/HintCoinPriceProvider.h"
#include "tests/game_economy/EconomyFixture.h"

namespace {

using namespace EconomyTesting;
using Lexaline::Economy::Coin::Data;
using Lexaline::GameplayContracts::Coin::ICoinData;

// Runs the real wallet, bound as ICoinData in a fresh context, and compares its balance, its
// stored CoinData record and the recorded events after each step. Resource text, remote values,
// fetch status and any prepared record have to be in place before StartWallet(), because the
// wallet is built there. PersistentData and RemoteConfigManager are static and outlive a context,
// so tests that loop over cases tear the context down, and the two grant tests also wipe both. The
// last test swaps in a file system that counts writes.
class CoinWalletTest : public EconomyTest {
protected:
    CoinWalletTest() { WriteResource("CoinConfig", R"({"initialCoin":200})"); }

    // NonLazy builds the wallet during Start(), without waiting for the Get() below. The reference
    // lives as long as the context, so it must not be used after Restart() or context.reset().
    ICoinData& StartWallet() {
        Start([](Context& c) { c.Register<Data>().To<ICoinData>().FromNew().NonLazy(); });
        return *Get<ICoinData>();
    }
    // Resolves anew on each call, which is what makes it usable after Restart() has replaced the
    // context and its wallet.
    ICoinData& Wallet() { return *Get<ICoinData>(); }
};

TEST_F(CoinWalletTest, StartingCoinsAreAddedOnceWhateverTheFetchTiming) {
    struct Case {
        Fetch fetch;
        int atCreation;    // balance right after creation (10 coins gained before, see below)
        int afterFetch;    // balance once the fetch has ended
        int afterRestart;  // next start, fetch ended at once
    };
    // In the failure row nothing is granted in the first run: 0 + 10 = 10. The next run's fetch
    // succeeds and the grant is made up then: 10 + 200 = 210.
    const Case cases[] = {
        {Fetch::EndedBefore, 200, 210, 210},
        {Fetch::PendingThenSuccess, 0, 210, 210},
        {Fetch::PendingThenFailure, 0, 10, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fetch));
        events.clear();
        // The previous case left a record with 210 coins and the grant flag set; kept, it would
        // block this case's grant.
        PersistentData::DeleteAll();
        RemoteConfigManager::ResetForTesting();
        RemoteConfigManager::Values["coin_config"] = R"({"initialCoin":200})";
        if (c.fetch == Fetch::EndedBefore) RemoteConfigManager::FetchStatus = true;
        ICoinData& wallet = StartWallet();
        EXPECT_EQ(wallet.CoinAmount(), c.atCreation);
        // In the first case the 200 are already there, in the pending ones the wallet is still at
        // 0, so this also shows that the grant adds to the balance and does not overwrite it.
        wallet.AddCoins(10);  // coins gained (or bought) before the fetch ends are kept by the grant
        if (c.fetch != Fetch::EndedBefore) RemoteConfigManager::CompleteFetch(c.fetch == Fetch::PendingThenSuccess);
        EXPECT_EQ(Wallet().CoinAmount(), c.afterFetch);
        // Counted before Restart(), since `events` is kept across runs and the failure case gets
        // its grant in the next one. The event's final value is 200 when the grant came before the
        // 10 coins and 210 when it came after.
        const int grants = c.fetch == Fetch::PendingThenFailure ? 0 : 1;
        EXPECT_EQ(std::count(events.begin(), events.end(),
                             "game_currency_change(screen=MainMenu,cur=coin,value=200,final=" +
                                 std::to_string(c.fetch == Fetch::EndedBefore ? 200 : 210) + ",reason=initial_coin)"),
                  grants);

        Restart();
        // Restart() resets RemoteConfigManager, so the value has to be given again before the
        // fetch is completed.
        RemoteConfigManager::Values["coin_config"] = R"({"initialCoin":200})";
        RemoteConfigManager::CompleteFetch(true);
        EXPECT_EQ(Wallet().CoinAmount(), c.afterRestart);
        Restart();  // a second start never grants again
        RemoteConfigManager::CompleteFetch(true);
        EXPECT_EQ(Wallet().CoinAmount(), c.afterRestart);
        // The flag "i" is stored with the grant; a repeated grant would have shown here as 410.
        EXPECT_EQ(Stored("CoinData"), R"({"c":)" + std::to_string(c.afterRestart) + R"(,"i":True})");
        // Start() replaces the context without a teardown, so the case has to do it itself.
        context->Teardown();
        context.reset();
    }
}

TEST_F(CoinWalletTest, RemoteInitialCoinIsClampedAndTheLocalRecordUsedWhenItDoesNotParse) {
    const std::pair<const char*, int> cases[] = {
        {R"({"initialCoin":-50})", 0},
        {R"({"initialCoin":2000000000})", Data::MAX_INITIAL_COIN},
        {R"({"initialCoin":)", 200},  // unreadable: the local record
        {R"({})", 0},                 // absent field reads as 0
    };
    // The fixture's local resource says 200, so a 200 here means the remote text was rejected. The
    // empty object parses and therefore counts as a remote value of 0.
    for (const auto& [remote, expected] : cases) {
        SCOPED_TRACE(remote);
        PersistentData::DeleteAll();
        RemoteConfigManager::ResetForTesting();
        RemoteConfigManager::Values["coin_config"] = remote;
        RemoteConfigManager::FetchStatus = true;
        EXPECT_EQ(StartWallet().CoinAmount(), expected);
        context->Teardown();
        context.reset();
    }
    // The log spans the whole loop: -50 and 2000000000 are reported, the unreadable text and the
    // absent field are not.
    EXPECT_EQ(LogCount("Ignored out-of-range initialCoin"), 2);
}

TEST_F(CoinWalletTest, SpendingRefusesNonPositiveAmountsAndMoreThanTheBalance) {
    // The fetch stays pending in this test, so no grant mixes into the numbers and "i" stays
    // False.
    ICoinData& wallet = StartWallet();
    wallet.AddCoins(80);
    int calls = 0;
    std::vector<std::string> order;
    struct Handler {
        int* calls;
        std::vector<std::string>* order;
        void OnChanged() {
            ++*calls;
            // Reads the record at the moment of the call, which is how the order of handler and
            // save becomes visible.
            order->push_back("handler saw " + Stored("CoinData"));
        }
    } handler{&calls, &order};
    wallet.CoinAmountChanged().push_back(ENGINE_CALLBACK(&handler, Handler, OnChanged));
    // The rows share one balance and their order matters: 0, -5 and 81 leave the 80 alone, 80
    // empties the wallet, and then even 1 is refused.
    const std::pair<int, bool> cases[] = {{0, false}, {-5, false}, {81, false}, {80, true}, {1, false}};
    for (const auto& [amount, ok] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(wallet.TrySpendCoins(amount), ok);
    }
    EXPECT_EQ(wallet.CoinAmount(), 0);
    // Refused spendings raise nothing, and the handler was added after the first 80 coins.
    EXPECT_EQ(calls, 1);
    // The handler ran before the save: the record it saw still held the 80 coins.
    EXPECT_EQ(order, (std::vector<std::string>{R"(handler saw {"c":80,"i":False})"}));
    EXPECT_EQ(Stored("CoinData"), R"({"c":0,"i":False})");

    wallet.AddCoins(-5);  // no bound of the wallet's own
    EXPECT_EQ(wallet.CoinAmount(), -5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(events.empty());  // callers log their own changes
}

TEST_F(CoinWalletTest, AThrowingHandlerNeitherStopsTheOthersNorTheSave) {
    ICoinData& wallet = StartWallet();
    struct Handlers {
        int second = 0;
        void Throw() { throw std::runtime_error("broken bar"); }
        void Count() { ++second; }
    } handlers;
    // Added first, so the counting handler is reached only if the exception is caught around the
    // single call.
    wallet.CoinAmountChanged().push_back(ENGINE_CALLBACK(&handlers, Handlers, Throw));
    wallet.CoinAmountChanged().push_back(ENGINE_CALLBACK(&handlers, Handlers, Count));
    wallet.AddCoins(30);
    EXPECT_EQ(handlers.second, 1);
    EXPECT_EQ(Stored("CoinData"), R"({"c":30,"i":False})");
    EXPECT_TRUE(wallet.TrySpendCoins(30));
    EXPECT_EQ(handlers.second, 2);
    EXPECT_EQ(Stored("CoinData"), R"({"c":0,"i":False})");
}

TEST_F(CoinWalletTest, AnUnreadableRecordGivesANewOneAndTheNextSaveIsValid) {
    const char* stored[] = {"{not json", R"(["c",5])", R"({"c":"many","i":true})", R"({"i":true})"};
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        // Has to be stored before the wallet is built, as it reads its record then.
        PersistentData::Set("CoinData", std::string(text), "Default");
        ICoinData& wallet = StartWallet();
        // A field missing or of the wrong type reads as its default; the rest of the record is kept.
        const bool keepsFlag = std::string(text).find(R"("i":true)") != std::string::npos;
        EXPECT_EQ(wallet.CoinAmount(), 0);
        // The change forces a save, which replaces the broken text with a valid record.
        wallet.AddCoins(7);
        EXPECT_EQ(Stored("CoinData"), keepsFlag ? R"({"c":7,"i":True})" : R"({"c":7,"i":False})");
        context->Teardown();
        context.reset();
    }
    PersistentData::Set("CoinData", 12, "Default");  // not a text at all
    EXPECT_EQ(StartWallet().CoinAmount(), 0);
}

// Counts the domain files written (staging writes), per domain file name.
class CountingFileSystem final : public Kovrin::Tamber::Core::IPersistentFileSystem {
public:
    bool FileExists(const std::string& path) override { return _real.FileExists(path); }
    bool DirectoryExists(const std::string& path) override { return _real.DirectoryExists(path); }
    void CreateDirectory(const std::string& path) override { _real.CreateDirectory(path); }
    void DeleteDirectory(const std::string& path) override { _real.DeleteDirectory(path); }
    Bytes ReadAllBytes(const std::string& path) override { return _real.ReadAllBytes(path); }
    void WriteAllBytes(const std::string& path, const Bytes& bytes, const CancelCheck& cancelled) override {
        {
            // The lock covers the counter and is released before the real write, so a slow write
            // does not hold up Writes(). The stem drops the folder and the last extension, leaving
            // the domain name as key.
            std::lock_guard lock(_mutex);
            ++_writes[std::filesystem::path(path).stem().string()];
        }
        _real.WriteAllBytes(path, bytes, cancelled);
    }
    void DeleteFile(const std::string& path) override { _real.DeleteFile(path); }
    void Replace(const std::string& from, const std::string& to) override { _real.Replace(from, to); }
    int Writes(const std::string& domain) {
        std::lock_guard lock(_mutex);
        // A domain that was never written gets an entry of 0 here, so the method cannot be const.
        return _writes[domain];
    }

private:
    Kovrin::Tamber::Core::PosixFileSystem _real;
    std::mutex _mutex;
    std::map<std::string, int> _writes;
};

TEST_F(CoinWalletTest, AHundredChangesInOneFrameWriteTheDomainAtMostTwiceAndLeaveTheLastValue) {
    auto files = std::make_shared<CountingFileSystem>();
    Kovrin::Tamber::Core::PersistentDataPlatform platform;
    platform.files = files;
    // Replaces the platform the fixture configured; done before the wallet starts so that its
    // saves go through the counter.
    PersistentData::Configure(platform);
    ICoinData& wallet = StartWallet();
    // No driver step in between, so all hundred changes fall into one frame.
    for (int i = 0; i < 100; ++i) wallet.AddCoins(1);
    // Flushes what is still waiting; the count is final only after this.
    PersistentData::Shutdown();
    // The lower bound keeps the upper one meaningful: with a wrong domain name the count would be
    // 0 and pass it.
    EXPECT_GE(files->Writes("Default"), 1);
    EXPECT_LE(files->Writes("Default"), 2);
    PersistentData::Configure({});  // reads the domain file again
    EXPECT_EQ(Stored("CoinData"), R"({"c":100,"i":False})");
}

}  // namespace
