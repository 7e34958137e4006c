// The children of a transform, or the roots of a scene, as the game sees them: an object
// handed to Destroy has left the list at once, though it lives on to the end of the frame.
// A view over the hierarchy, read as it stands while it is walked; destroying an object
// while walking it is safe.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace quill::platform {

class Transform;

class ChildList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Transform*;
        using difference_type = std::ptrdiff_t;
        using pointer = Transform* const*;
        using reference = Transform* const&;

        Iterator() = default;
        Iterator(pointer at, pointer end) : at_(at), end_(end) { SkipQueued(); }
        reference operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            SkipQueued();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipQueued();

        pointer at_ = nullptr;
        pointer end_ = nullptr;
    };

    explicit ChildList(const std::vector<Transform*>& all) : all_(&all) {}

    Iterator begin() const { return {all_->data(), all_->data() + all_->size()}; }
    Iterator end() const {
        const auto* last = all_->data() + all_->size();
        return {last, last};
    }
    std::size_t size() const;
    bool empty() const { return begin() == end(); }
    // Null for an index out of range.
    Transform* operator[](std::size_t index) const;
    Transform* front() const { return (*this)[0]; }
    Transform* back() const;

    // Whether Destroy was called on this very object (its children leave with it).
    static bool Queued(const Transform* transform);

private:
    const std::vector<Transform*>* all_;
};

}  // namespace quill::platform
