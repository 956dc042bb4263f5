// A headless frame of a screen of labels (a leaderboard page: ten rows of rank, name and
// time, names in several scripts), drawn from the glyph textures the labels keep, against
// the same frame with every time changing, which lays out and draws those glyphs again;
// the software renderer's blits take most of either frame. Then one label's layout alone:
// kept while its text stays, made again for a new text.
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kNames[] = {"Kit", "\u039D\u03AF\u03BA\u03B7", "\u0416\u0435\u043D\u044F",
                              "\u0633\u0627\u0631\u0629", "\u738B\u5C0F\u660E"};

struct Page {
    Page() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto& camera = runtime.GetScene().CreateNode("UI Camera").Add<kl::Camera>();
        camera.SetOrthographicSize(480);
        camera.SetCulling(kl::CullingMask::UI);
        for (int row = 0; row < 10; ++row) {
            float y = 300 - 60.0f * static_cast<float>(row);
            Add(std::to_string(row + 1), {-200, y});
            Add(kNames[row % 5], {0, y});
            times.push_back(&Add(kl::FormatNumber(10.0f + static_cast<float>(row), "#0.00"), {200, y}));
        }
        runtime.StepFrame();
    }

    kl::Label& Add(std::string text, kl::Vec2 at) {
        kl::Node& node = runtime.GetScene().CreateNode(text);
        node.SetPosition({at.x, at.y, 0});
        auto& label = node.Add<kl::Label>();
        label.SetText(std::move(text));
        return label;
    }

    kl::Runtime runtime{{kl::Display::Headless, 540, 960}};
    std::vector<kl::Label*> times;
};

void BM_LabelPageFromKeptGlyphs(benchmark::State& state) {
    Page page;
    for (auto _ : state) page.runtime.StepFrame();
}
BENCHMARK(BM_LabelPageFromKeptGlyphs)->Unit(benchmark::kMicrosecond);

void BM_LabelPageWithEveryTimeChanging(benchmark::State& state) {
    Page page;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (kl::Label* label : page.times) label->SetText(kl::FormatNumber(t, "#0.00"));
        page.runtime.StepFrame();
    }
}
BENCHMARK(BM_LabelPageWithEveryTimeChanging)->Unit(benchmark::kMicrosecond);

void BM_LabelLayoutKept(benchmark::State& state) {
    kl::Runtime runtime;
    auto& label = runtime.GetScene().CreateNode("time").Add<kl::Label>();
    label.SetText("12.34");
    for (auto _ : state) benchmark::DoNotOptimize(label.Layout().width);
}
BENCHMARK(BM_LabelLayoutKept);

void BM_LabelLayoutForANewText(benchmark::State& state) {
    kl::Runtime runtime;
    auto& label = runtime.GetScene().CreateNode("time").Add<kl::Label>();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        label.SetText(kl::FormatNumber(t, "#0.00"));
        benchmark::DoNotOptimize(label.Layout().width);
    }
}
BENCHMARK(BM_LabelLayoutForANewText);

}  // namespace

BENCHMARK_MAIN();
