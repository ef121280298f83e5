/*
 * Runs cloud reads and writes through UserDataSynchronizerAndroid against a fake games manager
 * whose store is games->cloud. Request starts one, Answer lets the result be processed, and the
 * callback that runs adds a word to heard. The state of requests in flight is static, which is
 * where requests of one kind meet: a second read joins the first, while writes of different texts
 * wait their turn.
 */
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Android/NativeServicesAndroid.h"
#include "Tamber/Android/UserDataSynchronizerAndroid.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Core::Internal::NativeServicesAndroid;
using Kovrin::Tamber::Core::Internal::UserDataSynchronizerAndroid;
using Kind = UserDataSynchronizerAndroid::Kind;

class TransportTest : public AndroidTest {
protected:
    // Counts calls that reach Java, which can be fewer than the requests made when some are joined
    // or still waiting.
    int Loads() const { return jvm.Calls(Presets::GamesManagerClass, "loadStringFromCloud"); }
    int Saves() const { return jvm.Calls(Presets::GamesManagerClass, "saveStringToCloud"); }

    // Records which callback a request heard, as "success:<text>", "success", "empty" or "fail".
    void Request(Kind kind, const std::string& key = "", const std::string& data = "") {
        // The callbacks write into the fixture, so heard has to outlive the requests that are
        // still pending.
        auto text = [this](const std::string& value) { heard.push_back("success:" + value); };
        auto success = [this] { heard.push_back("success"); };
        auto empty = [this] { heard.push_back("empty"); };
        auto fail = [this] { heard.push_back("fail"); };
        // The key matters to the entry kinds alone and the data to the writes alone; the rest
        // ignore them. Timestamp requests and writes have no empty callback, so an empty text
        // cannot be told apart there.
        switch (kind) {
            case Kind::TimestampRead: return sync->GetLastCloudUpdateTimestamp(text, fail);
            case Kind::TimestampWrite: return sync->SetLastCloudUpdateTimestamp(data, success, fail);
            case Kind::DataRead: return sync->GetCloudData(text, empty, fail);
            case Kind::DataWrite: return sync->SetCloudData(data, success, fail);
            case Kind::EntryRead: return sync->GetSpecificCloudData(key, text, empty, fail);
            case Kind::EntryWrite: return sync->SetSpecificCloudData(key, data, success, fail);
        }
    }

    std::unique_ptr<UserDataSynchronizerAndroid> sync = std::make_unique<UserDataSynchronizerAndroid>();
    std::vector<std::string> heard;
};

TEST_F(TransportTest, RequestsOfAKindInFlightAreCoalescedOrQueuedAndEveryCallbackRunsOnce) {
    games->cloud[sync->CloudDataKey()] = R"({"a":1})";
    // The held answer keeps the first read in flight while the second one arrives.
    games->answer = Presets::Answer::Held;
    Request(Kind::DataRead);
    Request(Kind::DataRead);
    EXPECT_TRUE(UserDataSynchronizerAndroid::IsRetrievingCloudData());
    EXPECT_EQ(Loads(), 1) << "one Java request for both";
    games->Release(jvm);
    Answer();
    // Both callers get the full text although Java was asked once.
    EXPECT_EQ(heard, (std::vector<std::string>{R"(success:{"a":1})", R"(success:{"a":1})"}));
    EXPECT_FALSE(UserDataSynchronizerAndroid::IsRetrievingCloudData());

    // Writes of different texts are all sent, one after the other, in the order made.
    heard.clear();
    // Java now answers during the call, yet the second write still has to wait, because the first
    // is not finished until its answer is processed.
    games->answer = Presets::Answer::Now;
    Request(Kind::EntryWrite, "k", "first");
    Request(Kind::EntryWrite, "k", "second");
    EXPECT_EQ(UserDataSynchronizerAndroid::SpecificCloudDataSaveKey(), "k");
    EXPECT_EQ(Saves(), 1) << "the second waits for the first";
    // The first Answer finishes the first write and lets the second go out; the other one finishes
    // the second.
    Answer();
    Answer();
    EXPECT_EQ(Saves(), 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"success", "success"}));
    // The later text is the one that stays, which would fail if the two writes were sent in the
    // other order.
    EXPECT_EQ(games->cloud["k"], "second");
}

TEST_F(TransportTest, AnswersReachTheCallbackTheirKindAndResultSay) {
    struct Case {
        Kind kind;
        // An empty text and no value at all are different cases: a stored empty text is heard as
        // empty, or as a success with no text for timestamps, while a missing value is a failure.
        std::optional<std::string> stored;  // the cloud's value under the key (none: nothing stored)
        std::optional<int> status;          // a scripted result code
        std::string heard;
    };
    const std::string key = "entry";
    const std::vector<Case> cases = {
        {Kind::TimestampRead, "", std::nullopt, "success:"},
        {Kind::TimestampRead, "{\"app\":\"42\"}", std::nullopt, "success:{\"app\":\"42\"}"},
        {Kind::TimestampRead, std::nullopt, std::nullopt, "fail"},
        {Kind::DataRead, "", std::nullopt, "empty"},
        {Kind::DataRead, "{}", std::nullopt, "success:{}"},
        {Kind::DataRead, std::nullopt, std::nullopt, "fail"},
        {Kind::DataRead, "{}", -21, "fail"},
        {Kind::EntryRead, "", std::nullopt, "empty"},
        {Kind::EntryRead, "7", std::nullopt, "success:7"},
        {Kind::TimestampWrite, std::nullopt, std::nullopt, "success"},
        {Kind::DataWrite, std::nullopt, -23, "fail"},
        {Kind::EntryWrite, std::nullopt, std::nullopt, "success"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        games->cloud.clear();
        const bool read = c.kind == Kind::TimestampRead || c.kind == Kind::DataRead || c.kind == Kind::EntryRead;
        // Puts the value under the key that the kind will ask for. Stored under another key it
        // would not be found and the read would fail.
        const std::string cloudKey = c.kind == Kind::TimestampRead ? "DUZ.LastDeviceTimestamps"
                                     : c.kind == Kind::DataRead    ? sync->CloudDataKey()
                                                                   : key;
        if (c.stored) games->cloud[cloudKey] = *c.stored;
        // The scripted code goes to the load or the save side by direction, and the other side is
        // cleared so that a code from an earlier row does not stay in force.
        games->loadStatus = read ? c.status : std::nullopt;
        games->saveStatus = read ? std::nullopt : c.status;
        heard.clear();
        Request(c.kind, key, "payload");
        Answer();
        // Compares the whole list, so a second callback for the same request fails the row too.
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
    }
}

TEST_F(TransportTest, NativeFailuresAreReportedButAnUnknownItemOnAReadIsNot) {
    // Scripts the result of the write alone; the read fails by itself because nothing is stored.
    games->saveStatus = -4;
    Request(Kind::DataRead);       // nothing stored: UnknownItem on "get"
    Request(Kind::DataWrite, "", "{}");  // UnknownItem on "set"
    Answer();
    Answer();
    // Both requests fail but one report is made: a missing item is an ordinary result for a read,
    // whereas for a write it is not.
    ASSERT_EQ(recorded.Count("user_data_report"), 1);
    const auto* report = recorded.Find("user_data_report");
    EXPECT_EQ(report->Param("dir"), "set");
    EXPECT_EQ(report->Param("op"), "data");
    EXPECT_EQ(report->Param("result"), "UnknownItem");
    // The raw codes of both attempts.
    ASSERT_EQ(recorded.Count("user_data_attempt"), 2);
    // The first event carries the raw code and not the name UnknownItem, so it is an attempt and
    // not the report.
    EXPECT_EQ(recorded.events[0].Param("result"), "-4");
}

TEST_F(TransportTest, SavedValuesNeverReachTheLog) {
    // The number and the id are distinctive, so searching the log for parts of them finds the
    // value even if it was logged cut short.
    const std::string secret = R"({"RAVED.Coins":"123456789","id":"0f8fad5b-d9cb-469f-a165-70867728950e"})";
    Request(Kind::DataWrite, "", secret);
    Request(Kind::EntryWrite, "coins", secret);
    Answer();
    // Reads the value back so that logging on the load side is covered as well as on the save
    // side.
    Request(Kind::EntryRead, "coins");
    Answer();
    EXPECT_EQ(heard, (std::vector<std::string>{"success", "success", "success:" + secret}));
    EXPECT_EQ(Count("123456789"), 0);
    EXPECT_EQ(Count("0f8f"), 0);
    // The log may give the key and the length of the text, which is enough to follow a save
    // without its content.
    EXPECT_EQ(Count("Saving coins to cloud: " + std::to_string(secret.size()) + " characters"), 1);
}

TEST_F(TransportTest, AnAnswerJavaNeverGivesFailsTheRequestAfterItsTimeOutAndALateOneIsIgnored) {
    games->answer = Presets::Answer::Held;
    Request(Kind::TimestampRead);
    // Ten steps, each 0.1 seconds shorter than a tenth of the time-out, stop about one second
    // early. The two one-second steps below then pass it by about one second.
    driver.Step(10, NativeServicesAndroid::CloudTimeoutSeconds / 10 - 0.1);
    Frames(1);
    EXPECT_TRUE(heard.empty()) << "not before the time-out";
    driver.Step(2, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});
    EXPECT_FALSE(UserDataSynchronizerAndroid::IsRetrievingTimestamp());
    games->Release(jvm);
    Answer();
    // Nothing is stored, so a late answer that got through would itself be a failure and add a
    // second entry. One entry shows that it was dropped.
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});
}

}  // namespace
}  // namespace AndroidTesting
