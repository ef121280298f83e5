// The carousel page indicator: segment counts, the sliding window, the split highlight and a slide cut short.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/MetaWidgets/PageIndicator.h"
#include "tests/game_metawidgets/MetaWidgetsFixture.h"

namespace MetaWidgetsTest {
namespace {

using Lexaline::Meta::Popup::PageIndicator;

// Tests the page indicator on a real canvas, stepping frames so that slides and colour tweens play
// out. The constructor builds an indicator with its container, and each test begins with Setup,
// which creates the segments. The helpers turn positions into what a player would see: the visible
// part of a highlight, the page a segment stands for and the container's offset. A slide moves the
// container, and the window start changes only when the slide ends, so tests check both.
class PageIndicatorTest : public MetaWidgetsFixture {
protected:
    // 5 x 20 + 4 x 6 = 124, the container's width. With eight pages the segments keep this size,
    // because the two spare ones lie outside the visible five.
    PageIndicatorTest() {
        // Five segments of 20 with gaps of 6: a step of 26.
        Engine::RectTransform* own = Place("Indicator", {50, 100}, {124, 10});
        container = Place("Container", {0, 0}, {124, 10}, own);
        indicator = own->GetGameObject()->AddComponent<PageIndicator>();
        indicator->SetContainer(container);
    }

    // The width of highlight i seen through its segment's mask (0 for an inactive segment).
    float VisibleHighlight(std::size_t i) const {
        if (!indicator->Segments()[i]->GetGameObject()->ActiveSelf()) return 0;
        const float w = indicator->SegmentWidth();
        const float x = Engine::RectTransform::Of(indicator->Highlights()[i]->GetGameObject())->AnchoredPosition().x;
        // The overlap of the highlight, from x to x + w, with its segment, from 0 to w. For w =
        // 20, x = 13 and x = -13 both leave 7, and x = 20 leaves 0.
        return std::max(0.0f, std::min(w, x + w) - std::max(0.0f, x));
    }
    // Segment i's page.
    int PageOf(std::size_t i) const {
        // The spare segment on the left comes before the window. With window start 0 and one
        // spare, segment 0 is page -1 and segment 1 is page 0.
        return indicator->WindowStart() - indicator->LeftBufferCount() + static_cast<int>(i);
    }
    float ContainerX() const { return container->AnchoredPosition().x; }

    Engine::RectTransform* container = nullptr;
    PageIndicator* indicator = nullptr;
};

TEST_F(PageIndicatorTest, SegmentCountsAndWindowStarts) {
    struct Case {
        int pages, segments, spare;
        std::vector<std::pair<int, int>> pageToStart;
    };
    // The window tries to put the page in the middle of five, held between 0 and pages - 5. For
    // eight pages, page 4 gives 2, page 6 would give 4 but stops at 3, and page 1 would give -1
    // but stops at 0. Seven segments are the five visible and one spare on each side.
    const std::vector<Case> cases = {
        {3, 3, 0, {{0, 0}, {2, 0}}},
        {5, 5, 0, {{4, 0}}},
        {8, 7, 1, {{6, 3}, {0, 0}, {4, 2}, {7, 3}, {1, 0}}},
        {0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        indicator->Setup(c.pages);
        EXPECT_EQ(indicator->BufferCount(), c.segments) << c.pages;
        EXPECT_EQ(static_cast<int>(indicator->Segments().size()), c.segments) << c.pages;
        EXPECT_EQ(indicator->LeftBufferCount(), c.spare) << c.pages;
        for (const auto& [page, start] : c.pageToStart)
            EXPECT_EQ(indicator->CalculateWindowStart(page), start) << c.pages << " pages, page " << page;
    }
    indicator->Setup(3);
    EXPECT_FLOAT_EQ(indicator->SegmentWidth(), (124.0f - 2 * 6) / 3);
    indicator->SetCurrentPage(0);
    // The second call is the one that could slide, as the first only sets the window.
    indicator->SetCurrentPage(2);
    EXPECT_FALSE(indicator->IsAnimating());  // three pages never move the window
    EXPECT_EQ(indicator->WindowStart(), 0);
}

TEST_F(PageIndicatorTest, SlidesTheWindowToKeepThePageInViewAndLaysOutAtTheEnd) {
    indicator->Setup(8);
    ASSERT_FLOAT_EQ(indicator->StepSize(), 26);
    indicator->SetCurrentPage(0);  // the first call sets the window at once
    EXPECT_EQ(indicator->WindowStart(), 0);
    // At rest the container sits one step to the left, which hides the left spare segment outside
    // the mask.
    EXPECT_FLOAT_EQ(ContainerX(), -26);
    EXPECT_FALSE(indicator->Segments()[0]->GetGameObject()->ActiveSelf());  // spare left: page -1

    indicator->SetCurrentPage(6);
    EXPECT_TRUE(indicator->IsAnimating());
    // The old start holds while the slide runs, so segments keep their pages until the end.
    EXPECT_EQ(indicator->WindowStart(), 0);
    Frames(4);
    EXPECT_LT(ContainerX(), -26);
    // Page 6 needs window 3, three steps away, so the slide runs from -26 towards -104.
    EXPECT_GT(ContainerX(), -26 - 3 * 26);
    Seconds(0.5);
    EXPECT_FALSE(indicator->IsAnimating());
    EXPECT_EQ(indicator->WindowStart(), 3);
    // The container returns to -26 while the segments take new pages, so the view does not jump.
    EXPECT_FLOAT_EQ(ContainerX(), -26);  // laid out again
    // At window 3 the seven segments stand for pages 2 to 8, and page 8 does not exist, so the
    // last one is inactive.
    for (std::size_t i = 0; i < indicator->Segments().size(); ++i)
        EXPECT_EQ(indicator->Segments()[i]->GetGameObject()->ActiveSelf(), PageOf(i) >= 0 && PageOf(i) < 8) << i;

    indicator->SetCurrentPage(8);  // outside the pages: ignored
    indicator->SetCurrentPage(-1);
    EXPECT_FALSE(indicator->IsAnimating());
}

TEST_F(PageIndicatorTest, HighlightBetweenTwoPagesIsSplitEquallyAcrossTheirSegments) {
    indicator->Setup(8);
    indicator->SetCurrentPage(0);
    indicator->SetProgress(2.5f);
    float total = 0;
    for (std::size_t i = 0; i < indicator->Highlights().size(); ++i) {
        const float part = VisibleHighlight(i);
        total += part;
        // Half a step is 13, so each of the two segments shows 20 - 13 = 7.
        if (PageOf(i) == 2 || PageOf(i) == 3)
            EXPECT_FLOAT_EQ(part, 20 - 13) << "page " << PageOf(i);
        else
            EXPECT_EQ(part, 0) << "page " << PageOf(i);
    }
    // The remaining 6 of the highlight's 20 fall in the gap between the segments.
    EXPECT_FLOAT_EQ(total, 14);

    indicator->SetProgress(3);  // on a page: that segment only, whole
    for (std::size_t i = 0; i < indicator->Highlights().size(); ++i)
        EXPECT_FLOAT_EQ(VisibleHighlight(i), PageOf(i) == 3 ? 20 : 0) << i;
    // Progress past the end is held to the last page, index 7.
    indicator->SetProgress(99);
    EXPECT_FLOAT_EQ(indicator->CurrentProgress(), 7);
}

TEST_F(PageIndicatorTest, ASecondPageDuringASlideCompletesTheFirstWindowThenSlidesFromThere) {
    indicator->Setup(8);
    indicator->SetCurrentPage(0);
    indicator->SetCurrentPage(4);  // slide to window 2
    Frames(3);
    // Guards the test's premise: if the slide were over within three frames, the next call would
    // interrupt nothing.
    ASSERT_TRUE(indicator->IsAnimating());

    indicator->SetCurrentPage(7);  // first slide ends at window 2, a new one moves on to 3
    EXPECT_TRUE(indicator->IsAnimating());
    // The interrupted slide is brought to its end at once, so the next one starts from a whole
    // window and not from a point in between.
    EXPECT_EQ(indicator->WindowStart(), 2);
    EXPECT_FLOAT_EQ(ContainerX(), -26);
    Seconds(0.5);
    EXPECT_FALSE(indicator->IsAnimating());
    EXPECT_EQ(indicator->WindowStart(), 3);
}

TEST_F(PageIndicatorTest, ColoursAreSetAtOnceOrTweenedAndSetupStartsOver) {
    indicator->Setup(4);
    const Engine::Color grey{0.5f, 0.5f, 0.5f, 0.4f}, red{1, 0, 0, 1};
    indicator->SetColors(grey, red);
    EXPECT_EQ(indicator->Segments()[1]->GetColor(), grey);
    EXPECT_EQ(indicator->Highlights()[1]->GetColor(), red);

    const Engine::Color blue{0, 0, 1, 1};
    indicator->TransitionColors(grey, blue, 0.25f);
    // One frame is 1/64 s of a 0.25 s tween, too early for the final colour.
    Frames(1);
    EXPECT_NE(indicator->Highlights()[0]->GetColor(), blue);
    Seconds(0.5);
    EXPECT_EQ(indicator->Highlights()[0]->GetColor(), blue);

    indicator->Setup(8);  // old segments go, the colours stay
    // A frame passes before the children are counted, so that the old segments are really gone.
    // More than 7 would mean that some had stayed.
    Frames(1);
    EXPECT_EQ(container->GetGameObject()->ChildCount(), 7u);
    EXPECT_EQ(indicator->Highlights()[0]->GetColor(), blue);
}

TEST_F(PageIndicatorTest, DestroyedDuringASlideNothingRuns) {
    indicator->Setup(8);
    indicator->SetCurrentPage(0);
    indicator->SetCurrentPage(7);
    Frames(2);
    Engine::Object::Destroy(indicator->GetGameObject());
    // Runs past the time the slide would have ended, so a tween still holding the destroyed
    // indicator would show up in the log.
    Seconds(0.5);
    EXPECT_TRUE(logs.Texts(Engine::LogType::Error).empty());
    EXPECT_TRUE(logs.Texts(Engine::LogType::Exception).empty());
}

}  // namespace
}  // namespace MetaWidgetsTest
