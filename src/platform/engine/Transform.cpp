/*
 * Stores a pose relative to the parent and works out world values by going up the parents on each
 * request; the world setters convert back to local ones. DetachFromParent and AttachTo change the
 * tree and keep the watch counts of the ancestors right. With these counts ListMoved finds the
 * watched transforms below a moved one and puts them in a shared list, which TakeMoved hands over
 * and empties.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace quill::platform {

namespace {
// An axis scaled to zero has no inverse; giving 0 keeps infinities and NaN out of the pose.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}
Vector3 DivideScale(const Vector3& v, const Vector3& s) {
    return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

// Never freed: transforms destroyed as the process exits may still leave it.
std::vector<Transform*>& MovedList() {
    static auto* list = new std::vector<Transform*>();
    return *list;
}
}  // namespace

Transform::~Transform() {
    // Blanked, not erased, so the listedAt_ indices of the other listed transforms stay right;
    // TakeMoved drops the blanks.
    if (listedAt_ >= 0) MovedList()[listedAt_] = nullptr;
}

void Transform::Watch() {
    ++watchers_;
    AddWatched(1);
}

void Transform::Unwatch() {
    // Watches are counted, so a surplus Unwatch must stop here or the ancestors' counts would fall
    // too low.
    if (watchers_ == 0) return;
    --watchers_;
    AddWatched(-1);
}

// watchedBelow_ includes the transform's own watchers. Two watches on a grandchild add 2 to it, to
// its parent and to its grandparent.
void Transform::AddWatched(int count) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += count;
}

void Transform::TakeMoved(std::vector<Transform*>& moved) {
    moved.clear();
    std::swap(moved, MovedList());
    // The blanks must go before the loop below follows the pointers. Resetting listedAt_ there
    // lets a transform be listed again on its next move.
    std::erase(moved, nullptr);
    for (Transform* t : moved) t->listedAt_ = -1;
}

// A transform moves its whole subtree; only the branches that hold watched ones are walked.
void Transform::ListMoved() {
    // A transform that is already listed is not added twice, however often it moves between two
    // calls of TakeMoved.
    if (watchers_ > 0 && listedAt_ < 0) {
        listedAt_ = static_cast<int>(MovedList().size());
        MovedList().push_back(this);
    }
    for (Transform* child : children_) {
        if (child->watchedBelow_ > 0) child->ListMoved();
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    return index < 0 ? nullptr : children()[static_cast<std::size_t>(index)];
}

// A transform counts as a child of itself, which is how SetParent also refuses to make one its own
// parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    Scene* scene = gameObject()->scene();
    // The search starts at this object, so a path from the root, with a leading slash, finds
    // nothing.
    if (!scene || path.empty() || path.front() == '/') return nullptr;
    GameObject* found = scene->Find(path, gameObject());
    return found ? found->transform() : nullptr;
}

// Sibling indices count the siblings that look-ups see; those waiting for destruction keep
// their places in the list among them.
int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    int index = 0;
    for (const Transform* sibling : siblings) {
        if (sibling == this) return index;
        // With children A, B and C where B is queued for destruction, C has index 1.
        if (!ChildList::Queued(sibling)) ++index;
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    std::erase(siblings, this);
    auto at = siblings.begin();
    // Looks for the visible sibling to stand before. With A, a queued Q, B and C left in the list,
    // index 1 skips Q and stops at B, giving A, Q, this, B, C. An index past the last sibling ends
    // up at the end.
    for (int seen = 0; at != siblings.end(); ++at) {
        if (ChildList::Queued(*at)) continue;
        if (seen++ == index) break;
    }
    // Zero or less means the very front, before queued siblings too; a negative index would
    // otherwise match nothing and land at the end.
    if (index <= 0) at = siblings.begin();
    siblings.insert(at, this);
}

void Transform::SetAsLastSibling() {
    auto& siblings = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    std::erase(siblings, this);
    siblings.push_back(this);
}

void Transform::DetachFromParent() {
    if (parent_) {
        // The ancestors give up this subtree's count while parent_ still leads to them; AttachTo
        // adds it to the new ones.
        if (watchedBelow_ > 0) parent_->AddWatched(-watchedBelow_);
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        gameObject()->scene()->RemoveRoot(this);
    }
}

// Expects a transform that is in no list, as DetachFromParent leaves it. An index beyond the
// parent's children is clamped.
void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    if (parent) {
        index = std::clamp(index, 0, static_cast<int>(parent->children_.size()));
        parent->children_.insert(parent->children_.begin() + index, this);
        if (watchedBelow_ > 0) parent->AddWatched(watchedBelow_);
    } else {
        gameObject()->scene()->InsertRoot(this, index);
    }
    // Under another parent the same local pose is somewhere else.
    Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Info("SetParent: {} cannot become a child of its own descendant {}",
                  Scene::PathOf(gameObject()), Scene::PathOf(parent->gameObject()));
        return;
    }
    if (parent && parent->gameObject()->scene() != gameObject()->scene()) return;
    // Read before detaching, because the world pose is computed through the old parents.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    AttachTo(parent, parent ? static_cast<int>(parent->children_.size())
                            : static_cast<int>(gameObject()->scene()->roots_.size()));
    // Without this the local values stay, and the object jumps to the same pose under its new
    // parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent of scale 2 becomes a local 3.
        SetLocalScale(parent ? DivideScale(worldScale, parent->lossyScale()) : worldScale);
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    gameObject()->scene()->RefreshActivation({gameObject()});
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// A product per axis that takes no account of rotations between the levels, so it cannot express
// the skew of a turned child under an uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // Scale first, then rotation, then offset. Unrotated, at x 5 with scale 2, the point x 1
    // becomes 7; InverseTransformPoint undoes this as (7 - 5) / 2 = 1.
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // The outermost parent is undone first, the reverse of the order in TransformPoint.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                       localScale_);
}

// Uses rotation alone, so the length of the vector is kept whatever the scale.
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

void Transform::Translate(const Vector3& translation, Space space) {
    SetPosition(position() +
                (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    const Quaternion by = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // those of the world.
        SetLocalRotation(localRotation_ * by);
    } else {
        SetRotation(by * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 there is no direction to look in, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    if (axis.sqrMagnitude() < 1e-12f) return;
    const Quaternion by = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point and the object itself by the same angle, so it keeps the
    // same side towards the point. Both arguments are computed before either setter changes the
    // pose.
    SetPositionAndRotation(point + by * (position() - point), by * rotation());
}

}  // namespace quill::platform
