// How field values travel as JSON: plain values, enumerations by member name, lists, maps,
// object references and registered records. Scene loading, saves and Instantiate share it.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
// The math types' JSON forms, seen wherever a field is coded: a file that registered a colour
// field without them would code it as a record, and the one definition the linker keeps for
// both files would then depend on the build.
#include "platform/math/MathJson.h"

namespace quill::platform {

class Scene;

// A value that cannot be read into a field; the loader reports it with file and object.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WriteContext {
public:
    enum class Refs { Paths, Pointers };
    Refs refs = Refs::Paths;
};

class ReadContext {
public:
    std::string file;              // for diagnostics
    std::string objectPath;        // for diagnostics
    GameObject* holder = nullptr;  // relative references start here
    // Instantiate: references to objects of the copied subtree point at their copies.
    const std::unordered_map<const Object*, Object*>* remap = nullptr;

    // A reference value to the object it names, as `wanted` (GameObject or a component type).
    Object* Resolve(const Json& value, const TypeInfo* wanted, std::type_index wantedType) const;
    void Warn(std::string_view message) const;
};

// Member names of an enumeration, declared with QUILL_ENUM next to it.
template <class E>
struct EnumTraits {
    static constexpr bool defined = false;
};

namespace detail {
template <class E>
std::vector<std::pair<E, std::string>> ZipEnum(std::string_view names,
                                               std::initializer_list<E> values) {
    std::vector<std::pair<E, std::string>> members;
    auto it = values.begin();
    while (!names.empty() && it != values.end()) {
        size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        members.emplace_back(*it++, std::string(name));
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
    return members;
}
}  // namespace detail

template <class T>
struct FieldCodec;

// A float written as the shortest decimal that reads back to it (0.1f as 0.1, not 0.100000001).
double ShortestDouble(float value);

template <class T>
concept HasAdlJson = requires(const Json& j, T& t, Json& o) {
    from_json(j, t);
    to_json(o, std::as_const(t));
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct FieldCodec {
    static OrderedJson Write(const T& value, const WriteContext& context) {
        if constexpr (std::is_floating_point_v<T>) {
            (void)context;
            return ShortestDouble(static_cast<float>(value));
        } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                             std::is_same_v<T, std::string>) {
            (void)context;
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            (void)context;
            if constexpr (EnumTraits<T>::defined) {
                for (auto& [member, name] : EnumTraits<T>::Members()) {
                    if (member == value) return name;
                }
            }
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (HasAdlJson<T>) {
            (void)context;
            Json out;
            to_json(out, value);
            return OrderedJson(out);
        } else {
            return WriteRecord(&value, TypeRegistry::Get<T>(), context);
        }
    }

    static void Read(const Json& json, T& value, ReadContext& context) {
        if constexpr (std::is_same_v<T, bool>) {
            (void)context;
            if (json.is_number()) {
                value = json.get<double>() != 0.0;
                return;
            }
            value = json.get<bool>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            (void)context;
            if (!json.is_number()) throw FieldError("expected a number, got " + json.dump());
            value = json.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            (void)context;
            if (!json.is_string()) throw FieldError("expected a string, got " + json.dump());
            value = json.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            (void)context;
            if (json.is_number_integer()) {
                value = static_cast<T>(json.get<std::underlying_type_t<T>>());
                return;
            }
            if constexpr (EnumTraits<T>::defined) {
                if (json.is_string()) {
                    for (auto& [member, name] : EnumTraits<T>::Members()) {
                        if (name == json.get<std::string>()) {
                            value = member;
                            return;
                        }
                    }
                }
            }
            throw FieldError("no such enumeration member: " + json.dump());
        } else if constexpr (HasAdlJson<T>) {
            (void)context;
            from_json(json, value);
        } else {
            ReadRecord(json, &value, TypeRegistry::Get<T>(), context);
        }
    }

    static OrderedJson WriteRecord(const void* record, const TypeInfo* type,
                                   const WriteContext& context) {
        if (!type) throw FieldError(std::string("record type not registered: ") + typeid(T).name());
        OrderedJson out = OrderedJson::object();
        type->ForEachField(
            [&](const FieldInfo& field) { out[field.name] = field.read(record, context); });
        return out;
    }

    // Absent keys keep their defaults; keys the record does not have are ignored.
    static void ReadRecord(const Json& json, void* record, const TypeInfo* type,
                           ReadContext& context) {
        if (!type) throw FieldError(std::string("record type not registered: ") + typeid(T).name());
        if (!json.is_object()) throw FieldError("expected an object, got " + json.dump());
        type->ForEachField([&](const FieldInfo& field) {
            auto it = json.find(field.name);
            if (it == json.end()) return;
            try {
                field.write(record, *it, context);
            } catch (const std::exception& error) {
                context.Warn(type->name + "." + field.name + ": " + error.what());
            }
        });
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static OrderedJson Write(const std::vector<T>& list, const WriteContext& context) {
        OrderedJson out = OrderedJson::array();
        for (const T& item : list) out.push_back(FieldCodec<T>::Write(item, context));
        return out;
    }
    static void Read(const Json& json, std::vector<T>& list, ReadContext& context) {
        if (!json.is_array()) throw FieldError("expected an array, got " + json.dump());
        std::vector<T> items;
        items.reserve(json.size());
        for (const Json& element : json) {
            T item{};
            FieldCodec<T>::Read(element, item, context);
            items.push_back(std::move(item));
        }
        list = std::move(items);
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static OrderedJson Write(const std::map<std::string, T>& map, const WriteContext& context) {
        OrderedJson out = OrderedJson::object();
        for (auto& [key, item] : map) out[key] = FieldCodec<T>::Write(item, context);
        return out;
    }
    static void Read(const Json& json, std::map<std::string, T>& map, ReadContext& context) {
        if (!json.is_object()) throw FieldError("expected an object, got " + json.dump());
        map.clear();
        for (auto& [key, element] : json.items()) FieldCodec<T>::Read(element, map[key], context);
    }
};

// Raw JSON kept as it was read, for data whose record type lives elsewhere.
template <>
struct FieldCodec<Json> {
    static OrderedJson Write(const Json& value, const WriteContext&) { return OrderedJson(value); }
    static void Read(const Json& json, Json& value, ReadContext&) { value = json; }
};

// Raw JSON written back in the order its producer gave its keys.
template <>
struct FieldCodec<OrderedJson> {
    static OrderedJson Write(const OrderedJson& value, const WriteContext&) { return value; }
    static void Read(const Json& json, OrderedJson& value, ReadContext&) {
        value = OrderedJson(json);
    }
};

OrderedJson WriteObjectRef(const Object* target, const WriteContext& context);

template <class T>
struct FieldCodec<Ref<T>> {
    static OrderedJson Write(const Ref<T>& ref, const WriteContext& context) {
        return WriteObjectRef(ref.get(), context);
    }
    static void Read(const Json& json, Ref<T>& ref, ReadContext& context) {
        Object* target = context.Resolve(json, TypeRegistry::Get<T>(), typeid(T));
        ref = Ref<T>(dynamic_cast<T*>(target));
    }
};

}  // namespace quill::platform

#define QUILL_ENUM(E, ...)                                                          \
    template <>                                                                     \
    struct quill::platform::EnumTraits<E> {                                         \
        static constexpr bool defined = true;                                       \
        static const std::vector<std::pair<E, std::string>>& Members() {            \
            using enum E;                                                           \
            static const auto members =                                             \
                ::quill::platform::detail::ZipEnum<E>(#__VA_ARGS__, {__VA_ARGS__}); \
            return members;                                                         \
        }                                                                           \
    }
