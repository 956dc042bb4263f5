#pragma once
// A replay of the player's input, frame by frame, as a plain text file:
//
//   # kitline replay: frame horizontal vertical
//   0 0 0
//   12 1 0
//   40 -1 0.5
//   95 0 0
//
// Each line gives, from that frame on (frames count from 0), the horizontal and the
// vertical axis, each in [-1, 1]; the values hold until the next line. Lines starting with
// '#' and empty lines are ignored. Frames must grow from line to line. The last line's
// frame is where a recorded run ended. Every frame lasts 1/60 s of game time, so the same
// replay on the same stage plays the same run. A replay holds at least one line, no frame
// past kMaxFrame, and no more than kMaxBytes.
#include "engine/scene/Math.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kl {

class Replay {
public:
    struct Change {
        long frame = 0;
        Vec2 axes;
    };

    // An hour of play: far longer than any stage's clock, and short enough for a headless
    // run to reach.
    static constexpr long kMaxFrame = 60L * 60 * 60;
    // Room for a change on every frame of the longest run.
    static constexpr std::size_t kMaxBytes = 8u << 20;

    // Null, after a log line naming the file (and the line), when the file cannot be read,
    // is a directory, is larger than kMaxBytes, holds no line or a malformed one.
    static std::optional<Replay> Load(const std::filesystem::path& file);
    static std::optional<Replay> Parse(const std::string& text, const std::string& file);
    // False, after a log line, when the file cannot be written.
    bool Save(const std::filesystem::path& file) const;
    std::string Text() const;

    // The axes that hold at `frame`: (0, 0) before the first line.
    Vec2 AxesAt(long frame) const;
    // Appends a change when `axes` differ from what holds at `frame` (frames must grow).
    void Record(long frame, Vec2 axes);
    // Marks where a recorded run ended: a last line with the axes then held.
    void End(long frame);
    // The last line's frame, or -1 for an empty replay.
    long LastFrame() const { return changes_.empty() ? -1 : changes_.back().frame; }
    const std::vector<Change>& Changes() const { return changes_; }

private:
    std::vector<Change> changes_;
};

}  // namespace kl
