#include "engine/math/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

bool isUsable(const glm::quat& q) {
    const float length = glm::length(q);
    return std::isfinite(length) && length > 1e-6f;
}

// A zero scale collapses its axis; undoing it maps back to 0 rather than infinity.
glm::vec3 safeReciprocal(const glm::vec3& s) {
    glm::vec3 r(0.0f);
    for (int i = 0; i < 3; ++i) {
        r[i] = s[i] == 0.0f ? 0.0f : 1.0f / s[i];
    }
    return r;
}

}  // namespace

void Transform::setLocalRotation(const glm::quat& q) {
    // What isUsable and glm::normalize give, with the length worked out once: the physics step
    // sets every moving body's rotation here.
    ++changes_;
    const float length = glm::length(q);
    if (!std::isfinite(length) || length <= 1e-6f) {
        localRotation_ = glm::quat(1, 0, 0, 0);
        return;
    }
    const float oneOverLength = 1.0f / length;
    localRotation_ =
        glm::quat(q.w * oneOverLength, q.x * oneOverLength, q.y * oneOverLength, q.z * oneOverLength);
}

glm::vec3 Transform::localEulerAngles() const {
    return math::toEuler(localRotation_);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(math::fromEuler(degrees));
}

glm::vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& worldPosition) {
    ++changes_;
    localPosition_ = parent_ != nullptr ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& worldRotation) {
    if (!isUsable(worldRotation)) {
        setLocalRotation(worldRotation);  // falls back to identity
        return;
    }
    const glm::quat parentRotation = parent_ != nullptr ? parent_->rotation() : glm::quat(1, 0, 0, 0);
    setLocalRotation(glm::inverse(parentRotation) * glm::normalize(worldRotation));
}

glm::vec3 Transform::eulerAngles() const {
    return math::toEuler(rotation());
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(math::fromEuler(degrees));
}

// Exact for uniform scales; under a rotated, non-uniformly scaled parent the world matrix is skewed
// and this keeps only the part along the own axes.
glm::vec3 Transform::lossyScale() const {
    const glm::mat3 rotationScale = glm::transpose(glm::mat3_cast(rotation())) * glm::mat3(localToWorld());
    return {rotationScale[0][0], rotationScale[1][1], rotationScale[2][2]};
}

glm::mat4 Transform::localMatrix() const {
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), localPosition_);
    return glm::scale(translation * glm::mat4_cast(localRotation_), localScale_);
}

glm::mat4 Transform::localToWorld() const {
    return parent_ != nullptr ? parent_->localToWorld() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocal() const {
    // Composed from each level's inverse so that a zero scale gives no infinities.
    const glm::mat4 unscale = glm::scale(glm::mat4(1.0f), safeReciprocal(localScale_));
    const glm::mat4 unrotate = glm::mat4_cast(glm::conjugate(localRotation_));
    const glm::mat4 localInverse = unscale * unrotate * glm::translate(glm::mat4(1.0f), -localPosition_);
    return parent_ != nullptr ? localInverse * parent_->worldToLocal() : localInverse;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ != nullptr ? parent_->transformPoint(inParent) : inParent;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    const glm::vec3 inParent = parent_ != nullptr ? parent_->inverseTransformPoint(world) : world;
    return safeReciprocal(localScale_) * (glm::conjugate(localRotation_) * (inParent - localPosition_));
}

// Directions turn with the object but ignore scale.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::conjugate(rotation()) * world;
}

// Own-axis moves ignore scale, so one unit is one world unit whatever the object's size.
void Transform::translate(const glm::vec3& offset, Space space) {
    const glm::vec3 worldOffset = space == Space::Self ? transformDirection(offset) : offset;
    setPosition(position() + worldOffset);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat turn = math::fromEuler(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat turn = math::angleAxis(degrees, axis);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

// A target at the own position gives no direction, so the rotation is kept.
void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - position();
    if (glm::length(direction) > 1e-6f) {
        setRotation(math::lookRotation(direction, worldUp));
    }
}

}  // namespace engine
