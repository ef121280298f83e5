/*
 * Stands in for the online services with a log file and ids kept in the preferences. Events,
 * properties, keys and exceptions each become one text line that goes through Append, which first
 * calls Open to follow the current data folder and calls Rewrite when the byte count passes the
 * cap. The lines in memory mirror the file, so trimming works on them and then writes the file
 * afresh.
 */
#include "Tamber/Firebase/LocalFirebase.h"

#include <filesystem>
#include <fstream>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Crypto/TamberRandom.h"
#include "Tamber/Firebase/HttpRemoteConfigClient.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Data {

namespace {

// Values are written as JSON, so texts carry quotes: an event may read: event level n=3
// mode="hard".
std::string ParameterText(const FirebaseParameter& p) {
    return std::visit([](const auto& v) { return Tools::TamberJson::Serialize(Tools::JsonObject(v)); }, p.value);
}

// One line per entry: line feeds inside a value would split it.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

std::string StoredId(const char* key) {
    std::string id = Engine::PlayerPrefs::GetString(key, "");
    // An empty stored value counts as missing and is replaced by a new id.
    if (id.empty()) {
        id = Tools::TamberRandom::GetHash(32);
        Engine::PlayerPrefs::SetString(key, id);
    }
    return id;
}

}  // namespace

LocalAnalyticsLog::LocalAnalyticsLog(std::function<std::string()> folder, std::size_t capacity)
    : _folder(std::move(folder)), _capacity(capacity) {}

void LocalAnalyticsLog::Open() {
    // Once all saved data has been deleted for good the log is part of what went: its file goes too, and the lines
    // that follow are kept in memory only.
    const bool closed = Engine::Application::DataFolderClosed();
    const std::string folder = _folder && !closed ? _folder() : std::string();
    const std::string path = folder.empty() ? std::string() : (std::filesystem::path(folder) / FILE_NAME).string();
    // The usual case, as Open runs before every line. The path starts empty, so while no folder is
    // named this also keeps the lines held in memory.
    if (path == _path) return;
    // Has to run while _path still names the old file. The error codes keep a file that is already
    // gone from throwing.
    if (closed && !_path.empty()) {
        std::error_code error;
        std::filesystem::remove(_path, error);
        std::filesystem::remove(_path + ".tmp", error);
    }
    _path = path;
    _lines.clear();
    _bytes = 0;
    if (_path.empty()) return;
    std::ifstream in(_path);
    for (std::string line; std::getline(in, line);) {
        // The extra 1 is the line feed that getline strips, so the count matches what Append and
        // Rewrite use.
        _bytes += line.size() + 1;
        _lines.push_back(std::move(line));
    }
    if (_bytes > _capacity) Rewrite();
}

void LocalAnalyticsLog::Append(std::string line) {
    // Comes before the line is added, since a change of path clears the lines held.
    Open();
    line = Engine::Time::UtcNow().ToIsoString() + " " + OneLine(std::move(line));
    _bytes += line.size() + 1;
    _lines.push_back(line);
    // Rewrite puts out all lines held, the new one included, so appending it as well would write
    // it twice.
    if (_bytes > _capacity) {
        Rewrite();
        return;
    }
    if (_path.empty()) return;
    std::ofstream out(_path, std::ios::app);
    out << line << '\n';
}

void LocalAnalyticsLog::Rewrite() {
    // Down to three quarters of the cap, so that the file is not rewritten at every line once full.
    while (!_lines.empty() && _bytes > _capacity - _capacity / 4) {
        _bytes -= _lines.front().size() + 1;
        _lines.pop_front();
    }
    if (_path.empty()) return;
    // The new content goes to a second file that then replaces the log, so a stop midway leaves
    // the old log whole. The inner block closes the stream before the rename.
    const std::string staged = _path + ".tmp";
    {
        std::ofstream out(staged, std::ios::trunc);
        for (const std::string& line : _lines) out << line << '\n';
    }
    std::error_code error;
    std::filesystem::rename(staged, _path, error);
}

void LocalAnalyticsLog::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    std::string line = "event " + name;
    for (const FirebaseParameter& p : parameters) line += " " + p.key + "=" + ParameterText(p);
    Append(std::move(line));
}

void LocalAnalyticsLog::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    // No value and an empty one stay apart: "property x cleared" against "property x=".
    Append(value ? "property " + name + "=" + *value : "property " + name + " cleared");
}

void LocalAnalyticsLog::SetUserId(const std::string& id) { Append("user_id " + GameData::RedactedId(id)); }

void LocalAnalyticsLog::SetCustomKey(const std::string& key, const std::string& value) {
    Append("key " + key + "=" + value);
}

void LocalAnalyticsLog::Log(const std::string& line) { Append("log " + line); }

void LocalAnalyticsLog::RecordException(const std::exception_ptr& exception) {
    Append("exception " + Engine::ExceptionText(exception));
}

std::string LocalFirebaseApp::DeviceIdentifier() { return StoredId(DEVICE_ID_KEY); }

void LocalInstallations::GetId(std::function<void(const InstallationIdResult&)> done) {
    // The completion runs before GetId returns, and its outcome is Completed each time.
    done(InstallationIdResult{InstallationIdResult::Outcome::Completed, StoredId(INSTALLATION_ID_KEY)});
}

FirebaseClients LocalFirebaseClients() {
    // One object serves as both clients, so events and crash lines share a file in the order they
    // came. The folder is passed as a function because it is asked for again at each line.
    auto log = std::make_shared<LocalAnalyticsLog>([] { return Engine::Application::PersistentDataPath(); });
    FirebaseClients clients;
    clients.app = std::make_shared<LocalFirebaseApp>();
    clients.analytics = log;
    clients.crashReporting = log;
    clients.installations = std::make_shared<LocalInstallations>();
    clients.remoteConfig = std::make_shared<HttpRemoteConfigClient>();
    return clients;
}

}  // namespace Kovrin::Tamber::Data
