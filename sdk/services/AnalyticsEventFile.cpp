/*
 * Writes each event as one JSON line, opening the file anew for every append. The line is built
 * first because the rotation needs its length, and the rotation comes before the open so that the
 * rename acts on a file this object does not hold open.
 */
#include "sdk/services/AnalyticsEventFile.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

namespace kl {

namespace {

std::string UtcText(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r fills the caller's structure, where gmtime would use a shared static one.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

AnalyticsEventFile::AnalyticsEventFile(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

std::filesystem::path AnalyticsEventFile::RotatedFile() const {
    std::filesystem::path rotated = file_;
    rotated += ".1";
    return rotated;
}

std::string AnalyticsEventFile::Line(const AnalyticsEvent& event) {
    // The ordered type keeps insertion order, where the plain one sorts by key. Starting from
    // object() writes {} for an event without parameters, not null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& parameter : event.parameters) {
        const std::string& name = parameter.first;
        // The held type decides the JSON type: an int 3 is written as 3, a string in quotes. A
        // repeated name keeps its last value.
        std::visit([&](const auto& v) { parameters[name] = v; }, parameter.second);
    }
    nlohmann::ordered_json line;
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    line["time"] = UtcText(event.time);
    line["player"] = event.player;
    // dump escapes line breaks inside strings, so an event stays on one line.
    return line.dump() + "\n";
}

void AnalyticsEventFile::RotateBefore(std::uintmax_t lineBytes) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file_, error);
    // A missing file sets the error and needs no rotation. With a limit of 1000 and 950 bytes
    // written, a line of 50 still fits and one of 51 rotates. An empty file is kept, so an
    // overlong line is written anyway.
    if (error || size == 0 || size + lineBytes <= maxBytes_) return;
    std::filesystem::rename(file_, RotatedFile(), error);
    if (error) {
        log::Error("analytics events {}: cannot be rotated to {}: {}", file_.string(),
                   RotatedFile().string(), error.message());
    }
}

bool AnalyticsEventFile::Append(const AnalyticsEvent& event) {
    std::string line = Line(event);
    RotateBefore(line.size());
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << line;
    // Flushed before the test, so that a failed write shows in the stream's state; a failed open
    // shows there as well.
    out.flush();
    if (!out) {
        log::Error("analytics events {}: the event \"{}\" cannot be written", file_.string(), event.name);
        return false;
    }
    return true;
}

}  // namespace kl
