// The video decoder's cost per picture of a 540 x 960 clip: decoding, scaling to RGBA and
// handing the picture over, as the player takes them. The clip is the game's own ending
// video (VP9, 25 pictures a second), so the figure is the one the game pays.
#include "engine/video/VideoDecoder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

const std::filesystem::path kEnding = std::filesystem::path(KITLINE_CONTENT_DIR) / "videos" / "ending.webm";

void BM_DecodePicture540x960(benchmark::State& state) {
    std::int64_t pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kl::VideoDecoder decoder(kEnding, 540, 960, kl::AudioFormat{});
        decoder.WaitUntilPrepared(std::chrono::seconds(10));
        state.ResumeTiming();
        kl::VideoDecoder::Picture picture;
        for (;;) {
            decoder.WaitForPicture(std::chrono::seconds(10));
            if (!decoder.Pop(picture)) break;
            benchmark::DoNotOptimize(picture.pixels.data());
            ++pictures;
        }
    }
    // Per picture: the time of a whole clip over its pictures.
    state.counters["per_picture"] =
        benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(pictures);
}
BENCHMARK(BM_DecodePicture540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
