/*
 * Keeps a copy of logged lines by adding a sink to spdlog's default logger for as long as a
 * Capture lives. The logger and the Capture share the sink, and the queries read the lines it has
 * stored.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

namespace kl::log {

struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<Line> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Levels below warn, such as debug, count as Info, and critical counts as Error.
        Level level = Level::Info;
        if (msg.level == spdlog::level::warn) level = Level::Warn;
        if (msg.level >= spdlog::level::err) level = Level::Error;
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

Capture::Capture() : sink_(std::make_shared<Sink>()) {
    spdlog::default_logger()->sinks().push_back(sink_);
}

Capture::~Capture() {
    auto& sinks = spdlog::default_logger()->sinks();
    // Removes this capture's own sink by pointer, leaving the logger's other sinks in place.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

const std::vector<Line>& Capture::Lines() const { return sink_->lines; }

bool Capture::Has(Level level, const std::string& text) const {
    return std::any_of(Lines().begin(), Lines().end(),
                       [&](const Line& l) { return l.level == level && l.text == text; });
}

bool Capture::HasContaining(Level level, const std::string& part) const {
    return std::any_of(Lines().begin(), Lines().end(), [&](const Line& l) {
        return l.level == level && l.text.find(part) != std::string::npos;
    });
}

void Capture::Clear() { sink_->lines.clear(); }

}  // namespace kl::log
