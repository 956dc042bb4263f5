// Not a test: boots the shipped scene headless and saves pictures of it at given frames
// (60 a second), to look at what a player sees.
//   scene_shots OUT_PREFIX STEP...   a frame number writes OUT_PREFIX-FRAME.png at that frame;
//                                    click:X,Y clicks screen pixel (X, Y) there first
#include "engine/render/Renderer.h"
#include "game/boot/Boot.h"
#include "tests/support/SdlEvents.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: scene_shots OUT_PREFIX FRAME...\n";
        return 2;
    }
    kl::Boot boot({kl::Display::Headless, 540, 960});
    if (!boot.LoadScene()) return 1;
    kl::Runtime& runtime = boot.GetRuntime();
    int stepped = 0;
    for (int i = 2; i < argc; ++i) {
        std::string step = argv[i];
        if (step.rfind("click:", 0) == 0) {
            float x = 0, y = 0;
            if (std::sscanf(step.c_str(), "click:%f,%f", &x, &y) != 2) return 2;
            kl::test_input::PushClick({x, y});
            continue;
        }
        int frame = std::atoi(step.c_str());
        runtime.StepFrames(frame - stepped);
        stepped = frame;
        std::string file = std::string(argv[1]) + "-" + std::to_string(frame) + ".png";
        if (!runtime.GetRenderer().SaveScreenshot(file)) return 1;
    }
    return 0;
}
