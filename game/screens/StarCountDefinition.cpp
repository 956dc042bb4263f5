/*
 * Reads star thresholds from JSON and answers lookups by stage number. Load fills a fresh object
 * and returns it only after the values present have passed their checks, so a caller gets a
 * complete definition or null. A missing key is no error and keeps the default: an empty table, or
 * 30 for the special stage.
 */
#include "game/screens/StarCountDefinition.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

namespace kl {

StarCountDefinition::StarCountDefinition(std::vector<int> starCountThresholds, int specialStage)
    : starCountThresholds(std::move(starCountThresholds)), specialStage(specialStage) {}

int StarCountDefinition::GetStarCountThreshould(int stage) const {
    return Covers(stage) ? starCountThresholds[static_cast<std::size_t>(stage)] : kNoThreshold;
}

std::shared_ptr<StarCountDefinition> StarCountDefinition::Load(const std::filesystem::path& file) {
    auto json = content::ReadJsonObject(file, "Star count definition");
    if (!json) return nullptr;
    auto definition = std::make_shared<StarCountDefinition>();
    if (auto it = json->find("starCountThresholds"); it != json->end()) {
        if (!it->is_array()) {
            log::Error("Star count definition {}: \"starCountThresholds\" must be an array of whole numbers", file.string());
            return nullptr;
        }
        for (const auto& entry : *it) {
            // The type test comes first because get throws on a value that is not a number.
            // Reading as long long lets an entry too large for int, such as 3000000000, be refused
            // before it is narrowed.
            if (!entry.is_number_integer() || entry.get<long long>() < 0 || entry.get<long long>() > kNoThreshold) {
                log::Error("Star count definition {}: \"starCountThresholds\" holds {}, not a star count",
                           file.string(), entry.dump());
                return nullptr;
            }
            definition->starCountThresholds.push_back(entry.get<int>());
        }
    }
    if (auto it = json->find("specialStage"); it != json->end()) {
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > kNoThreshold) {
            log::Error("Star count definition {}: \"specialStage\" must be a whole number from 0, not {}",
                       file.string(), it->dump());
            return nullptr;
        }
        definition->specialStage = it->get<int>();
    }
    return definition;
}

}  // namespace kl
