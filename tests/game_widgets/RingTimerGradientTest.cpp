// The radial progress bar's clamps and material contract, the minutes-and-seconds text and the vertical gradient.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/RadialProgressBar.h"
#include "_Game/CommonComponents/RadialRingMesh.h"
#include "_Game/CommonComponents/TimerText.h"
#include "_Game/CommonComponents/UIGradient.h"
#include "tests/game_widgets/WidgetsFixture.h"

namespace WidgetsTest {
namespace {

using Lexaline::BetterComponents::MyText;
using Lexaline::CommonComponents::RadialProgressBar;
using Lexaline::CommonComponents::RadialRingMesh;
using Lexaline::CommonComponents::TimerText;
using Lexaline::CommonComponents::UIGradient;

class RingTest : public WidgetsFixture {};

// Angles wrap into 0 up to but not including 360: -450 is -90 after one turn and 270 after
// another, and 360 becomes 0. Thickness is held to 0.01 to 0.49 and progress to 0 to 1.
TEST_F(RingTest, SettersClampAndWrap) {
    auto* bar = Place("Ring", {0, 0}, {100, 100})->GetGameObject()->AddComponent<RadialProgressBar>();
    // Pointers to a setter and its matching getter let one loop check three different properties
    // on the same bar.
    struct Case {
        const char* name;
        void (RadialProgressBar::*set)(float);
        float (RadialProgressBar::*get)() const;
        float value, stored;
    };
    const std::vector<Case> cases = {
        {"angle -90", &RadialProgressBar::SetStartAngle, &RadialProgressBar::StartAngle, -90, 270},
        {"angle 720", &RadialProgressBar::SetStartAngle, &RadialProgressBar::StartAngle, 720, 0},
        {"angle 360", &RadialProgressBar::SetStartAngle, &RadialProgressBar::StartAngle, 360, 0},
        {"angle 45.5", &RadialProgressBar::SetStartAngle, &RadialProgressBar::StartAngle, 45.5f, 45.5f},
        {"angle -450", &RadialProgressBar::SetStartAngle, &RadialProgressBar::StartAngle, -450, 270},
        {"thickness 0.6", &RadialProgressBar::SetThickness, &RadialProgressBar::Thickness, 0.6f, 0.49f},
        {"thickness 0", &RadialProgressBar::SetThickness, &RadialProgressBar::Thickness, 0, 0.01f},
        {"progress 2", &RadialProgressBar::SetProgress, &RadialProgressBar::Progress, 2, 1},
        {"progress -1", &RadialProgressBar::SetProgress, &RadialProgressBar::Progress, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (bar->*c.set)(c.value);
        EXPECT_FLOAT_EQ((bar->*c.get)(), c.stored);
    }
    EXPECT_EQ(bar->RuntimeMaterial(), nullptr) << "no image: values only";
}

TEST_F(RingTest, OwnMaterialCarriesEveryPropertyAndLeavesTheTemplate) {
    Engine::RectTransform* rect = Place("Ring", {0, 0}, {100, 100});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    auto ringTemplate = std::make_shared<Engine::Material>(Engine::Shader::Find(RadialRingMesh::ShaderName));
    // The first argument is null, yet the image on the same object ends up with the bar's
    // material, so the bar finds that image by itself.
    auto* bar = rect->GetGameObject()->AddComponent<RadialProgressBar>(nullptr, ringTemplate);

    bar->SetProgress(0.25f);
    // The pointer is kept for the whole test: the later checks read through it, so they prove that
    // the setters write into this same material and do not replace it.
    const Engine::MaterialPtr material = bar->RuntimeMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, ringTemplate);
    EXPECT_EQ(image->GetMaterial(), material);
    EXPECT_EQ(material->GetShader()->Name(), RadialRingMesh::ShaderName);
    EXPECT_FALSE(ringTemplate->HasProperty("_Progress")) << "the shared template never changes";
    EXPECT_NE(rect->GetGameObject()->GetComponent<RadialRingMesh>(), nullptr);

    // Progress is the one value set so far; the others are the bar's defaults, and they must all
    // be in the material from the start. Flags are stored as floats, 1 for true and 0 for false.
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Thickness"), 0.1f);
    EXPECT_FLOAT_EQ(material->GetFloat("_StartAngle"), 0);
    EXPECT_FLOAT_EQ(material->GetFloat("_Clockwise"), 1);
    EXPECT_EQ(material->GetColor("_FillColor"), (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(material->GetColor("_BackgroundColor"), (Engine::Color{1, 1, 1, 0.2f}));
    EXPECT_FLOAT_EQ(material->GetFloat("_UseBackground"), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_CapRoundness"), 1);

    // Each setter reaches the material at once, with no frame stepped in between. The angle
    // arrives already wrapped, -90 as 270.
    bar->SetClockwise(false);
    bar->SetBackgroundEnabled(false);
    bar->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    bar->SetStartAngle(-90);
    EXPECT_FLOAT_EQ(material->GetFloat("_Clockwise"), 0);
    EXPECT_FLOAT_EQ(material->GetFloat("_UseBackground"), 0);
    EXPECT_EQ(material->GetColor("_FillColor"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetColor("_BackgroundColor"), (Engine::Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(material->GetFloat("_StartAngle"), 270);
    EXPECT_EQ(bar->RuntimeMaterial(), material) << "made once";

    Engine::Object::Destroy(bar);
    // A frame is stepped so that the bar's removal has taken effect before the image is looked at.
    Frames(1);
    EXPECT_FALSE(image->HasOwnMaterial()) << "the bar's material goes with it";
}

// With no template given, the bar copies the material it finds on its image. The copy keeps the
// name, and the values go into the copy, so a material shared with other images is not altered.
TEST_F(RingTest, WithoutATemplateTheImagesMaterialIsCopied) {
    Engine::RectTransform* rect = Place("Ring", {0, 0}, {100, 100});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    auto own = std::make_shared<Engine::Material>(Engine::Shader::Find(RadialRingMesh::ShaderName));
    own->SetName("ring");
    image->SetMaterial(own);
    auto* bar = rect->GetGameObject()->AddComponent<RadialProgressBar>();
    // No value is set in this test, so the material is asked for through RefreshVisual before it
    // is read.
    bar->RefreshVisual();
    ASSERT_NE(bar->RuntimeMaterial(), nullptr);
    EXPECT_NE(bar->RuntimeMaterial(), own);
    EXPECT_EQ(bar->RuntimeMaterial()->Name(), "ring");
    EXPECT_FALSE(own->HasProperty("_Progress"));
}

// Minutes do not roll over into hours: 3725 s is 62 * 60 + 5 and shows as 62:05. Both parts are
// padded to two digits, but the minutes may grow longer, as 6000 s gives 100:00.
TEST_F(RingTest, TimerTextShowsMinutesAndSeconds) {
    Engine::RectTransform* rect = Place("Timer", {0, 0}, {100, 40});
    // The inner AddComponent is an argument, so the engine text exists before the label that wraps
    // it is made.
    auto* label = rect->GetGameObject()->AddComponent<MyText>(rect->GetGameObject()->AddComponent<Engine::Text>());
    auto* timer = rect->GetGameObject()->AddComponent<TimerText>(label);
    const std::vector<std::pair<int, std::string>> cases = {{59, "00:59"}, {60, "01:00"}, {0, "00:00"},
                                                            {3725, "62:05"}, {6000, "100:00"}};
    for (const auto& [seconds, shown] : cases) {
        timer->SetTime(seconds);
        EXPECT_EQ(label->Text(), shown) << seconds;
    }
    timer->SetColor({1, 0, 0, 1});
    EXPECT_EQ(label->Color(), (Engine::Color{1, 0, 0, 1}));
    // Disabling the timer must reach through the label to the engine text, which is the part that
    // draws.
    timer->Disable();
    EXPECT_FALSE(label->Label()->Enabled());
}

class GradientTest : public WidgetsFixture {
protected:
    // Pure red above pure blue makes red and blue add up to 255 at every height, so the red
    // channel alone tells the blend.
    GradientTest() {
        Engine::RectTransform* rect = Place("Panel", {0, 0}, {100, 100});
        image = rect->GetGameObject()->AddComponent<Engine::Image>();
        gradient = rect->GetGameObject()->AddComponent<UIGradient>();
        gradient->SetTopColor({1, 0, 0, 1});
        gradient->SetBottomColor({0, 0, 1, 1});
    }

    // A column of vertices at heights 0, 25, 50, 75 and 100 with the given own colour, through the gradient.
    std::vector<Engine::Color32> Column(Engine::Color32 own = {255, 255, 255, 255}) {
        Engine::VertexHelper vh;
        for (float y : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f}) {
            Engine::UIVertex v;
            v.position = {0, y};
            v.color = own;
            vh.AddVert(v);
        }
        // The mesh goes straight to the gradient without the image, so the tests choose the vertex
        // heights. The gradient takes its range from the vertices themselves, here 0 to 100.
        gradient->ModifyMesh(vh);
        std::vector<Engine::Color32> out;
        for (const auto& v : vh.Vertices()) out.push_back(v.color);
        return out;
    }

    Engine::Image* image = nullptr;
    UIGradient* gradient = nullptr;
};

// Red share of each vertex, bottom to top (blue is the rest).
std::vector<int> Reds(const std::vector<Engine::Color32>& colours) {
    std::vector<int> reds;
    for (const auto& c : colours) reds.push_back(c.r);
    return reds;
}

// With d the distance from the top as a share of the height, t = (d - start) / (1 - start), held
// at 0 or above, and red is 1 - t to the power of the acceleration. For start 0.5 at height 25, d
// is 0.75 and t is 0.5, so red is 128. For acceleration 2 at height 25, red is 1 - 0.75 * 0.75 =
// 0.4375, or 112. With start 1 the divisor would be zero; the result must be the top colour
// everywhere, even at the bottom vertex.
TEST_F(GradientTest, BlendFollowsStartAndAcceleration) {
    struct Case {
        float start, acceleration;
        std::vector<int> reds;  // bottom to top
    };
    const std::vector<Case> cases = {
        {0, 1, {0, 64, 128, 191, 255}},
        {0.5f, 1, {0, 128, 255, 255, 255}},   // the upper half keeps the top colour
        {0, 2, {0, 112, 191, 239, 255}},      // t squared: the top colour lasts longer
        {1, 1, {255, 255, 255, 255, 255}},    // all top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " acceleration " << c.acceleration);
        // Both values are set for every row because the rows share one gradient and would
        // otherwise inherit from the row before.
        gradient->SetGradientStart(c.start);
        gradient->SetGradientAcceleration(c.acceleration);
        EXPECT_EQ(Reds(Column()), c.reds);
    }
    gradient->SetGradientStart(0);
    gradient->SetGradientAcceleration(1);
    // The first vertex is the bottom one, so its blue is checked, and the last is the top one, so
    // its red is. Full strength times 128 leaves 128; replacing the colour would give 255.
    const auto half = Column({128, 128, 128, 255});
    EXPECT_EQ(half.front().b, 128) << "times the vertex's own colour";
    EXPECT_EQ(half.back().r, 128);
}

// The start is held to 0 to 1 and the acceleration to 0.1 to 5, so the exponent is never zero or
// negative.
TEST_F(GradientTest, SettersClampAndRebuildTheMesh) {
    gradient->SetGradientStart(2);
    EXPECT_FLOAT_EQ(gradient->GradientStart(), 1);
    gradient->SetGradientStart(-1);
    EXPECT_FLOAT_EQ(gradient->GradientStart(), 0);
    gradient->SetGradientAcceleration(0);
    EXPECT_FLOAT_EQ(gradient->GradientAcceleration(), 0.1f);
    gradient->SetGradientAcceleration(9);
    EXPECT_FLOAT_EQ(gradient->GradientAcceleration(), 5);
    // The start is already 0 from the clamp above, so this brings back the plain linear blend for
    // the mesh checks.
    gradient->SetGradientAcceleration(1);

    const auto& batches = image->Batches(1);
    ASSERT_EQ(batches.size(), 1u);
    // The image's vertices lie on its lower and upper edges, so each one has a pure end colour and
    // none is blended.
    for (const auto& v : batches.front().vertices) {
        EXPECT_EQ(v.color.r, v.position.y > 0 ? 255 : 0) << "top red, bottom blue";
    }
    // The count is taken after the mesh was built above, so the one extra build comes from the
    // colour change.
    const auto builds = image->MeshBuilds();
    gradient->SetTopColor({0, 1, 0, 1});
    image->Batches(1);
    EXPECT_EQ(image->MeshBuilds(), builds + 1);

    // Both vertices share one position, so the height is zero and no share of it can be worked
    // out; the gradient must leave their colours as they are instead of dividing by zero.
    Engine::VertexHelper flat;
    Engine::UIVertex v;
    v.color = {10, 20, 30, 255};
    flat.AddVert(v);
    flat.AddVert(v);
    gradient->ModifyMesh(flat);
    EXPECT_EQ(flat.Vertices().front().color, v.color) << "no height: left alone";
}

}  // namespace
}  // namespace WidgetsTest
