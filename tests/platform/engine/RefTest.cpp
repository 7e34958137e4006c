#include <gtest/gtest.h>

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
