// Plain records as JSON text, the way the save file stores them: keys in declaration
// order, compact, nothing written as null; reading keeps defaults for absent keys,
// ignores unknown ones, and reports malformed text instead of failing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"

namespace quill::platform {

class JsonRecord {
public:
    template <class T>
    static std::string Write(const T& record) {
        OrderedJson json = FieldCodec<T>::Write(record, WriteContext{});
        ReplaceNulls(json);
        return json.dump();
    }

    // Nothing for empty text (no record, not an error) and for malformed text, which sets
    // `error` ("line L, column C: message"). A field of the wrong kind keeps its default and
    // is logged with `file`.
    template <class T>
    static std::optional<T> Read(std::string_view text, std::string* error = nullptr,
                                 const std::string& file = "record") {
        T record{};
        if (!ReadInto(text, record, error, file)) return std::nullopt;
        return record;
    }

    template <class T>
    static bool ReadInto(std::string_view text, T& record, std::string* error = nullptr,
                         const std::string& file = "record") {
        const auto json = Parse(text, error);
        if (!json) return false;
        ReadContext context;
        context.file = file;
        try {
            FieldCodec<T>::Read(*json, record, context);
        } catch (const std::exception& failure) {
            if (error) *error = failure.what();
            return false;
        }
        return true;
    }

private:
    static std::optional<Json> Parse(std::string_view text, std::string* error);
    static void ReplaceNulls(OrderedJson& json);
};

}  // namespace quill::platform
