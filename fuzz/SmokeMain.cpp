// A fuzz entry run without libFuzzer, for the regular test suite: every file of the seed corpus folder, then a fixed
// number of inputs made from them by simple mutations (byte changes, insertions, removals, splices of two inputs,
// cuts), drawn from a fixed seed so that every run tries the same inputs. It catches an entry that no longer builds
// with the ordinary compiler and a reader that fails at once; the real search is scripts/fuzz. A failing entry aborts
// as it does under the fuzzer; the input is first written to "smoke-failure-<target>" in the working folder.
//
//   fuzz_smoke_<target> <corpus folder> <mutated inputs>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

std::string g_failureFile;
const Input* g_current = nullptr;

// Leaves the input being run in a file when the entry aborts (plain system calls: this runs in a signal handler).
void WriteCurrent(int) {
    if (!g_current) return;
    const int file = ::open(g_failureFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    ssize_t written = ::write(file, g_current->data(), g_current->size());
    ::close(file);
    const char note[] = "fuzz smoke: the failing input is in the file smoke-failure-<target>\n";
    if (written >= 0) written = ::write(2, note, sizeof note - 1);
}

void Run(const Input& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

Input Mutate(const std::vector<Input>& seeds, std::mt19937& random) {
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    Input input = seeds[pick(seeds.size())];
    const std::size_t changes = 1 + pick(4);
    for (std::size_t i = 0; i < changes; ++i) {
        const auto byte = static_cast<std::uint8_t>(pick(256));
        switch (pick(5)) {
            case 0:
                if (!input.empty()) input[pick(input.size())] = byte;
                break;
            case 1: input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size() + 1)), byte); break;
            case 2:
                if (!input.empty()) input.erase(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size())));
                break;
            case 3: {
                const Input& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                const std::size_t from = pick(other.size());
                const std::size_t at = pick(input.size() + 1);
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                             other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
            default: input.resize(pick(input.size() + 1)); break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <mutated inputs>\n", argv[0]);
        return 2;
    }
    g_failureFile = "smoke-failure-" + std::filesystem::path(argv[0]).filename().string();
    std::signal(SIGABRT, WriteCurrent);
    std::vector<Input> seeds;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argv[1])) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        Run(seeds.back());
    }
    if (seeds.empty()) seeds.emplace_back();
    std::mt19937 random(20261229);
    const long mutations = std::atol(argv[2]);
    for (long i = 0; i < mutations; ++i) Run(Mutate(seeds, random));
    std::printf("fuzz smoke: %zu seed inputs and %ld mutated inputs ran\n", files.size(), mutations);
    return 0;
}
