#pragma once
// The test side of a window demo program (tests/support/WindowDemo.h): runs it under a virtual display, reads the
// pictures it saved and compares regions of them.
//
// RunUnderVirtualDisplay runs `program FOLDER` through xvfb-run on an 800x900 screen (leak checks off: the display
// libraries keep allocations to the end of the process) and returns its exit status with everything it printed.
// LoadPicture decodes FOLDER/name, failing the test (and giving an empty picture) when it cannot. Difference sums the
// colour difference of a w x h region whose top-left corner is (ax, y) in `a` and (bx, y) in `b`.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Engine/Graphics/Png.h"
#include "tests/support/TestDriver.h"

namespace Engine::Testing {

inline bool HasProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

struct DemoRun {
    int status = -1;
    std::string output;
};

inline DemoRun RunUnderVirtualDisplay(const std::string& program, const TempDir& folder) {
    const std::string log = (folder.Path() / "log.txt").string();
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x900x24' '") +
                                program + "' '" + folder.String() + "' > '" + log + "' 2>&1";
    DemoRun run;
    run.status = std::system(command.c_str());
    std::ifstream logFile(log);
    run.output.assign(std::istreambuf_iterator<char>(logFile), {});
    return run;
}

inline DecodedImage LoadPicture(const TempDir& folder, const char* name) {
    std::string error;
    std::optional<DecodedImage> image = DecodeImageFile((folder.Path() / name).string(), error);
    EXPECT_TRUE(image) << name << ": " << error;
    return image.value_or(DecodedImage{});
}

inline long Difference(const DecodedImage& a, int ax, const DecodedImage& b, int bx, int y, int w, int h) {
    long sum = 0;
    for (int row = y; row < y + h; ++row) {
        for (int col = 0; col < w; ++col) {
            const auto at = [&](const DecodedImage& image, int x) {
                return (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x + col)) * 4;
            };
            for (int c = 0; c < 3; ++c) sum += std::abs(a.rgba[at(a, ax) + c] - b.rgba[at(b, bx) + c]);
        }
    }
    return sum;
}

}  // namespace Engine::Testing
