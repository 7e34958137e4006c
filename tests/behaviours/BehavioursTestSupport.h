// Scene objects for the behaviour tests: a main camera at the origin looking along +Z, so that
// a prop at z = 10 is in view and one at z = -10 is not, and a prop with a mesh to be seen.
#pragma once

#include <string>

#include "core/CoreTestSupport.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/tween/TweenManager.h"

namespace quill::testing {

inline std::string MainCamera() {
    return R"({ "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] })";
}

// `components` is the text of the prop's extra components, after its mesh.
inline std::string Prop(const std::string& name, const std::string& position,
                        const std::string& components, const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "transform": { "position": )" + position + R"( },
      "components": [ { "type": "MeshRenderer", "mesh": "cube" }, )" +
           components + "]" + (extra.empty() ? "" : ", " + extra) + " }";
}

class BehaviourTest : public GameTest {
protected:
    void TearDown() override {
        platform::TweenManager::KillAll();
        GameTest::TearDown();
    }
    template <class T>
    T* Get(const std::string& path) {
        platform::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // A field of a component as scene data reads it.
    static platform::Json FieldOf(const platform::Component* component, const std::string& field) {
        const platform::TypeInfo* type = platform::TypeRegistry::TypeOf(*component);
        const platform::FieldInfo* info = type ? type->FindField(field) : nullptr;
        if (!info) return platform::Json("<no field " + field + ">");
        return platform::Json(info->read(static_cast<const platform::Object*>(component), {}));
    }
    // Real seconds of frames of 1/100 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }
};

}  // namespace quill::testing
