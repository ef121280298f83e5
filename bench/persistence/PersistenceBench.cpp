// Costs of the persistent-data store: a Set on the calling thread, one whole save of a 64 KB domain (serialise,
// gzip, encipher, staging write with flush, read-back validation, atomic move), and gzip alone on the same bytes.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Persistence/GZip.h"
#include "Tamber/Persistence/PersistentData.h"

using namespace Kovrin::Tamber::Core;

namespace {

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexaline-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~Folder() {
        PersistentDataPlatform idle;
        idle.persistentDataPath = [path = _path + "/idle"] { return path; };
        PersistentData::Configure(idle);
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

void Configure(const Folder& folder) {
    PersistentDataPlatform platform;
    platform.persistentDataPath = [path = folder.Path()] { return path; };
    platform.enqueueOnMainThread = [](std::function<void()> action) { action(); };
    platform.reportException = [](const std::exception_ptr&) {};
    platform.logWarning = [](const std::string&) {};
    PersistentData::Configure(platform);
}

// About 64 KB of compact text: 1000 keys with texts and numbers, as a large game domain holds them.
void Fill64KB(const char* domain) {
    for (int i = 0; i < 800; ++i) {
        PersistentData::Set("level_" + std::to_string(i),
                            "{\"l\":" + std::to_string(i) + ",\"s\":" + std::to_string(i * 7 % 3) +
                                ",\"t\":" + std::to_string(1000 + i * 13) + ",\"w\":\"WORD" + std::to_string(i) + "\"}",
                            domain);
        PersistentData::Set("count_" + std::to_string(i), i * 31, domain);
    }
}

void BM_Set(benchmark::State& state) {
    Folder folder;
    Configure(folder);
    Fill64KB("Bench");
    PersistentData::Shutdown();
    int value = 0;
    for (auto _ : state) {
        PersistentData::Set("count_" + std::to_string(value % 800), value, "Bench");
        ++value;
    }
    PersistentData::Shutdown();
}
BENCHMARK(BM_Set);

void BM_SetEqualValue(benchmark::State& state) {
    Folder folder;
    Configure(folder);
    PersistentData::Set("k", 1, "Bench");
    PersistentData::Shutdown();
    for (auto _ : state) PersistentData::Set("k", 1, "Bench");
}
BENCHMARK(BM_SetEqualValue);

void BM_WholeSave64KB(benchmark::State& state) {
    Folder folder;
    Configure(folder);
    Fill64KB("Bench");
    PersistentData::Shutdown();
    const std::string text = PersistentDataCodec::WriteMap(PersistentData::GetDomainData("Bench")->Snapshot());
    int value = 0;
    for (auto _ : state) {
        PersistentData::Set("count_0", ++value, "Bench");
        PersistentData::Save("Bench");  // hurried: no gathering wait
        PersistentData::WaitForSaves();
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WholeSave64KB)->Unit(benchmark::kMicrosecond);

void BM_GzipOnly64KB(benchmark::State& state) {
    Folder folder;
    Configure(folder);
    Fill64KB("Bench");
    const std::string text = PersistentDataCodec::WriteMap(PersistentData::GetDomainData("Bench")->Snapshot());
    PersistentData::Shutdown();
    std::size_t compressed = 0;
    for (auto _ : state) {
        const auto bytes = GZip::Compress(text);
        compressed = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["gzip_bytes"] = static_cast<double>(compressed);
}
BENCHMARK(BM_GzipOnly64KB)->Unit(benchmark::kMicrosecond);

void BM_SerialiseAndEncipher64KB(benchmark::State& state) {
    Folder folder;
    Configure(folder);
    Fill64KB("Bench");
    const auto snapshot = PersistentData::GetDomainData("Bench")->Snapshot();
    PersistentData::Shutdown();
    const std::string key = PersistentData::KeyFor("Bench", "5281");
    for (auto _ : state) {
        const std::string text = PersistentDataCodec::WriteMap(snapshot);
        const auto bytes = Kovrin::Tamber::Tools::TamberEncryption::Encrypt(GZip::Compress(text), key);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SerialiseAndEncipher64KB)->Unit(benchmark::kMicrosecond);

}  // namespace
