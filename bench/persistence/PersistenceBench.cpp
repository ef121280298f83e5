// Costs of the persistent-data store: a Set on the calling thread, one whole save of a 64 KB domain (serialise,
// gzip, encipher, staging write with flush, read-back validation, atomic move), gzip alone on the same bytes, each
// step of the save on its own, and the start-up's reading of every domain from its file.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Crypto/Utf8.h"
#include "Tamber/Persistence/FileSystem.h"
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
BENCHMARK(BM_WholeSave64KB)->Unit(benchmark::kMicrosecond)->UseRealTime();  // the save runs on another thread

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

// The steps of one save, one benchmark each, on the same 64 KB domain: gather (the snapshot of the values),
// serialise, compress, encipher, write (no flush), flush (write with flush, minus write), read back in full (read,
// decipher, decompress, parse: what a load does), rename (move with the folder's flush), the staging check (read
// back and compare with the bytes written), and all of a save's own steps in a row on the calling thread (serialise,
// compress, encipher, write with flush, staging check, rename: the whole save without its thread and locks). As in a
// save, every write makes the staging file anew (the one before was moved away), the compressor and the file's
// buffer are kept from one save to the next, and the cipher works in that buffer.
enum class SaveStep {
    Gather,
    Serialise,
    Compress,
    Encipher,
    Write,
    WriteAndFlush,
    ReadBack,
    Rename,
    ReadAndCompare,
    InSequence
};

void BM_SaveStep(benchmark::State& state) {
    using Kovrin::Tamber::Tools::TamberEncryption;
    const auto step = static_cast<SaveStep>(state.range(0));
    Folder folder;
    Configure(folder);
    Fill64KB("Bench");
    const auto domain = PersistentData::GetDomainData("Bench");
    const auto snapshot = domain->Snapshot();
    PersistentData::Shutdown();
    const std::string key = PersistentData::KeyFor("Bench", "5281");
    const std::string text = PersistentDataCodec::WriteMap(snapshot);
    const auto gzipped = GZip::Compress(text);
    const auto bytes = TamberEncryption::Encrypt(gzipped, key);
    const std::string staging = folder.Path() + "/step.tmp";
    const std::string target = folder.Path() + "/step";
    PosixFileSystem files;
    files.WriteAllBytes(staging, bytes, {});
    GZip::Compressor compressor;
    GZip::Bytes buffer;
    const auto freshStaging = [&] {
        state.PauseTiming();
        ::unlink(staging.c_str());
        state.ResumeTiming();
    };
    for (auto _ : state) {
        switch (step) {
            case SaveStep::Gather: benchmark::DoNotOptimize(domain->Snapshot()); break;
            case SaveStep::Serialise: benchmark::DoNotOptimize(PersistentDataCodec::WriteMap(snapshot)); break;
            case SaveStep::Compress:
                compressor.Compress(text, buffer);
                benchmark::DoNotOptimize(buffer.data());
                break;
            case SaveStep::Encipher:
                buffer = gzipped;
                TamberEncryption::EncryptInPlace(buffer, key);
                benchmark::DoNotOptimize(buffer.data());
                break;
            case SaveStep::Write: {
                freshStaging();
                const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
                ::close(fd);
                break;
            }
            case SaveStep::WriteAndFlush:
                freshStaging();
                files.WriteAllBytes(staging, bytes, {});
                break;
            case SaveStep::ReadBack: {
                const auto read = TamberEncryption::Decrypt(files.ReadAllBytes(staging), key);
                benchmark::DoNotOptimize(PersistentDataCodec::ReadMap(Kovrin::Tamber::Tools::Utf8::Decode(
                    GZip::Decompress(read))));
                break;
            }
            case SaveStep::ReadAndCompare: benchmark::DoNotOptimize(files.ReadAllBytes(staging) == bytes); break;
            case SaveStep::Rename:
                state.PauseTiming();
                files.WriteAllBytes(staging, bytes, {});
                state.ResumeTiming();
                files.Replace(staging, target);
                break;
            case SaveStep::InSequence: {
                compressor.Compress(PersistentDataCodec::WriteMap(snapshot), buffer);
                TamberEncryption::EncryptInPlace(buffer, key);
                files.WriteAllBytes(staging, buffer, {});
                if (files.ReadAllBytes(staging) != buffer) state.SkipWithError("the staging file differs");
                files.Replace(staging, target);
                break;
            }
        }
    }
}
BENCHMARK(BM_SaveStep)
    ->ArgName("step")
    ->DenseRange(0, 9)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();  // the flushes wait for the disk

// The start-up: every domain read from its file into memory (a 64 KB game domain and four small ones).
void BM_StartupReadAllDomains(benchmark::State& state) {
    Folder folder;
    Configure(folder);
    Fill64KB("Bench");
    const char* small[] = {"Default", "Settings", "InLevelData", "Wallet"};
    for (const char* name : small) {
        for (int i = 0; i < 40; ++i) PersistentData::Set("key_" + std::to_string(i), "value " + std::to_string(i), name);
    }
    PersistentData::Shutdown();
    for (auto _ : state) {
        Configure(folder);  // forgets every domain: the next access reads its file
        benchmark::DoNotOptimize(PersistentData::GetDomainData("Bench"));
        for (const char* name : small) benchmark::DoNotOptimize(PersistentData::GetDomainData(name));
    }
}
BENCHMARK(BM_StartupReadAllDomains)->Unit(benchmark::kMicrosecond);

}  // namespace
