#pragma once
// The stars it takes to unlock each stage, and how often a special stage comes: a
// configuration asset read with the content.
//
// File (JSON, under content/):
//   { "starCountThresholds": [0, 0, 2, 4], "specialStage": 30 }
// Entry n of `starCountThresholds` is the total of best stars that unlocks stage n; entry 0
// stands for no stage. Stage n is special when n is a multiple of `specialStage` (0: none).
#include <filesystem>
#include <memory>
#include <vector>

namespace kl {

class StarCountDefinition {
public:
    // What a stage the table does not hold asks: more stars than a player can have, so
    // such a stage stays locked rather than opening on a guess.
    static constexpr int kNoThreshold = 1 << 30;

    StarCountDefinition() = default;
    StarCountDefinition(std::vector<int> starCountThresholds, int specialStage);

    // Logs the file and what is wrong and returns null when the file is not a definition.
    static std::shared_ptr<StarCountDefinition> Load(const std::filesystem::path& file);

    // The entry at `stage`, or kNoThreshold for a stage the table does not hold.
    int GetStarCountThreshould(int stage) const;
    int GetStarCountThresholdsLength() const { return static_cast<int>(starCountThresholds.size()); }
    // Whether the table holds a threshold for `stage`.
    bool Covers(int stage) const { return stage >= 0 && stage < GetStarCountThresholdsLength(); }
    int SpecialStage() const { return specialStage; }
    bool IsSpecial(int stage) const { return specialStage > 0 && stage % specialStage == 0; }

private:
    std::vector<int> starCountThresholds;
    int specialStage = 30;
};

}  // namespace kl
