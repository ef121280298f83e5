// The icon table: every icon a view can name has its glyph in the icon font and draws ink, the table is in the order
// of the enumeration with one name per glyph, and an icon on a text shows through the icon font.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Engine;

// The coverage of the glyph drawn at 48 pixels: how many pixels have any ink.
int InkedPixels(Icon icon) {
    const Texture2DPtr run = TextEngine::RenderRun(*Icons::IconFont(), FontStyle::Normal, 48, Icons::Glyph(icon));
    if (!run) return 0;
    int inked = 0;
    for (const Color32& pixel : run->GetPixels32()) inked += pixel.a > 32 ? 1 : 0;
    return inked;
}

TEST(IconsTest, EveryIconHasItsGlyphInTheIconFontAndDrawsInk) {
    ASSERT_TRUE(Icons::Verify().empty()) << "the icon font at " << Icons::IconFont()->File(FontStyle::Normal)
                                         << " lacks " << Icons::Verify().front();
    std::set<std::string> names;
    std::set<char32_t> glyphs;
    int index = 0;
    for (const IconGlyph& glyph : Icons::All()) {
        SCOPED_TRACE(glyph.name);
        EXPECT_EQ(static_cast<int>(glyph.icon), index++);
        EXPECT_EQ(&Icons::Of(glyph.icon), &glyph);
        EXPECT_TRUE(names.insert(glyph.name).second) << "named twice";
        EXPECT_TRUE(glyphs.insert(glyph.codePoint).second) << "the same glyph as another icon";
        EXPECT_TRUE(TextEngine::HasGlyph(*Icons::IconFont(), FontStyle::Normal, glyph.codePoint));
        // A drawn glyph, not a blank: even a thin chevron inks a twentieth of its square.
        EXPECT_GT(InkedPixels(glyph.icon), 48 * 48 / 24);
    }
}

TEST(IconsTest, AGlyphIsItsCodePointInUtf8) {
    const std::string settings = Icons::Glyph(Icon::Settings);  // U+E8B8
    EXPECT_EQ(settings, "\xEE\xA2\xB8");
    const std::string reset = Icons::Glyph(Icon::Reset);  // U+F053
    EXPECT_EQ(reset, "\xEF\x81\x93");
}

struct IconTextTest : ::testing::Test {
    Testing::TestDriver driver;
    void SetUp() override { driver.Boot(); }
};

TEST_F(IconTextTest, AnIconTextUsesTheIconFontAndTakesNoPointer) {
    GameObject* object = GameObject::Create("Icon");
    Text* icon = Icons::Add(object, Icon::Hint, 30, Color{1, 0.5f, 0, 1});
    EXPECT_EQ(icon->GetFont(), Icons::IconFont());
    EXPECT_EQ(icon->GetText(), Icons::Glyph(Icon::Hint));
    EXPECT_EQ(icon->FontSize(), 30);
    EXPECT_FALSE(icon->RaycastTarget());

    // A label made for words becomes an icon: the icon font, its normal face, the glyph.
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    label->SetFontStyle(FontStyle::Bold);
    label->SetText("X");
    Icons::Apply(label, Icon::Close);
    EXPECT_EQ(label->GetFont(), Icons::IconFont());
    EXPECT_EQ(label->GetFontStyle(), FontStyle::Normal);
    EXPECT_EQ(label->GetText(), Icons::Glyph(Icon::Close));
    Object::DestroyImmediate(object);
    Object::DestroyImmediate(label->GetGameObject());
}

}  // namespace
