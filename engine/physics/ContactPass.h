#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

class btCollisionDispatcher;

namespace engine {

class Collider;
class PhysicsEvents;

// The contact pass of a physics step: the touching collider pairs of Bullet's manifolds after the
// step, in id order, diffed against the last step's into starts and ends, each delivered to the
// objects that own the two sides through runReaction.
class ContactPass {
public:
    struct Pair {
        Collider* a;
        Collider* b;
        std::uint64_t idA, idB;      // idA < idB
        glm::vec3 point, normalOnB;  // the normal points from b toward a
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool operator==(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };

    // Finds this step's pairs (ids up to largestId) and queues what started and ended.
    void update(btCollisionDispatcher& dispatcher, std::uint64_t largestId, PhysicsEvents& events);

    // The pairs touching after the last step, in id order.
    const std::vector<Pair>& pairs() const { return contacts_; }
    // Pairs handed over from another world; ids already this world's.
    void adopt(std::vector<Pair> pairs);
    // Takes out the pairs of a collider that leaves now; the caller reports them when it should.
    std::vector<Pair> takePairsOf(const Collider& c);
    void clear() { contacts_.clear(); }

    static void deliver(bool start, const Pair& pair);

private:
    struct Key {
        std::uint64_t key;    // both ids
        std::uint32_t index;  // in the manifold order
    };

    void find(btCollisionDispatcher& dispatcher, std::uint64_t largestId);
    void gather(btCollisionDispatcher& dispatcher);

    std::vector<Pair> contacts_, found_, unsorted_;
    std::vector<Key> order_, scratch_;
    std::vector<std::uint32_t> digitStarts_;
};

}  // namespace engine
