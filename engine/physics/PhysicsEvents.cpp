#include "engine/physics/PhysicsEvents.h"

namespace engine {

void PhysicsEvents::trigger(TriggerPass::Event kind, Collider& volume, Collider& other,
                            SceneObject* otherObject, SceneObject* otherBodyObject) {
    pending_.push_back({Kind::Trigger, kind, false, &volume, &other, otherObject, otherBodyObject, {}});
}

void PhysicsEvents::contact(bool start, const ContactPass::Pair& pair) {
    pending_.push_back(
        {Kind::Contact, TriggerPass::Event::Stay, start, nullptr, nullptr, nullptr, nullptr, pair});
}

void PhysicsEvents::deliver() {
    if (pending_.empty()) return;
    // Walk a batch of its own, since reactions queue into pending_; its buffer is kept for the
    // next step when no nested delivery took it.
    std::vector<Record> batch;
    batch.swap(spare_);
    batch.swap(pending_);
    for (const Record& r : batch) {
        if (r.kind == Kind::Contact)
            ContactPass::deliver(r.start, r.contact);
        else if (r.otherObject)
            TriggerPass::deliver(r.trigger, *r.volume, *r.other, *r.otherObject, r.otherBodyObject);
        else
            TriggerPass::deliver(r.trigger, *r.volume, *r.other);
    }
    batch.clear();
    if (spare_.capacity() < batch.capacity()) spare_.swap(batch);
}

}  // namespace engine
