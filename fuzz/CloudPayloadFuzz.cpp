// libFuzzer entry for the cloud payload: a fetched body read as the cloud map and merged into the device's values
// under the built-in rules and a game record with a persistent-data entry, a linked key and a custom rule. A body
// that is not a JSON object is refused before any merge, as the engine refuses it. Checked: the merge ends, writes
// only tracked entries, and every value it reports as written passes the cloud-value check (so a forged counter,
// total or right never reaches the device).

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/CloudSync/CloudDataMerge.h"
#include "Tamber/CloudSync/CloudSyncRules.h"
#include "Tamber/CloudSync/DataCombinators.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Persistence/PersistentData.h"
#include "fuzz/FuzzEntry.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;
using Kovrin::Tamber::Tools::JsonMap;

// Keeps the cloud's text when it is longer than the device's.
class Longer : public Sdk::IDataCombinator {
public:
    bool Combine(const std::optional<std::string>& server, const std::string& local, std::optional<std::string>& final,
                 std::string& reason) override {
        if (!server || server->size() <= local.size()) return false;
        final = *server;
        reason = "longer";
        return true;
    }
};

struct Device {
    std::filesystem::path folder;
    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<Sdk::CloudSyncRules> rules;
    Sdk::TypeOperatorSet prefs = Sdk::MakePrefsTypeOperators();
    Sdk::TypeOperatorSet persistent = Sdk::MakePersistentDataTypeOperators();

    Device() {
        // Every merge saves the preferences and the persistent data (each save flushed to the disk): a folder in
        // memory keeps that to the cost of the writing itself.
        const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/lexaline-cloud-fuzz-XXXXXX";
        folder = ::mkdtemp(pattern.data()) ? pattern : base + "/lexaline-cloud-fuzz";
        Engine::PlayerOptions options;
        options.dataDirectory = folder.string();
        player = std::make_unique<Engine::Player>(options);
        Engine::SceneManager::RegisterScene("Fuzz", [](const Engine::Scene&) {});
        player->Boot();
        Sdk::Log::SetLogRate(Sdk::LogLevel::Suppress);
        Sdk::PersistentData::Init();
        Sdk::DataCombinatorRegistry::Register("Fuzz.Longer", [] { return std::make_unique<Longer>(); });
        Sdk::CloudPrefsConfig config;
        config.TrackedPrefKeys["DeckType"] = {Sdk::DataType::Int, Sdk::UpdatePriority::Secondary};
        config.TrackedPrefKeys["Notes"] = {Sdk::DataType::String, Sdk::UpdatePriority::Secondary};
        config.TrackedPrefKeys["Theme"] = {Sdk::DataType::String, Sdk::UpdatePriority::Secondary};
        config.TrackedPersistentDataKeys["Meta"]["meta_user_data"] = {Sdk::DataType::String,
                                                                     Sdk::UpdatePriority::Primary};
        config.TrackedPersistentDataKeys["Meta"]["stars"] = {Sdk::DataType::Float, Sdk::UpdatePriority::Secondary};
        config.CombinationRules = {{"DeckType", Sdk::ComparisonType::Higher, {"Theme"}, ""},
                                   {"Notes", Sdk::ComparisonType::Custom, {}, "Fuzz.Longer"}};
        rules = std::make_unique<Sdk::CloudSyncRules>(true);
        rules->PrepareDataEntryRules(config);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Instance().folder, error);
        });
    }
    static Device& Instance() {
        static Device* device = new Device();  // kept for the process: the engine outlives every input
        return *device;
    }
};

}  // namespace

LEXALINE_FUZZ_ENTRY(input) {
    Device& device = Device::Instance();
    const std::string body(input);
    Kovrin::Tamber::Tools::JsonObject tree;
    try {
        tree = Kovrin::Tamber::Tools::TamberJson::Deserialize(body);
    } catch (const std::exception&) {
        return;  // a body that does not read is a failed fetch
    }
    if (!tree.IsMap()) return;

    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt("DUZ.SessionCount", 3);
    Engine::PlayerPrefs::SetFloat("DUZ.TotalMoneySpent", 0.5f);
    Engine::PlayerPrefs::SetInt("DeckType", 1);
    Engine::PlayerPrefs::SetString("Notes", "ab");
    Sdk::PersistentData::Set("meta_user_data", std::string("{}"), "Meta");

    Sdk::CloudDataMerge merge(*device.rules, device.prefs, device.persistent);
    const JsonMap changed = merge.SetUserPrefs(tree.DictValue(), "fuzz");
    for (const auto& [key, value] : changed) {
        const Sdk::KeyConfig* config = device.rules->FindConfig(key);
        if (!config) Fail("an untracked entry was written: " + key);
        const std::string reason = Sdk::CheckCloudValue(key, *config, value);
        if (!reason.empty()) Fail("a value that fails its check was written: " + key + " (" + reason + ")");
    }
    const float spent = Engine::PlayerPrefs::GetFloat("DUZ.TotalMoneySpent", 0);
    if (!(spent >= 0 && spent <= Sdk::MaxCloudRevenue)) Fail("the money spent left its bounds");
    const int sessions = Engine::PlayerPrefs::GetInt("DUZ.SessionCount", 0);
    if (sessions < 0 || sessions > Sdk::MaxCloudCounter) Fail("the session count left its bounds");
}
