#pragma once
// The back-and-forth path that moving plates and spikes share: a looping sequence of two
// legs, to where the end point is now and back to where the start point is now. The two
// targets are read once, here; moving the point objects later does not change the path.
// The first leg starts from wherever the mover stands when the sequence first plays.
#include "engine/scene/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <string>
#include <utility>
#include <vector>

namespace kl {

class Node;
class Tweens;

Tween BuildMoveSequence(Tweens& tweens, Node& mover, const Node& startPoint, const Node& endPoint,
                        float legSeconds, Ease ease);

// Puts `mover` at `position` at once, its body too when it has one: a jump back to the
// start is a teleport, not a step the body would be driven through at speed, sweeping
// the man out of the way.
void PlaceAt(Node& mover, Vec3 position);

// True when the path's points and its mover are all set; otherwise logs which are missing,
// naming `owner`, and the hazard stands still.
bool PathIsSet(const Node& owner, const Node* startPoint, const Node* endPoint, const Node* mover);

// Every ease by the name content files use, for a component's ease field.
std::vector<std::pair<std::string, Ease>> EaseNames();

}  // namespace kl
