#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Ref.h"

using namespace quill::platform;

TEST(Ref, ReadsNullOnceTargetIsGone) {
    auto* object = new Object();
    Ref<Object> ref(object);
    EXPECT_TRUE(ref);
    delete object;
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

namespace {
struct Derived : Object {};
}  // namespace

// Both compilers must pick the handle's own comparison over the one through T*, whether the
// pointer is const, derived, on either side, or found by std::find in a list of handles.
TEST(Ref, ComparesWithPointers) {
    Derived derived;
    Object other;
    const Ref<Object> ref(&derived);
    const Object* constant = &derived;
    EXPECT_TRUE(ref == &derived);
    EXPECT_TRUE(&derived == ref);
    EXPECT_TRUE(ref == constant);
    EXPECT_TRUE(ref != &other);
    EXPECT_FALSE(ref == nullptr);
    EXPECT_TRUE(ref == Ref<Derived>(&derived));

    std::vector<Ref<Object>> list{Ref<Object>(&other), ref};
    Object* const pointer = &derived;
    EXPECT_EQ(std::find(list.begin(), list.end(), pointer), list.begin() + 1);
    EXPECT_EQ(std::find(list.begin(), list.end(), constant), list.begin() + 1);
    std::erase(list, pointer);
    EXPECT_EQ(list.size(), 1u);
}
