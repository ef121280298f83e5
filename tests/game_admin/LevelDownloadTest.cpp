// The level-set download of the admin tool against a level server on 127.0.0.1: the request's address, the
// replacement of the set with the level index and the main menu, one request for a value written twice, the escaping
// of typed values, and every failure (an error status, a body that is not a level file, a level file failing the
// health check, a server that never answers, a plain-HTTP production address) leaving the set and level untouched.

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_admin/AdminFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using namespace AdminTesting;
using Lexaline::Levels::RequestConstants;

// The first `count` levels of a shipped set, renumbered with `indices` when given.
std::string LevelFile(int count, const std::vector<int>& indices = {}) {
    const auto shipped = Engine::Resources::LoadText("TR_LevelCollection_1");
    if (!shipped) return {};
    const nlohmann::json all = nlohmann::json::parse(shipped->text);
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json level = all["ls"][static_cast<std::size_t>(i)];
        if (!indices.empty()) level["i"] = indices[static_cast<std::size_t>(i)];
        levels.push_back(level);
    }
    return nlohmann::json{{"ls", levels}}.dump();
}

// The level server: answers the download path with what the test chose, records each request's target, and for
// "silent" holds the request until the test ends.
class LevelServer {
public:
    enum class Answer { LevelFile, ServerError, NotJson, UnhealthyFile, Silent };

    LevelServer()
        : _server([this](httplib::Server& server) {
              server.Get(RequestConstants::LevelDataPath, [this](const httplib::Request& request, httplib::Response& response) {
                  Answer answer;
                  {
                      std::lock_guard lock(_mutex);
                      _targets.push_back(request.target);
                      answer = _answer;
                  }
                  Respond(answer, response);
              });
          }) {}
    ~LevelServer() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _release.notify_all();
    }

    void SetAnswer(Answer answer, std::string body = {}) {
        std::lock_guard lock(_mutex);
        _answer = answer;
        _body = std::move(body);
    }
    std::vector<std::string> Targets() {
        std::lock_guard lock(_mutex);
        return _targets;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_server.Port()); }

private:
    void Respond(Answer answer, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        switch (answer) {
            case Answer::LevelFile:
            case Answer::UnhealthyFile: response.set_content(_body, "application/json"); break;
            case Answer::ServerError:
                response.status = 500;
                response.set_content("internal error", "text/plain");
                break;
            case Answer::NotJson: response.set_content("<html>maintenance</html>", "text/html"); break;
            case Answer::Silent:
                _release.wait(lock, [this] { return _released; });
                response.set_content(_body, "application/json");
                break;
        }
    }

    std::mutex _mutex;
    std::condition_variable _release;
    bool _released = false;
    Answer _answer = Answer::LevelFile;
    std::string _body;
    std::vector<std::string> _targets;
    Testing::LocalServer _server;  // last: stopped (after the release above) before the rest goes
};

class LevelDownloadTest : public AdminTest {
protected:
    void SetUp() override {
        RequestConstants::LevelServerBaseAddress = server.Base();
        // A returning player, whom the home screen keeps: a new player's welcome starts level 1 by itself after a
        // while, and a download's wait runs as many frames as the machine makes in its real time.
        Engine::PlayerPrefs::SetInt(Kovrin::Tamber::Core::UserData::PROGRESS_KEY, 4);
        Boot();
        ASSERT_TRUE(StepUntilScene("MainMenu"));
        levels = project->Resolve<Lexaline::Levels::ILevelDataProvider>(nullptr, std::nullopt, true);
        player = project->Resolve<Lexaline::Player::IPlayerLevelDataProvider>(nullptr, std::nullopt, true);
        setter = project->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true);
        setter->SetCurrentLevelIndex(4);  // so that a replacement shows as a move to level 1
    }

    // Frames run until the download has ended (its request runs on a thread of its own).
    void FinishDownload() {
        ASSERT_TRUE(Testing::WaitUntil([this] {
            driver.Step();
            return !admin->IsDownloading();
        }));
        driver.Step();  // a scene load asked for at the end happens at the next frame
    }

    LevelServer server;
    Lexaline::Levels::ILevelDataProvider* levels = nullptr;
    Lexaline::Player::IPlayerLevelDataProvider* player = nullptr;
    Lexaline::Player::IPlayerLevelDataSetter* setter = nullptr;
};

TEST_F(LevelDownloadTest, ASetIdWithoutLanguageDownloadsTheTurkishSetAndReplacesIt) {
    server.SetAnswer(LevelServer::Answer::LevelFile, LevelFile(5));
    driver.Step();
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().name, "MainMenu");
    const std::string before = levels->LevelCollectionName();

    Write("Level/Level Set ID", std::string("7"));
    EXPECT_TRUE(admin->IsDownloading());
    FinishDownload();
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/lexaline/getlevels.php?lang=TR&setid=7"});
    EXPECT_NE(before, "TR_LevelCollection_7");
    EXPECT_EQ(levels->LevelCollectionName(), "TR_LevelCollection_7");
    EXPECT_EQ(player->CurrentLevelIndex(), 1);
    EXPECT_TRUE(log.Contains("Level set replaced successfully."));
    EXPECT_TRUE(StepUntilScene("MainMenu", 3));
    EXPECT_EQ(LogCount("Error fetching level data"), 0);

    // The same id again starts nothing; a language code goes with the stored id.
    Write("Level/Level Set ID", std::string("7"));
    EXPECT_FALSE(admin->IsDownloading());
    Write("Level/Language Code", std::string("EN"));
    FinishDownload();
    EXPECT_EQ(server.Targets().size(), 2u);
    EXPECT_EQ(server.Targets().back(), "/lexaline/getlevels.php?lang=EN&setid=7");
}

TEST_F(LevelDownloadTest, TypedValuesArriveEscaped) {
    server.SetAnswer(LevelServer::Answer::LevelFile, LevelFile(3));
    Write("Level/Language Code", std::string("T R"));
    FinishDownload();
    Write("Level/Level Set ID", std::string("7&lang=EN/../x"));
    FinishDownload();
    const std::vector<std::string> expected = {"/lexaline/getlevels.php?lang=T%20R&setid=1",
                                               "/lexaline/getlevels.php?lang=T%20R&setid=7%26lang%3DEN%2F..%2Fx"};
    EXPECT_EQ(server.Targets(), expected);
}

TEST_F(LevelDownloadTest, AFailedDownloadLeavesTheSetAndLevelUntouched) {
    RequestConstants::LevelRequestTimeout = std::chrono::milliseconds(300);
    const struct {
        const char* name;
        LevelServer::Answer answer;
        std::string body;
        std::string error;
    } cases[] = {
        {"server error", LevelServer::Answer::ServerError, "", "Error fetching level data: HTTP/500"},
        {"not json", LevelServer::Answer::NotJson, "",
         "Error fetching level data: the answer failed the level set health check: Level Set could not be "
         "deserialized!"},
        {"unhealthy", LevelServer::Answer::UnhealthyFile, LevelFile(4, {1, 2, 4, 5}),
         "Error fetching level data: the answer failed the level set health check: Level index mismatch! "
         "Expected: 3, Found: 4"},
        {"silent", LevelServer::Answer::Silent, LevelFile(3), "Error fetching level data: "},
    };
    int id = 10;
    for (const auto& c : cases) {
        const std::string before = levels->LevelCollectionName();
        server.SetAnswer(c.answer, c.body);
        Write("Level/Level Set ID", std::to_string(++id));
        FinishDownload();
        EXPECT_EQ(levels->LevelCollectionName(), before) << c.name;
        EXPECT_EQ(player->CurrentLevelIndex(), 4) << c.name;
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "MainMenu") << c.name;
        EXPECT_TRUE(log.Contains(c.error)) << c.name << "\n" << ::testing::PrintToString(log.AllTexts());
        EXPECT_FALSE(log.Contains("Level set replaced successfully.")) << c.name;
    }
    EXPECT_EQ(server.Targets().size(), 4u);
    EXPECT_EQ(LogCount("Error fetching level data: "), 4);
}

// A production address must be HTTPS: a plain-HTTP base on another host is refused before any request is made.
TEST_F(LevelDownloadTest, APlainHttpProductionAddressIsRefused) {
    RequestConstants::LevelServerBaseAddress = "http://levels.lexaline.invalid";
    Write("Level/Level Set ID", std::string("7"));
    FinishDownload();
    EXPECT_TRUE(server.Targets().empty());
    EXPECT_TRUE(log.Contains("Error fetching level data: the level server address http://levels.lexaline.invalid "
                             "is not HTTPS; the request was not made"));
    EXPECT_EQ(player->CurrentLevelIndex(), 4);

    const struct {
        const char* base;
        bool allowed;
    } bases[] = {
        {"https://levels.example.invalid", true}, {"http://127.0.0.1:8080", true}, {"http://localhost", true},
        {"http://127.0.0.1.evil.invalid", false}, {"http://localhost@evil.invalid", false},
        {"ftp://127.0.0.1", false},               {"https://", false},            {"http://127.0.0.1:", false},
    };
    for (const auto& b : bases) EXPECT_EQ(RequestConstants::IsAllowedBaseAddress(b.base), b.allowed) << b.base;
}

TEST_F(LevelDownloadTest, AnEmptySetIdIsRefused) {
    Write("Level/Level Set ID", std::string());
    EXPECT_FALSE(admin->IsDownloading());
    EXPECT_TRUE(log.Contains("Level Set ID cannot be empty."));
    EXPECT_TRUE(server.Targets().empty());
}

}  // namespace
