/*
 * Turns replay text into a list of input changes and back, and tells which axes hold at a given
 * frame. Load reads a bounded amount and hands it to Parse, which gives each line to ParseLine
 * together with the last frame accepted so far; one bad line rejects the whole replay. Record and
 * End append only past the last frame. The list therefore stays in strictly growing frame order,
 * which the binary search in AxesAt depends on.
 */
#include "game/stagerun/Replay.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kl {

namespace {

bool AxisInRange(float value) { return std::isfinite(value) && value >= -1 && value <= 1; }

// One line's change, or why it is not one.
std::optional<Replay::Change> ParseLine(const std::string& line, long previousFrame, std::string& problem) {
    std::istringstream in(line);
    Replay::Change change;
    std::string rest;
    // A missing value, a word in place of a number and a frame too large for a long all fail this
    // extraction, so they share one message.
    if (!(in >> change.frame >> change.axes.x >> change.axes.y)) {
        problem = "expects \"frame horizontal vertical\"";
    } else if (in >> rest) {
        // Reading into a string skips white space first, so trailing blanks or the '\r' of a
        // Windows line ending do not count as a fourth value.
        problem = "has more than three values";
    } else if (change.frame < 0 || change.frame <= previousFrame) {
        problem = "frame " + std::to_string(change.frame) + " does not come after the line before";
    } else if (change.frame > Replay::kMaxFrame) {
        problem = "frame " + std::to_string(change.frame) + " lies past the longest run (" +
                  std::to_string(Replay::kMaxFrame) + " frames)";
    } else if (!AxisInRange(change.axes.x) || !AxisInRange(change.axes.y)) {
        problem = "an axis lies outside [-1, 1]";
    } else {
        return change;
    }
    return std::nullopt;
}

// The shortest text that reads back as the same float, so a recorded run replays exactly.
std::string FormatAxis(float value) {
    char buffer[32];
    // Without a precision argument to_chars picks the shortest exact form, such as 0.1 rather than
    // 0.100000001. It writes no terminator, so the returned end pointer bounds the string.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::optional<Replay> Replay::Load(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload yields false for a missing path instead of throwing, so that case
    // goes on to the open below and its own message.
    if (std::filesystem::is_directory(file, error)) {
        log::Error("Replay {} is a directory, not a replay", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::Error("Replay {} cannot be read", file.string());
        return std::nullopt;
    }
    // Read no more than a replay can hold: the file may be a device or a pipe without end.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags but not the bad flag, so only the
    // bad flag means a real read error.
    if (in.bad()) {
        log::Error("Replay {} cannot be read", file.string());
        return std::nullopt;
    }
    // Cuts the zero padding down to what was read. The buffer has one byte more than the limit, so
    // a completely filled one proves the file too large.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
        log::Error("Replay {} is larger than {} bytes, so it is no replay", file.string(), kMaxBytes);
        return std::nullopt;
    }
    return Parse(text, file.string());
}

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& file) {
    Replay replay;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // '\r' counts as blank here because the file is read in binary mode. A '#' may also follow
        // an indent.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string problem;
        // LastFrame is -1 while nothing has been accepted, which lets the first line start at
        // frame 0.
        auto change = ParseLine(line, replay.LastFrame(), problem);
        if (!change) {
            log::Error("Replay {} line {}: {}", file, number, problem);
            return std::nullopt;
        }
        replay.changes_.push_back(*change);
    }
    if (replay.changes_.empty()) {
        log::Error("Replay {} holds no frames", file);
        return std::nullopt;
    }
    return replay;
}

std::string Replay::Text() const {
    std::string text = "# kitline replay: frame horizontal vertical\n";
    for (const Change& c : changes_)
        text += std::to_string(c.frame) + " " + FormatAxis(c.axes.x) + " " + FormatAxis(c.axes.y) + "\n";
    return text;
}

bool Replay::Save(const std::filesystem::path& file) const {
    std::ofstream out(file);
    out << Text();
    if (!out) {
        log::Error("Replay {} cannot be written", file.string());
        return false;
    }
    return true;
}

Vec2 Replay::AxesAt(long frame) const {
    // Finds the first change later than the frame; the one before it is in force. With changes at
    // 0, 12 and 40, frame 39 lands on 40 and steps back to 12, while frame 12 already gets its own
    // change.
    auto after = std::upper_bound(changes_.begin(), changes_.end(), frame,
                                  [](long f, const Change& c) { return f < c.frame; });
    return after == changes_.begin() ? Vec2{} : std::prev(after)->axes;
}

void Replay::Record(long frame, Vec2 axes) {
    // Past the last frame, AxesAt returns the newest change's axes, so held input adds nothing. An
    // idle start adds nothing either, as an empty replay already answers (0, 0).
    if (frame <= LastFrame() || AxesAt(frame) == axes) return;
    changes_.push_back({frame, axes});
}

void Replay::End(long frame) {
    // If the last change came at frame 40 and the run ended at 95, this adds a line for 95 with
    // the same axes, so LastFrame gives the run's end. A change already at that frame serves as
    // the end itself.
    if (frame > LastFrame()) changes_.push_back({frame, AxesAt(frame)});
}

}  // namespace kl
