/*
 * Numbers objects from 1 in construction order and clears their life token on destruction.
 */
#include "platform/engine/Object.h"

namespace quill::platform {

namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {
    life_->object = this;
}

Object::~Object() {
    MarkDead();
}

}  // namespace quill::platform
