// A 500-node UI (100 rows of a rounded panel, a sliced frame, a radial fill, an icon and a rich-text label) drawn to
// the software surface once per iteration, at the window's size (450 x 800) and a phone's (1080 x 1920). Counters
// per frame: text runs rendered, text layouts made, meshes built and pixels shaded. An unchanged frame renders no
// text and builds no mesh; a frame where every image changes colour rebuilds meshes but still renders no text.
// The frames are drawn as the window draws them (Render::FrameDrawer: only what changed is redrawn); the
// WholeRedraw runs draw every frame whole (Render::DrawFrame), which is what the rasteriser alone costs.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Graphics/Font.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Render/Rasterizer.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/engine_graphics/SceneBuilding.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Engine;
using GraphicsTests::MakeImage;
using GraphicsTests::MakeRect;

struct Scene {
    std::vector<Image*> images;
    std::vector<Text*> texts;
    int nodes = 0;

    Scene() {
        GameObject* root = GraphicsTests::MakeCanvas("Canvas")->GetGameObject();
        root->AddComponent<CanvasScaler>();
        Canvas::ForceUpdateCanvases();
        auto rounded = std::make_shared<Material>(Shader::Find(Shader::RoundedRectName));
        rounded->SetFloat("_CornerRadius", 0.25f);
        rounded->SetFloat("_BorderWidth", 0.06f);
        rounded->SetColor("_FillColor", {0.3f, 0.5f, 0.9f, 1});
        rounded->SetColor("_BorderColor", {1, 0.8f, 0.2f, 1});
        std::vector<std::uint8_t> frame(32 * 32 * 4, 255);
        SpritePtr sliced = Sprite::Create(Texture2D::FromRgba(32, 32, frame), {0, 0, 32, 32}, {0.5f, 0.5f}, 100,
                                          {6, 6, 6, 6});
        // 100 rows in a 4 x 25 grid over the 375 x 812 reference canvas.
        for (int i = 0; i < 100; ++i) {
            const float x = 4 + static_cast<float>(i % 4) * 92, y = 4 + static_cast<float>(i / 4) * 32;
            GameObject* row = MakeRect("Row" + std::to_string(i), root, {x, y}, {90, 30})->GetGameObject();
            Image* panel = row->AddComponent<Image>();
            panel->SetMaterial(rounded);
            Image* border = MakeImage("Frame", row, {2, 2}, {26, 26}, Color::White());
            border->SetSprite(sliced);
            border->SetType(Image::Type::Sliced);
            Image* fill = MakeImage("Fill", row, {6, 6}, {18, 18}, Color::White());
            fill->SetType(Image::Type::Filled);
            fill->SetFillAmount(0.01f * static_cast<float>(i));
            Image* icon = MakeImage("Icon", row, {30, 8}, {14, 14}, {0.9f, 0.4f, 0.2f, 1});
            Text* label = MakeRect("Label", row, {46, 0}, {44, 30})->GetGameObject()->AddComponent<Text>();
            label->SetFontSize(11);
            label->SetAlignment(TextAnchor::MiddleLeft);
            label->SetText("<b>" + std::to_string(i + 1) + "</b> Слово");
            images.insert(images.end(), {panel, border, fill, icon});
            texts.push_back(label);
            nodes += 5;
        }
    }
};

struct Counts {
    std::uint64_t runs = 0, layouts = 0, meshes = 0, pixels = 0;
    static Counts Now(const Scene& scene) {
        Counts c;
        c.runs = TextEngine::GetStats().runsRendered;
        for (const Text* t : scene.texts) c.layouts += t->LayoutsMade();
        for (const Image* i : scene.images) c.meshes += i->MeshBuilds();
        for (const Text* t : scene.texts) c.meshes += t->MeshBuilds();
        c.pixels = Render::PixelsShaded();
        return c;
    }
};

enum class Change { None, Colours, OneText };

void DrawFrames(benchmark::State& state, Change change, bool whole = false) {
    Testing::TestDriver::Options options;
    options.screenWidth = static_cast<int>(state.range(0));
    options.screenHeight = static_cast<int>(state.range(1));
    Testing::TestDriver driver(options);
    driver.Boot();
    Scene scene;
    Render::Surface surface;
    Render::FrameDrawer drawer;
    drawer.Draw(surface);  // the first frame lays out and renders every text
    const Counts before = Counts::Now(scene);
    std::int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        if (change == Change::Colours) {
            const float t = static_cast<float>(frame % 60) / 60.0f;
            for (Image* image : scene.images) image->SetColor({1, 1 - t, t, 1});
        } else if (change == Change::OneText) {
            scene.texts[static_cast<std::size_t>(frame) % scene.texts.size()]->SetText("n " + std::to_string(frame % 7));
        }
        if (whole) {
            Render::DrawFrame(surface);
        } else {
            drawer.Draw(surface);
        }
        benchmark::DoNotOptimize(surface.rgba.data());
    }
    const Counts after = Counts::Now(scene);
    const double frames = static_cast<double>(state.iterations());
    state.counters["nodes"] = scene.nodes;
    state.counters["textRunsRenderedPerFrame"] = static_cast<double>(after.runs - before.runs) / frames;
    state.counters["textLayoutsPerFrame"] = static_cast<double>(after.layouts - before.layouts) / frames;
    state.counters["meshBuildsPerFrame"] = static_cast<double>(after.meshes - before.meshes) / frames;
    state.counters["pixelsPerFrame"] = static_cast<double>(after.pixels - before.pixels) / frames;
}

void BM_UnchangedFrame(benchmark::State& state) { DrawFrames(state, Change::None); }
void BM_EveryImageChangesColour(benchmark::State& state) { DrawFrames(state, Change::Colours); }
void BM_OneTextChangesPerFrame(benchmark::State& state) { DrawFrames(state, Change::OneText); }
void BM_WholeRedraw(benchmark::State& state) { DrawFrames(state, Change::None, true); }

BENCHMARK(BM_UnchangedFrame)->Args({450, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryImageChangesColour)->Args({450, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTextChangesPerFrame)->Args({450, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRedraw)->Args({450, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
