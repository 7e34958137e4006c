#include "platform/render/MaterialTween.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"

namespace quill::platform::testing {

namespace {

using TransformTweenTest = EngineTest;

TEST_F(TransformTweenTest, MovesOneAxisOrAllAndTargetsTheTransform) {
    Transform* head = scene->CreateGameObject("Head")->transform();
    head->SetLocalPosition({1, 1.6f, 2});
    TransformTween::LocalMoveY(head, 1.675f, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    TransformTween::Scale(head, 3, 1).SetEase(Ease::Linear);
    EXPECT_TRUE(TweenManager::IsTweening(head));
    Frames(5);
    EXPECT_TRUE(Near(head->localPosition(), {1, 1.6375f, 2}, 1e-4f));
    EXPECT_TRUE(Near(head->localScale(), {2, 2, 2}));
    Frames(15);
    EXPECT_TRUE(Near(head->localPosition(), {1, 1.6f, 2}, 1e-4f)) << "yoyo back";

    Transform* body = scene->CreateGameObject("Body")->transform();
    TransformTween::Move(body, {4, 0, -4}, 1).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_TRUE(Near(body->position(), {2, 0, -2}));
    scene->DestroyImmediate(body->gameObject());
    Frames(1);
    EXPECT_FALSE(TweenManager::IsTweening(body)) << "gone with its object";
    EXPECT_FALSE(TransformTween::LocalMove(nullptr, {1, 1, 1}, 1).IsActive());
}

TEST_F(TransformTweenTest, FastRotationTakesTheShortWayAndBeyond360TakesTheAnglesAsGiven) {
    struct Case {
        Vector3 start, to;
        RotateMode mode;
        Vector3 halfway;
    };
    const Case cases[] = {
        {{0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 0, 0}},
        {{0, 10, 0}, {0, 350, 0}, RotateMode::Fast, {0, 0, 0}},
        {{0, 350, 0}, {0, 10, 0}, RotateMode::FastBeyond360, {0, 180, 0}},
        {{0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 540}, RotateMode::FastBeyond360, {0, 0, 270}},
    };
    for (const Case& c : cases) {
        Transform* wheel = scene->CreateGameObject("Wheel")->transform();
        wheel->SetLocalEulerAngles(c.start);
        TransformTween::LocalRotate(wheel, c.to, 1, c.mode).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_TRUE(test::SameRotation(wheel->localRotation(), Quaternion::Euler(c.halfway)))
            << ::testing::PrintToString(c.to);
        Frames(5);
        EXPECT_TRUE(test::SameRotation(wheel->localRotation(), Quaternion::Euler(c.to)));
    }

    Transform* parent = scene->CreateGameObject("Parent")->transform();
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = scene->CreateGameObject("Child", parent)->transform();
    TransformTween::Rotate(child, {0, 0, 0}, 1);
    Frames(10);
    EXPECT_TRUE(test::SameRotation(child->rotation(), Quaternion::identity)) << "world angles";
}

TEST_F(TransformTweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    Transform* camera = scene->CreateGameObject("Camera")->transform();
    const Quaternion start = Quaternion::Euler(10, 20, 0);
    camera->SetLocalRotation(start);
    TransformTween::ShakeRotation(camera, 1, 5);
    float largest = 0;
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        largest = std::max(largest, Quaternion::Angle(camera->localRotation(), start));
        EXPECT_LE(Quaternion::Angle(camera->localRotation(), start), 5 * 1.8f) << "frame " << i;
    }
    EXPECT_GT(largest, 0.5f) << "it does shake";
    Frames(2);
    EXPECT_TRUE(test::SameRotation(camera->localRotation(), start));
    EXPECT_FALSE(TweenManager::IsTweening(camera));
}

TEST_F(TransformTweenTest, MaterialColoursFadeAndFloatsTweenOnTheMaterial) {
    auto* lamp = scene->CreateGameObject("Lamp")->AddComponent<MeshRenderer>();
    Material* material = lamp->material();
    MaterialTween::ColorTo(material, "_EmissionColor", Color::red, 1).SetEase(Ease::Linear);
    MaterialTween::FadeTo(material, 0, 1).SetEase(Ease::Linear);
    MaterialTween::FloatTo(material, "_Cutoff", 1, 1).SetEase(Ease::Linear);
    EXPECT_TRUE(TweenManager::IsTweening(material));
    Frames(5);
    EXPECT_EQ(material->emission, Color(0.5f, 0, 0, 1));
    EXPECT_NEAR(material->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(material->color.r, 1.0f) << "fading leaves the colour";
    EXPECT_NEAR(material->GetFloat("_Cutoff"), 0.5f, 1e-5f);

    EXPECT_EQ(TweenManager::Kill(material), 3);
    MaterialTween::ColorTo(material, Color::black, 1);
    lamp->SetMaterial(std::make_shared<Material>());
    Frames(1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0) << "a replaced material takes its tweens along";
}

}  // namespace

}  // namespace quill::platform::testing
