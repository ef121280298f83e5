#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/tamber_cloudsync/SyncFixture.h"

extern char** environ;

namespace CloudTesting {
namespace {

using Sdk::BaseUserDataSynchronizer;

// The device's first runs, in a process of their own started by the test below (skipped otherwise): a synced state,
// one more session, and an upload that the service confirms, after which the process kills itself before it has
// removed its pending-change record.
TEST_F(SyncTest, KilledUploadChildProcess) {
    const char* data = Inherited("LEXALINE_CLOUD_CHILD_DATA");
    if (!data) GTEST_SKIP() << "run only as the child process of the kill test";
    StartDevice(std::string(data));
    PlayerPrefs::SetInt("DUZ.SessionCount", 5);
    PlayerPrefs::SetInt("DUZ.Progress", 4);
    StartSync();
    PlayerPrefs::SetInt("DUZ.SessionCount", 6);
    PlayerPrefs::Save();
    BaseUserDataSynchronizer::AfterPutSucceededForTesting = [] { ::kill(::getpid(), SIGKILL); };
    Sdk::UserDataSynchronizer::SyncUserData(true);
    Testing::WaitUntil([&] {
        driver->Step();
        return false;
    });
    ::_exit(3);  // reached only when the kill never came
}

// A real process is killed (SIGKILL) between the service's confirmation of an upload and the device's bookkeeping;
// the next start on the same data folder loses nothing and applies nothing twice.
TEST_F(SyncTest, AKillBetweenTheConfirmedUploadAndItsBookkeepingLosesNothing) {
    const std::string url = service.BaseUrl();
    const std::string folder = cloud.Path().string();
    const std::string data = deviceA.String();
    std::vector<std::string> env{"LEXALINE_CLOUD_CHILD_URL=" + url, "LEXALINE_CLOUD_CHILD_CLOUD=" + folder,
                                 "LEXALINE_CLOUD_CHILD_DATA=" + data};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=SyncTest.KilledUploadChildProcess";
    std::vector<char*> argv{self.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    ASSERT_EQ(service.Requests("PUT").size(), 2u);
    EXPECT_EQ(service.Stored(ItemsPath).find("DUZ.SessionCount")->second.LongValue(), 6);

    // The next start: the timestamps did not move, so nothing is fetched; the pending record rebuilds the server
    // copy as it was before the killed upload, so the change is sent again, with the same value.
    StartDevice(deviceA);
    EXPECT_TRUE(PlayerPrefs::HasKey(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY));
    StartSync();
    EXPECT_EQ(heard.Statuses(), std::vector<Sdk::CloudFetchStatus>{Sdk::CloudFetchStatus::AlreadySynced});
    EXPECT_TRUE(service.Requests("GET").empty());
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.SessionCount"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.Progress"), 4);
    Sdk::UserDataSynchronizer::SyncUserData(true);
    SettleSync();
    ASSERT_EQ(service.Requests("PUT").size(), 3u);
    EXPECT_EQ(service.Requests("PUT")[2].body, R"({"DUZ.SessionCount":6,"RAVED.CloudSave/LocalDataVersion":1})");
    EXPECT_EQ(service.Stored(ItemsPath).find("DUZ.SessionCount")->second.LongValue(), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY));
}

}  // namespace
}  // namespace CloudTesting
