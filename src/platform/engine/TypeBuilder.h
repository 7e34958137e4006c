// The registration block beside each class: QUILL_TYPE(Player, Behaviour) { type.Field(...); }
// adds the type's name, base, factory, fields and methods to the TypeRegistry at start-up.
#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"

namespace quill::platform {

class Log;
void LogArgError(std::string_view method, std::string_view expected, const MethodArg& arg);
// The JSON a content asset holds, for a record argument given as the asset's path; null when
// the file is missing or is not JSON.
Json ReadArgAsset(const std::string& path);

// Stays false for everything but std::variant, whose specialisation below sends ArgConvert::From
// to PickAlternative.
template <class T>
struct IsVariant : std::false_type {};
template <class... A>
struct IsVariant<std::variant<A...>> : std::true_type {};

// Converts a call-by-name argument to a parameter type; false when it cannot.
template <class P>
struct ArgConvert {
    // The branch is chosen at compile time from the decayed parameter type, so a const
    // std::string& parameter is converted into a plain std::string the caller holds. Bool, number,
    // text and reference parameters accept a null or empty argument as false, zero, empty text or
    // a null reference; a structured parameter refuses it.
    static bool From(const MethodArg& arg, std::decay_t<P>& out) {
        using D = std::decay_t<P>;
        const Json& v = arg.value;
        // Tested before the integers because std::is_integral_v is true for bool as well. Text
        // other than "true" or "1" converts to false and is not reported as a failure.
        if constexpr (std::is_same_v<D, bool>) {
            if (v.is_boolean())
                out = v.get<bool>();
            else if (v.is_number())
                out = v.get<double>() != 0.0;
            else if (v.is_string())
                out = v.get<std::string>() == "true" || v.get<std::string>() == "1";
            else if (v.is_null())
                out = false;
            else
                return false;
            return true;
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            using Number = typename std::conditional_t<std::is_enum_v<D>, std::underlying_type<D>,
                                                       std::type_identity<D>>::type;
            // For an enum, Number is its underlying type. A FieldError from NumberAs becomes a
            // plain false here, so the exception does not reach the caller of the method.
            if (v.is_number()) {
                try {
                    out = static_cast<D>(NumberAs<Number>(v));
                    return true;
                } catch (const FieldError&) {
                    return false;
                }
            }
            // The remaining kinds are gathered in the widest signed type first and checked against
            // Number's range afterwards.
            long long number = 0;
            if (v.is_boolean())
                number = v.get<bool>() ? 1 : 0;
            else if (v.is_string()) {
                const std::string s = v.get<std::string>();
                auto result = std::from_chars(s.data(), s.data() + s.size(), number);
                // The whole text must be the number: "12" gives 12, while "12a", " 12" and the
                // empty string are refused.
                if (result.ec != std::errc{} || result.ptr != s.data() + s.size()) return false;
            } else if (v.is_null())
                number = 0;
            else
                return false;
            // Without this check the cast would wrap: "70000" for a 16-bit signed parameter would
            // arrive as 4464, and "-1" for an unsigned one as a huge number.
            if (!std::in_range<Number>(number)) return false;
            out = static_cast<D>(number);
            return true;
        } else if constexpr (std::is_floating_point_v<D>) {
            if (v.is_number()) {
                try {
                    out = NumberAs<D>(v);
                } catch (const FieldError&) {
                    return false;
                }
            } else if (v.is_string()) {
                // std::stod throws when the text holds no number or one too large for a double,
                // and the catch below turns both into a failed conversion. It also stops quietly
                // at the first character it cannot use, so for "1.5x" used is 3 against a size of
                // 4 and the text is refused.
                try {
                    size_t used = 0;
                    const std::string s = v.get<std::string>();
                    const double number = std::stod(s, &used);
                    if (used != s.size()) return false;
                    // Wrapped as JSON so that text passes through the same NumberAs conversion as
                    // a JSON number does.
                    out = NumberAs<D>(Json(number));
                } catch (const std::exception&) {
                    return false;
                }
            } else if (v.is_null())
                out = 0;
            else
                return false;
            return true;
        } else if constexpr (std::is_same_v<D, std::string>) {
            // Other kinds arrive as their JSON text, so the number 5 becomes "5" and an object its
            // serialised form.
            if (v.is_string())
                out = v.get<std::string>();
            else if (v.is_null())
                out.clear();
            else
                out = v.dump();
            return true;
        } else if constexpr (std::is_pointer_v<D>) {
            using Target = std::remove_cv_t<std::remove_pointer_t<D>>;
            out =
                dynamic_cast<D>(ResolveArgObject(arg, typeid(Target), TypeRegistry::Get<Target>()));
            // A null result is a failure only when the argument did refer to an object, meaning
            // that it could not be resolved to Target. An empty reference is passed on as a null
            // pointer.
            return out != nullptr || !arg.object;
        } else if constexpr (IsRef<D>::value) {
            using Target =
                std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<D>().get())>>;
            out = D(dynamic_cast<Target*>(
                ResolveArgObject(arg, typeid(Target), TypeRegistry::Get<Target>())));
            // The same rule as for raw pointers: an empty reference is accepted, an object that
            // does not resolve to Target is not.
            return out || !arg.object;
        } else if constexpr (IsVariant<D>::value) {
            // The alternative of the value's own kind first, then any that takes it.
            return PickAlternative(arg, out, true) || PickAlternative(arg, out, false);
        } else {
            return FromStructured(arg, out);
        }
    }

    // Whether the value is written the way a parameter of type A is (a number for an int,
    // text for a string, an object or array for a record or vector).
    template <class A>
    static bool OfKind(const MethodArg& arg) {
        const Json& v = arg.value;
        // A floating type counts whole numbers as its own kind too, so given 3 a variant<float,
        // int> takes the float, being listed first.
        if constexpr (std::is_same_v<A, bool>)
            return v.is_boolean();
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
            return v.is_number_integer();
        else if constexpr (std::is_floating_point_v<A>)
            return v.is_number();
        else if constexpr (std::is_same_v<A, std::string>)
            return v.is_string();
        else if constexpr (std::is_pointer_v<A> || IsRef<A>::value)
            return static_cast<bool>(arg.object);
        else
            return v.is_object() || v.is_array();
    }

    // Tries the alternatives in declared order by recursing on I. The strict pass matters when an
    // early alternative would convert a foreign value: for "5" and variant<int, std::string>, int
    // is skipped by OfKind and the string is chosen, whereas the loose pass alone would have
    // parsed it to the int 5.
    template <size_t I = 0>
    static bool PickAlternative(const MethodArg& arg, std::decay_t<P>& out, bool sameKindOnly) {
        using D = std::decay_t<P>;
        // Past the last alternative: nothing took the value, and out is unchanged.
        if constexpr (I == std::variant_size_v<D>) {
            return false;
        } else {
            using A = std::variant_alternative_t<I, D>;
            if (!sameKindOnly || OfKind<A>(arg)) {
                // Converted into a temporary, so an alternative that fails leaves the variant as
                // it was. Each alternative tried has to be default-constructible.
                A value{};
                if (ArgConvert<A>::From(arg, value)) {
                    out = std::move(value);
                    return true;
                }
            }
            return PickAlternative<I + 1>(arg, out, sameKindOnly);
        }
    }

    // A record or a value type (vector, colour) decoded the way a scene field of its type is;
    // a record may also come as the path of a content asset that holds one.
    static bool FromStructured(const MethodArg& arg, std::decay_t<P>& out) {
        using D = std::decay_t<P>;
        // A copy, because a path is replaced below by the content it names.
        Json value = arg.value;
        // For a type with HasAdlJson the string itself goes to its codec; for the others it is
        // taken as an asset path.
        if constexpr (!HasAdlJson<D>) {
            if (value.is_string()) value = ReadArgAsset(value.get<std::string>());
        }
        // Covers both an argument without a value and an asset that could not be read, as
        // ReadArgAsset returns null for that.
        if (value.is_null()) return false;
        ReadContext context;
        context.file = "callback argument";
        try {
            // Decoded into a local first, so a read that throws halfway does not leave a
            // half-filled record in out.
            D decoded{};
            FieldCodec<D>::Read(value, decoded, context);
            out = std::move(decoded);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // A GameObject argument given to a component parameter picks that component, and back.
    static Object* ResolveArgObject(const MethodArg& arg, std::type_index type,
                                    const TypeInfo* info);
};

// Takes the target type as run-time values, so the look-up itself is no template and has one body
// for all parameter types.
Object* ResolveArgObjectImpl(const MethodArg& arg, std::type_index type, const TypeInfo* info);

template <class P>
Object* ArgConvert<P>::ResolveArgObject(const MethodArg& arg, std::type_index type,
                                        const TypeInfo* info) {
    // A null result tells From that no fitting object was found; From then separates that from an
    // empty reference.
    return ResolveArgObjectImpl(arg, type, info);
}

// The parameter's type as a log line names it: its registered name when it has one.
template <class P>
std::string ArgTypeName() {
    using D = std::remove_pointer_t<std::decay_t<P>>;
    // Pointers are stripped first, so a Player* parameter is named as the registered Player. An
    // unregistered type falls back to the compiler's own name for it, which differs between
    // compilers.
    if (const TypeInfo* info = TypeRegistry::Get<D>()) return info->name;
    return typeid(D).name();
}

// Follows the branches of ArgConvert::From and must change with them; bool again comes before the
// integers. A variant has no kind of its own and is reported as Structured.
template <class P>
constexpr ArgKind KindOf() {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_pointer_v<D> || IsRef<D>::value)
        return ArgKind::Object;
    else
        return ArgKind::Structured;
}

// Fills one TypeInfo with closures that hide T behind a void* instance, so callers can read, write
// and call by name without knowing the class. Each call returns the builder, which allows
// chaining.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        // The closures capture the member pointer and not an instance, so one entry serves all
        // objects of the type. Writing decodes straight into the member.
        info_.fields.push_back(
            FieldInfo{name,
                      [member](const void* self, const WriteContext& context) {
                          return FieldCodec<F>::Write(Self(self)->*member, context);
                      },
                      [member](void* self, const Json& value, ReadContext& context) {
                          FieldCodec<F>::Read(value, Self(self)->*member, context);
                      }});
        return *this;
    }

    // A process-wide value (a static member) reachable by name like a field.
    template <class F>
    TypeBuilder& StaticField(const char* name, F* variable) {
        // The instance is ignored, and the captured address must stay valid for as long as the
        // registry is used, as a static member's does.
        info_.fields.push_back(
            FieldInfo{name,
                      [variable](const void*, const WriteContext& context) {
                          return FieldCodec<F>::Write(*variable, context);
                      },
                      [variable](void*, const Json& value, ReadContext& context) {
                          FieldCodec<F>::Read(value, *variable, context);
                      }});
        return *this;
    }

    // A value read and written through accessors (so that writing it has its effect).
    // A null setter makes it read-only; `derived` ones are not copied by Instantiate.
    template <class F, class G, class S>
    TypeBuilder& Property(const char* name, G getter, S setter, bool derived = false) {
        // F is named by the caller because the accessors may use another form of the type, such as
        // a const reference; the getter's result is cast to F before it is encoded.
        FieldInfo field;
        field.name = name;
        field.derived = derived;
        field.read = [getter](const void* self, const WriteContext& context) {
            return FieldCodec<F>::Write(static_cast<F>((Self(self)->*getter)()), context);
        };
        // Passing nullptr as the setter selects this branch at compile time. Writing then throws
        // FieldError, the same way a value of the wrong shape is reported.
        if constexpr (std::is_null_pointer_v<S>) {
            field.write = [fieldName = std::string(name)](void*, const Json&, ReadContext&) {
                throw FieldError(fieldName + " is read-only");
            };
        } else {
            field.write = [setter](void* self, const Json& value, ReadContext& context) {
                // The setter runs only after the whole value has been decoded; a bad value throws
                // before the object is touched.
                F decoded{};
                FieldCodec<F>::Read(value, decoded, context);
                (Self(self)->*setter)(decoded);
            };
        }
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // Const and non-const member functions have different pointer types, hence two overloads. Both
    // hand the signature on to AddMethod.
    template <class R, class... A>
    TypeBuilder& Method(const char* name, R (T::*method)(A...)) {
        AddMethod<R, A...>(name, method);
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& Method(const char* name, R (T::*method)(A...) const) {
        AddMethod<R, A...>(name, method);
        return *this;
    }

    // A static function reachable by name like a method (the instance is ignored).
    template <class R, class... A>
    TypeBuilder& StaticMethod(const char* name, R (*function)(A...)) {
        // A MethodArg carries a single value or object, so there is nothing to fill a second
        // parameter from.
        static_assert(sizeof...(A) <= 1, "methods called by name take zero or one argument");
        MethodInfo info;
        info.name = name;
        // Without a parameter argKind keeps its default, None, and whatever argument is passed is
        // ignored.
        if constexpr (sizeof...(A) == 0) {
            info.invoke = [function](void*, const MethodArg&) {
                function();
                return true;
            };
        } else {
            using P = std::tuple_element_t<0, std::tuple<A...>>;
            info.argKind = KindOf<P>();
            std::string methodName = name;
            info.invoke = [function, methodName](void*, const MethodArg& arg) {
                std::decay_t<P> value{};
                // On failure the function is not called. The message is logged here because
                // callers of invoke take false to mean already logged.
                if (!ArgConvert<P>::From(arg, value)) {
                    LogArgError(methodName, ArgTypeName<P>(), arg);
                    return false;
                }
                function(value);
                return true;
            };
        }
        info_.methods.push_back(std::move(info));
        return *this;
    }

    // Lower runs Awake earlier when a scene or subtree is created; the default is 0.
    TypeBuilder& Priority(int priority) {
        info_.priority = priority;
        return *this;
    }

private:
    // For types derived from Object the void* must have been made from an Object*. Casting it
    // directly to T* would give a wrong address wherever the Object part does not sit at the start
    // of T, so the cast goes through Object first. Plain records are passed as T* itself.
    static T* Self(void* self) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(static_cast<Object*>(self));
        else
            return static_cast<T*>(self);
    }
    static const T* Self(const void* self) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const T*>(static_cast<const Object*>(self));
        else
            return static_cast<const T*>(self);
    }

    // R and A are given explicitly by Method; M is deduced and is either the const or the
    // non-const member pointer.
    template <class R, class... A, class M>
    void AddMethod(const char* name, M method) {
        static_assert(sizeof...(A) <= 1, "methods called by name take zero or one argument");
        MethodInfo info;
        info.name = name;
        if constexpr (sizeof...(A) == 0) {
            info.argKind = ArgKind::None;
            info.invoke = [method](void* self, const MethodArg&) {
                (Self(self)->*method)();
                return true;
            };
        } else {
            using P = std::tuple_element_t<0, std::tuple<A...>>;
            info.argKind = KindOf<P>();
            std::string methodName = name;
            info.invoke = [method, methodName](void* self, const MethodArg& arg) {
                // Lives only until invoke returns, so a method taking a reference must copy what
                // it wants to keep. The method's own return value is dropped; true says only that
                // it was called.
                std::decay_t<P> value{};
                if (!ArgConvert<P>::From(arg, value)) {
                    LogArgError(methodName, ArgTypeName<P>(), arg);
                    return false;
                }
                (Self(self)->*method)(value);
                return true;
            };
        }
        info_.methods.push_back(std::move(info));
    }

    // The registry owns the entry; the builder is needed only while the registration block runs.
    TypeInfo& info_;
};

class Component;

namespace detail {
// Creates the entry, sets what can be derived from T, then runs the registration block on it. The
// constant true result exists so that a static variable can be initialised with the call.
template <class T, class Base>
bool RegisterType(const char* name, void (*build)(TypeBuilder<T>&)) {
    // Only the base's type index is stored, with void standing for no base, so the base need not
    // be registered yet. Static initialisers in different source files have no fixed order.
    TypeInfo& info = TypeRegistry::Add(
        name, typeid(T),
        std::is_void_v<Base> ? std::type_index(typeid(void)) : std::type_index(typeid(Base)));
    // Tells users of the entry which pointer to pass as self, and must agree with the test in
    // TypeBuilder::Self.
    info.isObject = std::is_base_of_v<Object, T>;
    // An abstract type or one without a default constructor is still registered for look-up and as
    // a base, but its createComponent stays empty.
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeBuilder<T> builder(info);
    build(builder);
    return true;
}
}  // namespace detail

}  // namespace quill::platform

// Declares the build function, registers the type while initialising a static constant, and ends
// in the function's header so that the braces after the macro become its body. QUILL_TYPE(Player,
// Behaviour) yields QuillBuild_Player and quillRegistered_Player; as the name is pasted into
// identifiers, it must be unqualified.
#define QUILL_REGISTER_IMPL(T, Base, id)                                        \
    static void QuillBuild_##id(::quill::platform::TypeBuilder<T>& type);       \
    [[maybe_unused]] static const bool quillRegistered_##id =                   \
        ::quill::platform::detail::RegisterType<T, Base>(#T, &QuillBuild_##id); \
    static void QuillBuild_##id([[maybe_unused]] ::quill::platform::TypeBuilder<T>& type)

// A behaviour or component type: its base is another registered type.
#define QUILL_TYPE(T, Base) QUILL_REGISTER_IMPL(T, Base, T)
// A plain record (no base), such as a save-file or scene-authored record.
#define QUILL_RECORD(T) QUILL_REGISTER_IMPL(T, void, T)
