#pragma once

#include "engine/physics/ContactPass.h"
#include "engine/physics/TriggerPass.h"

#include <cstdint>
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
    void clear() {
        pending_.records.clear();
        pending_.contacts.clear();
    }

private:
    enum class Kind : std::uint8_t { Trigger, Contact };
    // Small, since a busy step queues thousands of trigger reports; a contact's pair waits in a
    // list of its own.
    struct Record {
        Kind kind;
        TriggerPass::Event trigger;
        bool start;
        std::uint32_t contact;  // in the batch's contacts
        Collider* volume;
        Collider* other;
        SceneObject* otherObject;  // nullptr: read from the collider
        SceneObject* otherBodyObject;
    };
    struct Batch {
        std::vector<Record> records;
        std::vector<ContactPass::Pair> contacts;
        void swap(Batch& o) {
            records.swap(o.records);
            contacts.swap(o.contacts);
        }
    };

    Batch pending_, spare_;
};

}  // namespace engine
