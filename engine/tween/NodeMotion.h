#pragma once
// How a tween moves or turns a node.
namespace kl {

// World: the node's position or rotation in the scene. Local: relative to its parent.
enum class Space { World, Local };

enum class Axis { X, Y, Z };

enum class RotateMode {
    // Turns the short way round from the present rotation to the one given.
    Shortest,
    // Interpolates each Euler angle from its present value, read in [0, 360), to the value
    // given, which may lie beyond 360: z to 720 from 30 turns 690 degrees, and z to 360
    // from 0 is one full turn.
    Euler,
};

}  // namespace kl
