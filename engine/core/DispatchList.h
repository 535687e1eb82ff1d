#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// The components of one scene that take part in one frame moment, in hierarchy order (objects in
// hierarchy order, components in attachment order). Kept up to date as components come and go, so
// a spawn or a destruction never walks the scene: adding one costs a binary search and at most a
// shift, removing one a binary search and a short shift, or a hole a later compaction closes.
class DispatchList {
public:
    // Slots, holes included; a hole reads nullptr.
    std::size_t size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i]; }

    void assign(std::vector<Component*> inOrder);
    void clear();
    void insert(Component& c);
    void remove(const Component& c);  // nothing when it is not there
    // Closes the holes once they are more than a few.
    void compact();
    template <typename Pred>
    void eraseIf(Pred erase) {
        std::erase_if(items_, [&](Component* c) { return !c || erase(c); });
        holes_ = 0;
    }

    // Hierarchy order of two objects, or two components, of one scene.
    static bool precedes(const SceneObject& a, const SceneObject& b);
    static bool precedes(const Component& a, const Component& b);

private:
    // The first slot such that every component before it comes before c and none from it on does.
    std::size_t lowerBound(const Component& c) const;

    // Removing one this close to the end shifts the rest instead of leaving a hole.
    static constexpr std::size_t kShiftAtMost = 4096;

    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace engine
