// Whether a query hits trigger volumes: as Physics::queriesHitTriggers says, never, or always.
#pragma once

namespace quill::platform {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace quill::platform
