#pragma once
// The list of the game's stages as the content names them: one stage template file per
// entry, in stage order. Kept for the content's own bookkeeping; the game finds each stage
// by its template key.
#include <string>
#include <vector>

namespace kl {

struct StageRegistry {
    std::vector<std::string> Stages;
};

}  // namespace kl
