/*
 * Proves that a clip's file can be opened for reading, then lets the stream close and keeps just
 * the path.
 */
#include "engine/video/VideoClip.h"

#include "engine/log/Log.h"

#include <fstream>

namespace kl {

std::shared_ptr<VideoClip> VideoClip::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::Error("Video clip: \"{}\" cannot be read", file.string());
        return nullptr;
    }
    return std::make_shared<VideoClip>(file);
}

}  // namespace kl
