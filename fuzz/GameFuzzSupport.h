#pragma once
// What the fuzz targets of the game's own records share, set up once per process (never per input): the engine and
// SDK logs silenced, and a player whose data folder (and resource folder, unless the build's resources are asked for)
// is a fresh temporary folder in memory (removed at exit), with the persistent data started on the data folder.
// Everything the game reads from a store or a resource then goes through its ordinary path.
//
//   static FuzzGame::Device& device = FuzzGame::Device::Instance();
//   device.WriteResource("LangFiles/countries.json", text);

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Persistence/PersistentData.h"

namespace FuzzGame {

// Silences the engine's sink and the SDK's log (a reader that logs each bad input would spend its time writing).
inline void Quiet() {
    Engine::Debug::SetSink([](const Engine::LogEntry&) {});
    Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Suppress);
}

class Device {
public:
    // The first call decides the resources: a folder of the target's own (WriteResource), or the build's resources
    // (`builtInResources`: the translation tables and every shipped record).
    static Device& Instance(bool builtInResources = false) {
        static Device* device = new Device(builtInResources);  // kept for the process: the engine outlives every input
        return *device;
    }

    const std::filesystem::path& Resources() const { return _resources; }
    const std::filesystem::path& Data() const { return _data; }

    // Writes the text asset `relative` (with its extension) under the resource folder and drops the kept assets, so
    // that the next load reads it.
    void WriteResource(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = _resources / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        Engine::Resources::UnloadUnused();
    }

private:
    explicit Device(bool builtInResources) {
        Quiet();
        const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/lexaline-game-fuzz-XXXXXX";
        _folder = ::mkdtemp(pattern.data()) ? pattern : std::string(base) + "/lexaline-game-fuzz";
        _data = _folder / "data";
        _resources = _folder / "resources";
        std::filesystem::create_directories(_data);
        std::filesystem::create_directories(_resources);
        Engine::PlayerOptions options;
        options.dataDirectory = _data.string();
        if (!builtInResources) options.resourceDirectory = _resources.string();
        _player = std::make_unique<Engine::Player>(options);
        Engine::SceneManager::RegisterScene("Fuzz", [](const Engine::Scene&) {});
        _player->Boot();
        Quiet();
        Kovrin::Tamber::Core::PersistentData::Init();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Instance()._folder, error);
        });
    }

    std::filesystem::path _folder;
    std::filesystem::path _data;
    std::filesystem::path _resources;
    std::unique_ptr<Engine::Player> _player;
};

}  // namespace FuzzGame
