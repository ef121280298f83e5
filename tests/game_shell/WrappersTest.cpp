// The framework's facades with the game shell's wrappers linked: its log lines are the SDK's, under the SDK's level
// filter, and its bottom area is the SDK's, made by the first banner controller. (Without the wrappers the
// framework's placeholders log nothing and report no strip: tests/quillon_kernel.)

#include <gmock/gmock.h>

#include "Quillon/Tamber/BottomArea.h"
#include "Quillon/Tamber/Log.h"
#include "tests/tamber_banner/BannerFixture.h"

namespace {

using namespace BannerTesting;
namespace Framework = Kovrin::Quillon::Tamber;

struct Strip {
    std::vector<float> heard;
    void OnStrip(float safe, float) { heard.push_back(safe); }
};

TEST_F(BannerTest, TheFrameworksLogLinesAreTheSdksUnderItsLevelFilter) {
    Sdk::Log::SetLogRate(Sdk::LogLevel::Warning);
    Framework::Log::Info("CTX", "not at this level");
    Framework::Log::Warning("CTX", 7);
    EXPECT_FALSE(log.Contains("not at this level"));
    EXPECT_TRUE(log.Contains("TAMBER/CTX: 7\n"));
    Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
    Framework::Log::Info("CTX", "now it is");
    EXPECT_TRUE(log.Contains("TAMBER/CTX: now it is\n"));
}

TEST_F(BannerTest, TheFrameworksBottomAreaIsTheSdksFromTheFirstBannerController) {
    EXPECT_EQ(Framework::BottomArea::RelativeSafeHeight(), 0.0f);
    Strip strip;
    Framework::BottomArea::AddPersistentListener(ENGINE_CALLBACK(&strip, Strip, OnStrip));
    Make();
    EXPECT_THAT(strip.heard, ::testing::ElementsAre(185.625f / 2340));
    EXPECT_FLOAT_EQ(Framework::BottomArea::RelativeSafeHeight(), 185.625f / 2340);
    Framework::BottomArea::RemovePersistentListener(ENGINE_CALLBACK(&strip, Strip, OnStrip));
    banner->Deactivate();
    EXPECT_EQ(strip.heard.size(), 1u) << "removed through the framework";
}

}  // namespace
