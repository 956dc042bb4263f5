#pragma once
// The file analytics events are written to, one JSON object a line:
//   {"name":"enterStage","parameters":{"stage":3},"time":"2026-12-31T01:02:03Z","player":"<id>"}
// Each line is flushed to the file as it is written, so a crash loses at most the event being
// written. When a line would take the file past its size limit, the file is first renamed
// to `file`.1 (replacing an older one), so the events take at most twice the limit.
#include "sdk/services/AnalyticsService.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kl {

struct AnalyticsEvent {
    std::string name;
    EventParameters parameters;
    std::chrono::system_clock::time_point time;
    std::string player;
};

class AnalyticsEventFile {
public:
    AnalyticsEventFile(std::filesystem::path file, std::uintmax_t maxBytes);

    // Returns false after logging why when the line could not be written.
    bool Append(const AnalyticsEvent& event);

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path RotatedFile() const;

    static std::string Line(const AnalyticsEvent& event);

private:
    void RotateBefore(std::uintmax_t lineBytes);

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
};

}  // namespace kl
