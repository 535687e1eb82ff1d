#pragma once

#include "engine/physics/ContactPass.h"
#include "engine/physics/TriggerPass.h"

#include <vector>

namespace engine {

class Collider;
class SceneObject;

// The one queue of a world's reactions: the trigger and contact passes fill it, and the world
// delivers it, each reaction through runReaction, in the order the events went in.
class PhysicsEvents {
public:
    void trigger(TriggerPass::Event kind, Collider& volume, Collider& other, SceneObject* otherObject,
                 SceneObject* otherBodyObject);
    void contact(bool start, const ContactPass::Pair& pair);

    // Delivers what is queued. Reactions may queue more (a collider destroyed reports its exits
    // and ends at once), which a nested delivery hands out before this one goes on.
    void deliver();
    void clear() { pending_.clear(); }

private:
    enum class Kind { Trigger, Contact };
    struct Record {
        Kind kind;
        TriggerPass::Event trigger;
        bool start;
        Collider* volume;
        Collider* other;
        SceneObject* otherObject;  // nullptr: read from the collider
        SceneObject* otherBodyObject;
        ContactPass::Pair contact;
    };

    std::vector<Record> pending_, spare_;
};

}  // namespace engine
