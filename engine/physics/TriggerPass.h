#pragma once

#include "engine/physics/OverlapVolume.h"
#include "engine/physics/VolumeGrid.h"
#include "engine/physics/WorldPose.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionObject;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsEvents;
class Rigidbody;
class SceneObject;
struct LifeToken;

// The trigger pass of a physics step. Volumes never enter Bullet: after the step every solid
// collider of a body is placed where the step left it, looks up the volumes near it in a grid and
// is tested against them exactly; a volume on a body also sees static geometry through the
// broadphase. The overlap set comes out in id order and is diffed against the last step's into
// enter, stay and exit reactions. What it keeps of each volume and collider it keeps in arrays of
// its own, by collider id.
class TriggerPass {
public:
    struct Pair {
        Collider* volume;
        Collider* other;
        std::uint64_t volumeId, otherId;
        // Who hears of it besides the volume's object, as the step that found it saw them: the
        // other collider's object, and its body's when that is another one.
        SceneObject* otherObject = nullptr;
        SceneObject* otherBodyObject = nullptr;
        bool operator<(const Pair& o) const {
            return volumeId != o.volumeId ? volumeId < o.volumeId : otherId < o.otherId;
        }
        bool operator==(const Pair& o) const { return volumeId == o.volumeId && otherId == o.otherId; }
    };
    // A solid collider of a body, as the world's structure has it.
    struct SolidPart {
        Collider* collider;
        Rigidbody* body;
        const btRigidBody* bullet;
        std::uint64_t id;
    };
    enum class Event { Enter, Stay, Exit };

    explicit TriggerPass(btBroadphaseInterface& broadphase) : broadphase_(broadphase) {}

    // A registered volume, with its body or nullptr.
    struct VolumePart {
        Collider* collider;
        std::uint64_t id;
        Rigidbody* body;
    };
    // The registered volumes changed; in id order.
    void setVolumes(const std::vector<VolumePart>& volumes);
    // A volume's shape fields changed: its shape is worked out again.
    void volumeChanged(std::uint64_t id);
    // A collider's shape in its body's frame, as the body was built.
    void placeInBody(std::uint64_t id, const OverlapVolume& local) { bodyVolumes_[id] = local; }
    // The solid colliders of bodies, in id order, after a rebuild.
    void setSubjects(const std::vector<SolidPart>& parts);

    // Finds this step's overlaps and queues what entered, stayed and left.
    void update(std::uint64_t step, PhysicsEvents& events);

    const std::vector<Pair>& pairs() const { return overlaps_; }
    // Pairs handed over from another world; ids already this world's.
    void adopt(std::vector<Pair> pairs);
    // Takes out every pair of a collider that leaves now; returns those it was inside (the
    // caller reports them when it should).
    std::vector<Pair> takePairsOf(const Collider& c);
    void clear();

    static void deliver(Event e, Collider& volume, Collider& other);
    static void deliver(Event e, Collider& volume, Collider& other, SceneObject& otherObject,
                        SceneObject* otherBodyObject);

private:
    // What the step reads of every solid collider, in one cache line: most are far from every
    // volume, and for them nothing else is read.
    struct alignas(64) Subject {
        const btRigidBody* bullet;  // its body's, where the step left it
        const LifeToken* life;
        // The volumes near it, found for a box a little larger than its ball's; good while the
        // ball stays in that box and no volume changes.
        VolumeGrid::Box near{glm::vec3(1.0f), glm::vec3(-1.0f)};  // empty: none found yet
        std::uint32_t nearFirst = 0, nearCount = 0;               // in near_
        glm::vec3 centre;                                         // of its ball, in its body's frame
        float reach;  // of a ball about the centre that holds it however it turns
    };
    // The rest, read for a collider near a volume; at the same index as its Subject.
    struct SubjectPart {
        Collider* collider;
        Rigidbody* body;
        std::uint64_t id;
        SceneObject* object;  // its own, and its body's when that is another, who hear of it
        SceneObject* bodyObject;
        OverlapVolume local;  // in its body's frame
    };
    // What the pass keeps of a volume between steps: its shape where it last stood.
    struct Volume {
        Collider* collider;
        std::uint64_t id;
        Rigidbody* body;
        OverlapVolume shape;
        glm::vec3 min{0.0f}, max{0.0f}, position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        ChainStamp chain{};  // its transform's chain when the pose was last read
        bool valid = false;
    };

    void findOverlaps(std::vector<Pair>& found);
    void pairsFromHits(std::vector<Pair>& found);
    bool gatherVolumes();
    void placeVolume(std::size_t at, const Volume& v);
    bool refresh(Volume& volume);
    void addStaticOverlaps(std::vector<Pair>& found);

    btBroadphaseInterface& broadphase_;
    std::uint64_t step_ = 0;
    std::vector<Pair> overlaps_, found_;
    std::vector<Volume> registered_;  // by id
    std::unordered_map<std::uint64_t, OverlapVolume> bodyVolumes_;
    std::vector<Subject> subjects_;  // by collider id
    std::vector<SubjectPart> subjectParts_;
    std::vector<std::uint32_t> near_, nextNear_;  // subjects' near volumes, subject after subject
    // The live volumes as the last step found them, by id.
    std::vector<Collider*> volumes_;
    std::vector<std::uint64_t> volumeIds_;
    bool volumesStale_ = true;
    std::vector<Rigidbody*> volumeBodies_;
    std::vector<OverlapVolume> volumeShapes_;  // world shapes
    std::vector<VolumeGrid::Box> volumeBoxes_;
    std::vector<char> volumeAligned_;  // a box in the world's axes: its bounds are the box
    VolumeGrid grid_;                  // holds volumeBoxes_
    std::vector<std::size_t> moved_;   // this step's, in registered_
    // This step's overlaps as they are found, subject after subject, then by volume.
    struct Hit {
        std::uint32_t volume, subject;
    };
    std::vector<Hit> hits_, sortedHits_;
    std::vector<std::uint32_t> hitStarts_;
    std::vector<const btCollisionObject*> candidates_;
    std::unordered_map<const Collider*, OverlapVolume> staticShapes_;  // this step's
};

}  // namespace engine
