#pragma once
// The frame every fuzz target shares. LEXALINE_FUZZ_ENTRY(text) defines the entry that libFuzzer (or
// fuzz/SmokeMain.cpp) calls with each input and opens the body of the target's check. The body sees the input three
// ways: `data` and `size` as handed over, and the same bytes as the string view named by the macro's argument; it
// returns nothing.
// A check reports a finding with Fail: the reason goes to the error stream and the process aborts, which makes
// the fuzzer and the smoke runner keep the input.
//
//   LEXALINE_FUZZ_ENTRY(text) {
//       if (text.empty()) return;
//       if (Reader::Read(text).size() > size) Fail("the reading grew");
//   }

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Ends the run as a finding.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

#define LEXALINE_FUZZ_ENTRY(text)                                                                                 \
    static void LexalineFuzzCheck(const std::uint8_t* data, std::size_t size, std::string_view text);             \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                           \
        LexalineFuzzCheck(data, size, std::string_view(reinterpret_cast<const char*>(data), size));               \
        return 0;                                                                                                 \
    }                                                                                                             \
    static void LexalineFuzzCheck([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size, \
                                  [[maybe_unused]] std::string_view text)
