// The replay parser on any bytes: it refuses or gives a replay whose text reads back as the
// same replay.
#include "game/stagerun/Replay.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kl::fuzz::PrepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto replay = kl::Replay::Parse(kl::fuzz::Text(data, size), "fuzz.replay");
    if (!replay) return 0;
    auto again = kl::Replay::Parse(replay->Text(), "again.replay");
    if (!again || again->Changes().size() != replay->Changes().size()) std::abort();
    for (std::size_t i = 0; i < replay->Changes().size(); ++i) {
        const auto& a = replay->Changes()[i];
        const auto& b = again->Changes()[i];
        if (a.frame != b.frame || !(a.axes == b.axes)) std::abort();
    }
    // Every frame up to the end reads some axes, as a headless run does.
    (void)replay->AxesAt(replay->LastFrame() + 1);
    return 0;
}
