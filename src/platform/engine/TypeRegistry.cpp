/*
 * Stores the registered types and finds them by name or by C++ type. Add fills both tables, and
 * the look-ups in TypeInfo then climb from a type to its bases through Base(). That link is
 * resolved on first use and kept, even when null, so a type may be registered before its base but
 * the base must be present by the first climb.
 */
#include "platform/engine/TypeRegistry.h"

#include <map>
#include <unordered_map>

namespace quill::platform {

namespace {
struct Tables {
    // Owns the entries; being held by pointer, they keep their addresses as the tables grow, which
    // byType and the cached base links rely on.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, so Add works from static initialisers in whatever order they run.
Tables& tables() {
    static Tables instance;
    return instance;
}
}  // namespace

const TypeInfo* TypeInfo::Base() const {
    if (!baseResolved_) {
        base_ = baseType == typeid(void) ? nullptr : TypeRegistry::Find(baseType);
        baseResolved_ = true;
    }
    return base_;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        if (t == other) return true;
    }
    return false;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        if (t->name == typeName) return true;
    }
    return false;
}

// The most derived match wins, so a field declared again hides its base's; ForEachField visits
// both.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const FieldInfo& field : t->fields) {
            if (field.name == fieldName) return &field;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const MethodInfo& method : t->methods) {
            if (method.name == methodName) return &method;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    if (const TypeInfo* base = Base()) base->ForEachField(visit);
    for (const FieldInfo& field : fields) visit(field);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& byName = tables().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& byType = tables().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) {
    return Find(typeid(object));
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, std::type_index base) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->baseType = base;
    TypeInfo& ref = *info;
    tables().byType[type] = &ref;
    tables().byName[std::move(name)] = std::move(info);
    return ref;
}

}  // namespace quill::platform
