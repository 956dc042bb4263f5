// The content loader on any bytes, with the stage's component types: a template that loads
// is instantiated and run for a few frames on a run time of its own, then torn down.
#include "engine/content/Loader.h"
#include "engine/runtime/Runtime.h"
#include "game/stagerun/StageRun.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kl::fuzz::PrepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    kl::Runtime runtime;
    kl::RegisterStageContent(runtime);
    kl::content::Loader loader(runtime.Components(), &runtime.GetAssets(), runtime.GetAssets().Root());
    auto content = loader.Parse(kl::fuzz::Text(data, size), "fuzz.json");
    if (!content) return 0;
    runtime.GetScene().Instantiate(*content, nullptr);
    runtime.StepFrames(3);
    return 0;
}
