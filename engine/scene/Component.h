#pragma once
// A component lives on a node and is called by the run time at fixed moments. Its creation
// step is called by the scene after construction, never from a constructor, so an override
// in a subclass always runs.
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace kl {

class Node;
class Scene;
class Collider;

class Component : public Object {
public:
    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    // Every caller goes through here, so a type that must act on the change at once does so
    // in OnEnabledChanged, whatever the caller's static type.
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    bool IsMarkedForDestroy() const;

    // The first component of type T on this component's node.
    template <class T>
    T* Get() const;

    // Starts a routine that ends with this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);

    // Lower runs its creation step earlier within one batch of creations. The audio
    // service asks to come first; everything else keeps content order.
    virtual int CreationOrder() const { return 0; }

    // The hooks, called by the scene, the physics world and the pointer dispatch.
    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPointerClick() {}
    virtual void OnDestroyed() {}
    // After the enabled flag changed.
    virtual void OnEnabledChanged() {}

private:
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyHookRun_ = false;
    bool markedForDestroy_ = false;
};

}  // namespace kl
