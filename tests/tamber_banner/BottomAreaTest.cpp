// The bottom area: strip geometry from the screen, the banner size and the safe inset, the visibility listeners, the
// penalty looks, the close button and the blocker choice.

#include <gmock/gmock.h>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/BottomArea/BottomAreaBlocker.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Penalty/PenaltySkin.h"
#include "Tamber/Tools/NativeData.h"
#include "tests/tamber_banner/BannerFixture.h"

namespace {

using namespace BannerTesting;
using ::testing::ElementsAre;
using ::testing::Pair;

// The strip's height in screen pixels, from its corners.
float PixelHeight(const Engine::RectTransform* rect) {
    // Corner 1 lies straight above corner 0, so the difference of their y values is the height.
    // For the phone with an inset it is 185.625 + 102 = 287.625.
    const auto corners = rect->GetWorldCorners();
    return corners[1].y - corners[0].y;
}

// Keeps the two kinds of listener apart and stores one (safe, banner) pair for each call, so a
// test can check the values as well as the number of notices.
struct Heard {
    std::vector<std::pair<float, float>> scene, persistent;
    void OnScene(float safe, float banner) { scene.emplace_back(safe, banner); }
    void OnPersistent(float safe, float banner) { persistent.emplace_back(safe, banner); }
};

// The device data of a tablet.
struct TabletData : Kovrin::Tamber::Tools::Internal::NativeDataPlaceholder {
    bool GetIsTablet() override { return true; }
};

struct Closer {
    int presses = 0;
    void OnClose() { ++presses; }
    void OnOther() {}
};

TEST_F(BannerTest, TheStripReservesTheBannersHeightAtFullWidthPlusTheInset) {
    struct Case {
        const char* device;
        int width, height;
        bool tablet;
        float inset;
        float bannerPixels;  // W × h ÷ w
    };
    // The phone rows use a height of 185.625 / 1080 = 0.171875 of the width; the tablet row gives
    // 1536 × 90 / 728, about 189.9 pixels. The last row repeats the phone with an inset of 102, so
    // the strip must grow while the banner's share stays the same.
    const Case cases[] = {
        {"phone", 1080, 2340, false, 0, 185.625f},
        {"tablet", 1536, 2048, true, 0, 1536.0f * 90 / 728},
        {"phone with a home indicator", 1080, 2340, false, 102, 185.625f},
    };
    using DeviceData = Kovrin::Tamber::Tools::NativeData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        driver.SetScreen(c.width, c.height);
        // Installed before Make builds the controller. The instance is static, so it is reset at
        // the end of each row; otherwise the phone in the last row would still report itself as a
        // tablet.
        if (c.tablet) DeviceData::SetInstanceForTesting(std::make_shared<TabletData>());
        // The rectangle starts at y = inset and loses the same amount of height (102 and 2238 in
        // the last row), which places the inset at the bottom edge.
        Engine::Screen::SetSafeArea({0, c.inset, static_cast<float>(c.width), c.height - c.inset});
        RecordingBanner& b = Make();
        b.Show();
        b.Fill();
        // Both fractions are taken of the full screen height and leave the inset out: 185.625 /
        // 2340, about 0.0793, for both phone rows.
        EXPECT_FLOAT_EQ(Ad::BottomArea::RelativeSafeHeight(), c.bannerPixels / static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(Ad::BottomArea::RelativeBannerHeight(), c.bannerPixels / static_cast<float>(c.height));
        const auto* strip = banner->GetBottomArea().GetSafeArea()->Rect();
        EXPECT_NEAR(PixelHeight(strip), c.bannerPixels + c.inset, 1e-3) << "the strip also covers the inset";
        Forget();
        DeviceData::ResetForTesting();
    }
}

TEST_F(BannerTest, ListenersHearActivationHidingAndTheFlatTrigger) {
    EXPECT_EQ(Ad::BottomArea::RelativeSafeHeight(), 0.0f) << "no bottom area yet";
    Heard heard;
    // Both listeners are added before Make, because the first notice already comes while the
    // controller is being initialised.
    Ad::BottomArea::AddListener(ENGINE_CALLBACK(&heard, Heard, OnScene));
    Ad::BottomArea::AddPersistentListener(ENGINE_CALLBACK(&heard, Heard, OnPersistent));
    const float safe = 185.625f / 2340;
    AdI::BannerPlaceholder::ManualHide = false;  // the game asked for the banner before it existed
    RecordingBanner& b = Make();
    EXPECT_THAT(heard.scene, ElementsAre(Pair(safe, 0.0f))) << "the frame is sized after the first notice";
    EXPECT_THAT(heard.persistent, ElementsAre(Pair(safe, 0.0f)));
    EXPECT_FLOAT_EQ(Ad::BottomArea::RelativeBannerHeight(), safe);

    // Hiding reports zero for both heights. With the notice from Make this is the second entry in
    // each list, and the repeated call below must not add a third.
    b.Deactivate();
    EXPECT_THAT(heard.scene.back(), Pair(0.0f, 0.0f));
    EXPECT_THAT(heard.persistent.back(), Pair(0.0f, 0.0f));
    b.Deactivate();
    EXPECT_EQ(heard.scene.size(), 2u) << "an inactive strip is not hidden again";

    Ad::BottomArea::TriggerVisibilityChanged();
    EXPECT_EQ(heard.scene.size(), 3u);
    EXPECT_EQ(heard.persistent.size(), 2u) << "the trigger calls the per-scene listeners only";
    EXPECT_TRUE(log.Contains("TriggerVisibilityChanged"));

    // The persistent listener survives the scene change and hears the new activation. This time
    // the banner height is already there, since the frame was sized during the first activation.
    ChangeScene();
    b.Activate();
    EXPECT_EQ(heard.scene.size(), 3u) << "per-scene listeners are dropped at a scene unload";
    EXPECT_THAT(heard.persistent.back(), Pair(safe, safe)) << "the frame keeps its last fraction";
    // The persistent list outlives this test's local variable, so the callback into it has to be
    // taken out before the function returns.
    Ad::BottomArea::RemovePersistentListener(ENGINE_CALLBACK(&heard, Heard, OnPersistent));
}

TEST_F(BannerTest, TheSafeStripShowsThePenaltyLookTheRecordAllows) {
    using Tools = Kovrin::Tamber::Tools::Penalty;
    struct Case {
        bool soft, hard;
        Tools level;
        const char* look;
    };
    // Black takes the hard look when the record allows it and otherwise the soft one. Yellow knows
    // the soft look only, so allowing just the hard one shows nothing. Green shows nothing even
    // with both allowed.
    const Case cases[] = {
        {true, false, Tools::Black, "soft"}, {true, true, Tools::Black, "hard"}, {true, true, Tools::Yellow, "soft"},
        {false, true, Tools::Yellow, "none"}, {true, true, Tools::Green, "none"}, {false, false, Tools::Red, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Kovrin::Tamber::Tools::ToString(c.level)) + (c.soft ? " soft" : "") +
                     (c.hard ? " hard" : ""));
        Ad::BannerConfig::Record().bannerBackground.softPenalty = c.soft;
        Ad::BannerConfig::Record().bannerBackground.hardPenalty = c.hard;
        Make();
        // The level is forced after Make, so the skin that already exists has to take on the look.
        Kovrin::Tamber::Tools::PenaltyManager::ForcePenaltyStatus(c.level);
        auto* skin = dynamic_cast<Kovrin::Tamber::Tools::Internal::PenaltySkin*>(
            banner->GetBottomArea().GetSafeArea()->Skin());
        ASSERT_NE(skin, nullptr);
        Engine::GameObject* object = skin->GetGameObject();
        // The parent is asked first because ActiveSelf tells an object's own flag only: a child
        // may still be flagged active below an inactive parent. Child 0 carries the soft look and
        // child 1 the hard one.
        const std::string look = !object->ActiveSelf()                  ? "none"
                                 : object->GetChild(0)->ActiveSelf()   ? "soft"
                                 : object->GetChild(1)->ActiveSelf()   ? "hard"
                                                                       : "none";
        EXPECT_EQ(look, c.look);
        // The forced level is static state, so it goes back to None before the next row builds its
        // controller.
        Kovrin::Tamber::Tools::PenaltyManager::ForcePenaltyStatus(Tools::None);
        Forget();
    }
}

TEST_F(BannerTest, TheCloseButtonIsVisibleExactlyWhileSomebodyListens) {
    Closer closer;
    Ad::BottomArea::AddCloseButtonListener(ENGINE_CALLBACK(&closer, Closer, OnClose));  // no bottom area: nothing
    Make();
    AdI::BannerArea* frame = banner->GetBottomArea().GetBannerArea();
    EXPECT_FALSE(frame->CloseButtonObject()->ActiveSelf());
    Ad::BottomArea::AddCloseButtonListener(ENGINE_CALLBACK(&closer, Closer, OnClose));
    Ad::BottomArea::AddCloseButtonListener(ENGINE_CALLBACK(&closer, Closer, OnOther));
    Ad::BottomArea::RemoveCloseButtonListener(ENGINE_CALLBACK(&closer, Closer, OnOther));
    EXPECT_TRUE(frame->CloseButtonObject()->ActiveSelf()) << "one listener is left";
    // One click must reach OnClose once. Had the early registration been kept as well, the count
    // would be 2.
    frame->OnCloseButtonClicked();
    EXPECT_EQ(closer.presses, 1) << "the listener added before the bottom area existed was not kept";
    Ad::BottomArea::RemoveCloseButtonListener(ENGINE_CALLBACK(&closer, Closer, OnClose));
    EXPECT_FALSE(frame->CloseButtonObject()->ActiveSelf());
}

TEST_F(BannerTest, TheBannerFrameTakesTheRecordsColourAndTransparentBlackWhenItDoesNotParse) {
    // The text is read as red, green, blue, alpha: the final 80 is 128 of 255, about half opaque.
    // Text that does not parse gives the same result as an explicit #00000000, an invisible
    // background.
    const std::pair<const char*, Engine::Color> cases[] = {
        {"#FF000080", {1, 0, 0, 128.0f / 255}}, {"#00000000", {0, 0, 0, 0}}, {"red-ish", {0, 0, 0, 0}}};
    for (const auto& [text, color] : cases) {
        SCOPED_TRACE(text);
        Ad::BannerConfig::Record().bannerBackground.color = text;
        Make();
        EXPECT_EQ(banner->GetBottomArea().GetBannerArea()->Background()->GetColor(), color);
        Forget();
    }
}

// A platform blocker that records its calls, found through the platform locator in place of the placeholder.
struct RecordingBlocker : Sdk::Internal::BottomAreaBlockerPlaceholder {
    // Static because the locator makes the instance and the test holds no handle to it. The rows
    // therefore share the list, and each one has to clear it.
    static inline std::vector<std::string> Calls;
    // The cast drops the fraction, so 120.7 is recorded as "create 120" and 185.625 as "create
    // 185".
    void Create(float height) override { Calls.push_back("create " + std::to_string(static_cast<int>(height))); }
    void Destroy() override { Calls.push_back("destroy"); }
};
const Engine::TypeRegistrar<RecordingBlocker, Sdk::Internal::BaseBottomAreaBlocker> recordingBlockerType{
    "BannerTesting.RecordingBlocker", "Tests"};

TEST_F(BannerTest, TheBlockerIsTakenOnlyWhenItHasAHeightOrFollowsTheBanner) {
    struct Case {
        Ad::BlockedAreaType type;
        float height;
        bool blocker;
        const char* created;
    };
    // Heights on the 2340 pixel screen: the ratio 0.05 gives 117, and the banner-relative ratio 1
    // gives the banner's own 185.625. Type None takes no blocker even with a height of 100.
    const Case cases[] = {
        {Ad::BlockedAreaType::None, 100, false, ""},
        {Ad::BlockedAreaType::PixelBased, 120.7f, true, "create 120"},
        {Ad::BlockedAreaType::RatioBased, 0, false, ""},
        {Ad::BlockedAreaType::RatioBased, 0.05f, true, "create 117"},
        {Ad::BlockedAreaType::SafeAreaBased, 0, false, ""},
        {Ad::BlockedAreaType::BannerRelativeRatio, 1, true, "create 185"},
    };
    auto& services = Sdk::Internal::ReflectionHelper::AssemblyLocator().serviceTypes;
    const auto* blockerType = &Engine::TypeOf<Sdk::Internal::BaseBottomAreaBlocker>();
    // The platform's entry is remembered and put back after the loop, or later tests would get the
    // recording blocker. Checks inside the loop have to be EXPECT, since a failing ASSERT would
    // return before the entry is restored.
    const auto* platform = services.at(blockerType);
    services[blockerType] = &Engine::TypeOf<RecordingBlocker>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Ad::BannerConfig::Record().bannerBlocker = {c.height, c.type};
        RecordingBanner& b = Make();
        EXPECT_EQ(banner->GetBottomArea().GetBlockedArea().HasBlocker(), c.blocker);
        // If the record were read again, this ratio would show up as "create 1170" (0.5 × 2340) or
        // give a blocker to rows that expect none.
        Ad::BannerConfig::Record().bannerBlocker = {0.5f, Ad::BlockedAreaType::RatioBased};  // read once only
        b.Show();  // the layout step with the banner part present switches the blocker on
        b.Fill();
        if (c.blocker) {
            EXPECT_THAT(RecordingBlocker::Calls, ElementsAre("destroy", c.created, c.created))
                << "hidden at activation, then created at every layout step with the banner part";
        } else {
            EXPECT_TRUE(RecordingBlocker::Calls.empty());
        }
        // The controller goes first and the list is cleared afterwards, so calls recorded while it
        // is torn down do not leak into the next row.
        Forget();
        RecordingBlocker::Calls.clear();
    }
    services[blockerType] = platform;
}

}  // namespace
