// The one reflection table: type names, base types, factories, fields as JSON and methods
// callable by name. Scene loading, callback bindings, named messages, timers by name and
// scenario expectations all go through it.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Ref.h"

namespace quill::platform {

class Component;
class GameObject;
class ReadContext;
class WriteContext;

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The argument of a call by name: a JSON value (bool, number, string, or an object or array
// that the engine decodes into a record or vector parameter) or an object reference.
struct MethodArg {
    Json value;
    Ref<Object> object;
    bool IsEmpty() const { return value.is_null() && !object; }
};

enum class ArgKind { None, Bool, Int, Float, String, Object, Structured };

struct FieldInfo {
    std::string name;
    std::function<OrderedJson(const void* self, const WriteContext& context)> read;
    // Throws nlohmann::json::exception (or FieldError) for a value of the wrong shape.
    std::function<void(void* self, const Json& value, ReadContext& context)> write;
    // Computed from other fields (a world position, Euler angles): readable and settable by
    // name, but not copied by Instantiate.
    bool derived = false;
};

struct MethodInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    // Returns false when the argument cannot be converted (already logged).
    std::function<bool(void* self, const MethodArg& arg)> invoke;
};

class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    bool isObject = false;  // components and GameObject: `self` pointers are Object*
    int priority = 0;       // lower is created (Awake) earlier
    std::function<std::unique_ptr<Component>()> createComponent;
    std::vector<FieldInfo> fields;    // own fields, in declaration order
    std::vector<MethodInfo> methods;  // own methods

    const TypeInfo* Base() const;
    bool IsA(const TypeInfo* other) const;
    bool IsA(std::string_view typeName) const;
    // Own fields first looked up, then the base chain.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // Base fields first, then own, each in declaration order.
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;

private:
    mutable const TypeInfo* base_ = nullptr;
    mutable bool baseResolved_ = false;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Get() {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of a live object (its most derived registered type).
    static const TypeInfo* TypeOf(const Object& object);

    static TypeInfo& Add(std::string name, std::type_index type, std::type_index base);
};

}  // namespace quill::platform
