// Not a test: boots the shipped scene headless and saves pictures of it at given frames
// (60 a second), to look at what a player sees.
//   scene_shots OUT_PREFIX FRAME...   writes OUT_PREFIX-FRAME.png for each frame
#include "engine/render/Renderer.h"
#include "game/boot/Boot.h"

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
        int frame = std::atoi(argv[i]);
        runtime.StepFrames(frame - stepped);
        stepped = frame;
        std::string file = std::string(argv[1]) + "-" + std::to_string(frame) + ".png";
        if (!runtime.GetRenderer().SaveScreenshot(file)) return 1;
    }
    return 0;
}
