#pragma once
// One shown row of a stage's leaderboard: rank, display name, time and country, the
// country as a flag or, where no flag is drawn for it, as its code. The result screen
// fills it; the row template sets its parts.
#include "engine/scene/Component.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Image;
class Label;

class LeaderboardItem : public Component {
public:
    static void Describe(content::Fields<LeaderboardItem>& f);

    Label* Index() const { return index; }
    Label* PlayerName() const { return playerName; }
    Label* Time() const { return time; }
    Label* Zone() const { return zone; }
    Image* CountryFlagImg() const { return countryFlagImg; }

private:
    Label* index = nullptr;
    Label* playerName = nullptr;
    Label* zone = nullptr;
    Label* time = nullptr;
    Image* countryFlagImg = nullptr;
};

}  // namespace kl
