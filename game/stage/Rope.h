#pragma once
// The player's piece: a hanging chain of bodies whose top anchor, the control point, the
// stage controller steers, with the man at the lower end. The chain itself is content;
// this component holds the control point, snapshots every body of the chain on its first
// frame and restores that snapshot when the stage is reset.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

#include <vector>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Body;
class EnvironmentInteractor;

class Rope : public Component {
public:
    static void Describe(content::Fields<Rope>& f);

    Node* ControlledTransform() const { return controlledTransform; }
    // The control point's position as last set; writing it places the control point there
    // at once (its body is then driven there, so the chain swings rather than tears).
    Vec3 CurrentPosition() const { return currentPosition; }
    void SetCurrentPosition(Vec3 position);
    // World units per second at full input deflection.
    float MoveSpeed() const { return moveSpeed; }
    Node* ManTransform() const { return manTransform; }
    EnvironmentInteractor* Interactor() const { return interactor; }
    // The man's world x and y.
    Vec2 GetManPosition() const;

    // Puts every body of the snapshot back (in the simulation again, should one have left
    // it) and the control point at its first-frame x and y (z = 0). Linear velocities are
    // zeroed; angular velocities are left as they are.
    void ResetState();
    bool HasSnapshot() const { return snapshotTaken_; }
    int SnapshotSize() const { return static_cast<int>(rigidBodies.size()); }

protected:
    // A stage that names no way to draw the rope gets the smooth band.
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void TakeSnapshot();

    Node* controlledTransform = nullptr;
    float moveSpeed = 0;
    Node* manTransform = nullptr;
    EnvironmentInteractor* interactor = nullptr;

    Vec3 currentPosition;
    Vec2 initPosition;
    std::vector<Weak<Body>> rigidBodies;  // a body destroyed since is skipped
    std::vector<Vec3> initRigidBodyPositions;
    std::vector<Vec3> initTransformPositions;
    std::vector<Quat> initRotations;
    std::vector<bool> initEnabled;
    bool snapshotTaken_ = false;
};

}  // namespace kl
