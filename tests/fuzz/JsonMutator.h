// Mutations that know JSON, for the targets that read JSON files. Byte mutations rarely turn a
// string into a number or drop a key and still leave a document that parses; this changes one
// value of a parsed input into another of any type, drops, copies or renames a member, or moves
// a part of the document elsewhere, and writes it back. Half the time, and for input that does
// not parse, libFuzzer's own byte mutations run instead (with the target's dictionary).
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace quill::fuzz {

class JsonMutator {
    using Json = nlohmann::ordered_json;

public:
    // What a target's LLVMFuzzerCustomMutator returns.
    static std::size_t Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                              unsigned seed) {
        std::minstd_rand random(seed);
        if (random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
        auto document = Json::parse(data, data + size, nullptr, false);
        if (document.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
        JsonMutator mutator(document, random);
        mutator.Once();
        const std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
        std::memcpy(data, text.data(), text.size());
        return text.size();
    }

private:
    JsonMutator(Json& document, std::minstd_rand& random) : random_(random) { Collect(document); }

    void Collect(Json& node) {
        nodes_.push_back(&node);
        if (node.is_object()) {
            for (auto& [key, value] : node.items()) {
                keys_.push_back(key);
                Collect(value);
            }
        } else if (node.is_array()) {
            for (auto& value : node) Collect(value);
        }
    }

    std::size_t Pick(std::size_t count) { return random_() % count; }
    Json& AnyNode() { return *nodes_[Pick(nodes_.size())]; }
    std::string AnyKey() { return keys_.empty() ? "name" : keys_[Pick(keys_.size())]; }

    // Values at the edges of what readers expect: the limits of int and float, fractions where
    // counts go, paths that try to leave their folder, and a key of the document itself.
    Json Unusual() {
        switch (Pick(22)) {
            case 0:
                return 0;
            case 1:
                return -1;
            case 2:
                return 2147483647;
            case 3:
                return 2147483648LL;
            case 4:
                return -2147483649LL;
            case 5:
                return 4294967296LL;
            case 6:
                return 9223372036854775807LL;
            case 7:
                return 18446744073709551615ULL;
            case 8:
                return 1e10;
            case 9:
                return -1e10;
            case 10:
                return 3.5e38;
            case 11:
                return 1e300;
            case 12:
                return 1e-30;
            case 13:
                return -0.5;
            case 14:
                return true;
            case 15:
                return nullptr;
            case 16:
                return "";
            case 17:
                return "../../etc/passwd";
            case 18:
                return "/etc/passwd";
            case 19:
                return std::string(1000, 'x');
            case 20:
                return Json::array();
            default:
                return AnyKey();
        }
    }

    void Once() {
        Json& node = AnyNode();
        switch (Pick(7)) {
            case 0:
            case 1:
                node = Unusual();
                break;
            case 2:
                node = Json(AnyNode());
                break;  // a copy of another part (or of itself)
            case 3:
                node = Json::array({Json(node)});
                break;
            case 4:
                DropOrCopy(node);
                break;
            case 5:
                RenameMember(node);
                break;
            default:
                ChangeString(node);
                break;
        }
    }

    void DropOrCopy(Json& node) {
        if (!node.is_structured() || node.empty()) {
            node = Json::object({{AnyKey(), Unusual()}});
            return;
        }
        if (node.is_array()) {
            const std::size_t at = Pick(node.size());
            if (random_() % 2 == 0)
                node.erase(at);
            else
                node.insert(node.begin() + static_cast<std::ptrdiff_t>(Pick(node.size() + 1)),
                            Json(node[at]));
            return;
        }
        auto member = node.begin();
        std::advance(member, static_cast<std::ptrdiff_t>(Pick(node.size())));
        if (random_() % 2 == 0) {
            node.erase(member);
        } else {
            Json copy = *member;
            node[AnyKey()] = std::move(copy);
        }
    }

    void RenameMember(Json& node) {
        if (!node.is_object() || node.empty()) return DropOrCopy(node);
        auto member = node.begin();
        std::advance(member, static_cast<std::ptrdiff_t>(Pick(node.size())));
        Json value = std::move(member.value());
        node.erase(member);
        node[AnyKey()] = std::move(value);
    }

    // A string's bytes through libFuzzer's own mutations; the writer replaces what is not UTF-8.
    void ChangeString(Json& node) {
        if (!node.is_string()) {
            node = AnyKey();
            return;
        }
        std::string text = node.get<std::string>();
        const std::size_t size = text.size();
        text.resize(size * 2 + 8);
        text.resize(
            LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
        node = std::move(text);
    }

    std::minstd_rand& random_;
    std::vector<Json*> nodes_;
    std::vector<std::string> keys_;
};

}  // namespace quill::fuzz
