#pragma once
// A video file of the content, as the asset catalogue hands it out. Loading only checks
// that the file is there: the player opens and decodes it when it prepares, so a clip
// held by a list costs nothing until its turn comes.
#include <filesystem>
#include <memory>
#include <string>

namespace kl {

class VideoClip {
public:
    explicit VideoClip(std::filesystem::path file) : file_(std::move(file)) {}

    // Logs the file and the reason and returns null when the file cannot be read.
    static std::shared_ptr<VideoClip> Load(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return file_; }
    std::string Name() const { return file_.filename().string(); }

private:
    std::filesystem::path file_;
};

}  // namespace kl
