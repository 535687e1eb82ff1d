#include "engine/core/DispatchList.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

int depthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

bool DispatchList::precedes(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int dx = depthOf(a), dy = depthOf(b);
    while (dx > dy) {
        x = x->parent_;
        --dx;
    }
    if (x == &b) return false;  // b holds a, so b comes first
    while (dy > dx) {
        y = y->parent_;
        --dy;
    }
    if (y == &a) return true;
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    return x->siblingKey_ < y->siblingKey_;
}

bool DispatchList::precedes(const Component& a, const Component& b) {
    if (a.object_ == b.object_) return a.order_ < b.order_;
    return precedes(*a.object_, *b.object_);
}

void DispatchList::assign(std::vector<Component*> inOrder) {
    items_ = std::move(inOrder);
    holes_ = 0;
}

void DispatchList::clear() {
    items_.clear();
    holes_ = 0;
}

std::size_t DispatchList::lowerBound(const Component& c) const {
    std::size_t lo = 0, hi = items_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::size_t probe = mid;
        while (probe < hi && !items_[probe]) ++probe;
        if (probe == hi || !precedes(*items_[probe], c))
            hi = mid;  // [mid, probe) are holes
        else
            lo = probe + 1;
    }
    return lo;
}

void DispatchList::insert(Component& c) {
    const std::size_t at = lowerBound(c);
    // A hole just before the place takes it without shifting anything.
    if (at > 0 && !items_[at - 1]) {
        items_[at - 1] = &c;
        --holes_;
        return;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), &c);
}

void DispatchList::remove(const Component& c) {
    std::size_t at = lowerBound(c);
    while (at < items_.size() && !items_[at]) ++at;
    if (at == items_.size() || items_[at] != &c) return;
    // Near the end (where spawned things come and go) closing up is a short shift; further in, a
    // hole saves moving the whole list.
    if (items_.size() - at <= kShiftAtMost) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        items_[at] = nullptr;
        ++holes_;
    }
}

void DispatchList::compact() {
    if (holes_ <= 16 + items_.size() / 16) return;
    std::erase(items_, nullptr);
    holes_ = 0;
}

}  // namespace engine
