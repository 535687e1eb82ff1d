#include "engine/physics/PhysicsEvents.h"

namespace engine {

void PhysicsEvents::trigger(TriggerPass::Event kind, Collider& volume, Collider& other,
                            SceneObject* otherObject, SceneObject* otherBodyObject) {
    pending_.records.push_back(
        {Kind::Trigger, kind, false, 0, &volume, &other, otherObject, otherBodyObject});
}

void PhysicsEvents::contact(bool start, const ContactPass::Pair& pair) {
    const auto index = static_cast<std::uint32_t>(pending_.contacts.size());
    pending_.contacts.push_back(pair);
    pending_.records.push_back(
        {Kind::Contact, TriggerPass::Event::Stay, start, index, nullptr, nullptr, nullptr, nullptr});
}

void PhysicsEvents::deliver() {
    if (pending_.records.empty()) return;
    // Walk a batch of its own, since reactions queue into pending_; its buffers are kept for the
    // next step when no nested delivery took them.
    Batch batch;
    batch.swap(spare_);
    batch.swap(pending_);
    for (const Record& r : batch.records) {
        if (r.kind == Kind::Contact)
            ContactPass::deliver(r.start, batch.contacts[r.contact]);
        else if (r.otherObject)
            TriggerPass::deliver(r.trigger, *r.volume, *r.other, *r.otherObject, r.otherBodyObject);
        else
            TriggerPass::deliver(r.trigger, *r.volume, *r.other);
    }
    batch.records.clear();
    batch.contacts.clear();
    if (spare_.records.capacity() < batch.records.capacity()) spare_.swap(batch);
}

}  // namespace engine
