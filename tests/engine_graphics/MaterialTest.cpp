// Materials as property bags and their shaders.

#include <gtest/gtest.h>

#include "Engine/Graphics/Material.h"

using namespace Engine;

namespace {

// Sets values on one material, copies it and changes the copy, then checks that the source still
// holds its own. The second test covers what a material returns for values it was never given, and
// how property names map to ids and shader names to shader objects.
TEST(Material, CopiesAreIndependentAndKeepNameShaderAndValues) {
    Material source(Shader::Find(Shader::RoundedRectName));
    source.SetName("Cell");
    source.SetFloat("_CornerRadius", 0.1425f);
    source.SetColor("_FillColor", {1, 0, 0, 1});
    Material copy(source);
    EXPECT_EQ(copy.Name(), "Cell");
    EXPECT_EQ(copy.GetShader()->Name(), Shader::RoundedRectName);
    EXPECT_FLOAT_EQ(copy.GetFloat("_CornerRadius"), 0.1425f);
    // Written by id here though set by name above: both must reach the same property, and the
    // write must stay in the copy.
    copy.SetFloat(Shader::PropertyToID("_CornerRadius"), 0);
    copy.SetColor("_FillColor", {0, 1, 0, 1});
    EXPECT_FLOAT_EQ(source.GetFloat("_CornerRadius"), 0.1425f);
    EXPECT_EQ(source.GetColor("_FillColor"), (Color{1, 0, 0, 1}));
}

TEST(Material, DefaultsComeFromTheShaderAndIdsAreStable) {
    EXPECT_EQ(Material::DefaultUI()->GetShader()->Name(), "UI/Default");
    EXPECT_EQ(Material().GetShader()->Name(), "UI/Default");
    EXPECT_EQ(Shader::PropertyToID("_FillColor"), Shader::PropertyToID("_FillColor"));
    EXPECT_NE(Shader::PropertyToID("_FillColor"), Shader::PropertyToID("_BorderColor"));
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Progress")), "_Progress");

    const Material rounded(Shader::Find(Shader::RoundedRectName));
    EXPECT_EQ(rounded.GetColor("_FillColor"), Color::White());
    EXPECT_EQ(rounded.GetColor("_BorderColor"), Color::Clear());
    EXPECT_FLOAT_EQ(rounded.GetFloat("_CornerRadius"), 0);
    EXPECT_FALSE(rounded.HasProperty("_CornerRadius")) << "a shader default is not a value of the material";
    // A property that neither the material nor its shader knows reads as zero or clear instead of
    // failing.
    EXPECT_FLOAT_EQ(Material().GetFloat("_Unknown"), 0);
    EXPECT_EQ(Material().GetColor("_Unknown"), Color::Clear());
    EXPECT_EQ(Shader::Find("UI/Default"), Shader::Find("UI/Default")) << "one shader object per name";
}

}  // namespace
