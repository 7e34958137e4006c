/*
 * Answers from the owning GameObject. The pointer is followed unchecked, so these calls need a
 * component already attached to an object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"

namespace quill::platform {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view other) const {
    return gameObject_->tag == other;
}

}  // namespace quill::platform
