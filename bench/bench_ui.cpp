// One frame's UI work on a 2,000-element canvas: the layout pass (anchors, layout groups,
// fitters, scroll views, groups, masks) and the pointer hit test, alone, together and as
// part of a whole engine frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace quill::platform;

namespace {

// Each page makes 2 + 49 * 2 = 100 rects (page, content, and a row and label 49 times), so 20
// pages and the root come to 2,001. Graphics are 1 + 49 * 2 = 99 a page, 1,980 in all. Changing
// either constant changes what the timings stand for.
constexpr int kPages = 20;
constexpr int kRowsPerPage = 49;

// The RectTransform type is handed over at creation, so the object starts out with one in place of
// a plain transform. A null parent puts the rect at the root of the scene.
RectTransform* MakeRect(Scene& scene, const std::string& name, Transform* parent) {
    GameObject* object = scene.CreateGameObject(name, parent, TypeRegistry::Get<RectTransform>());
    return RectTransform::Of(object->transform());
}

// With the anchors on the parent's two opposite corners, a zero sizeDelta adds nothing to the
// parent's size, so the rect follows the parent whenever that is resized.
void Stretch(RectTransform* rect) {
    rect->anchorMin = Vector2::zero;
    rect->anchorMax = Vector2::one;
    rect->sizeDelta = Vector2::zero;
}

// A phone-sized canvas of 20 scrolling pages side by side, each a masked list of 49 rows
// (a bubble image with a rich-text label): 2,001 rects, 1,980 graphics.
int BuildCanvas() {
    Log::SetEcho(false);
    // The same size as the scaler's reference resolution below, so canvas units and pixels agree
    // and the sizes used here can be read as pixels.
    Screen::SetResolution(1080, 1920);
    Scene& scene = Engine::NewScene();
    RectTransform* root = MakeRect(scene, "UI", nullptr);
    root->gameObject()->AddComponent<Canvas>();
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->scaleMode = CanvasScaler::ScaleMode::scaleWithScreen;
    scaler->referenceResolution = {1080, 1920};
    for (int p = 0; p < kPages; ++p) {
        RectTransform* page = MakeRect(scene, "page", root);
        // Page p covers the fraction p/20 to (p+1)/20 of the width: page 0 runs from 0 to 0.05, or
        // 54 of 1,080 pixels. The cast matters, as integer division would give 0 for each left
        // edge.
        page->anchorMin = {p / static_cast<float>(kPages), 0.0f};
        page->anchorMax = {(p + 1) / static_cast<float>(kPages), 1.0f};
        page->sizeDelta = Vector2::zero;
        page->gameObject()->AddComponent<Image>();
        page->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.9f;
        page->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = MakeRect(scene, "content", page);
        // Anchors and pivot all sit on the page's top edge, so the content grows downwards as the
        // fitter makes it taller.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = Vector2::zero;
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        list->spacing = 4;
        // The group only places the rows and leaves their 60 units of height alone. A list is then
        // 49 * 60 + 48 * 4 = 3,132 high against a page of 1,920, which gives the mask something to
        // cut and the scroll view something to scroll.
        list->childControlHeight = false;
        list->childForceExpandHeight = false;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::preferredSize;
        auto* scroll = page->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        for (int r = 0; r < kRowsPerPage; ++r) {
            RectTransform* row = MakeRect(scene, "row", content);
            row->sizeDelta = {0, 60};
            row->gameObject()->AddComponent<Image>();
            RectTransform* label = MakeRect(scene, "label", row);
            Stretch(label);
            auto* text = label->gameObject()->AddComponent<Text>();
            text->text = "<b>Row</b> " + std::to_string(r) + " <sprite name=dot>";
            // Labels stay out of the hit test, which leaves the page and row images as its
            // targets: 20 * 50 = 1,000.
            text->raycastTarget = false;
        }
        // Comes after the rows are in, since a normalised position has meaning only against the
        // full height of the content.
        scroll->SetVerticalNormalizedPosition(0.0f);
    }
    // Lays the canvas out once before any timing starts. CanvasHitTest depends on this, as its own
    // loop never rebuilds.
    CanvasSystem::Rebuild();
    return static_cast<int>(scene.objectCount());
}

// The draw list has to be counted before the engine shuts down. The resolution is then set to 1920
// x 1080 so that benchmarks run later in the same process don't inherit the phone size.
void Finish(benchmark::State& state, int rects) {
    state.counters["rects"] = rects;
    state.counters["graphics"] = static_cast<double>(CanvasSystem::drawList().size());
    Engine::Shutdown();
    Screen::SetResolution(1920, 1080);
}

// Nothing on the canvas is changed between iterations, so this is the price of a pass over a
// canvas that is already laid out.
void CanvasLayout(benchmark::State& state) {
    const int rects = BuildCanvas();
    for (auto _ : state) {
        CanvasSystem::Rebuild();
        benchmark::DoNotOptimize(CanvasSystem::drawList().data());
    }
    Finish(state, rects);
}

void CanvasHitTest(benchmark::State& state) {
    const int rects = BuildCanvas();
    EventSystem* events = EventSystem::current();
    for (auto _ : state) {
        // The middle of the 1080 x 1920 screen.
        auto hits = events->RaycastAll({540, 960});
        benchmark::DoNotOptimize(hits.data());
    }
    Finish(state, rects);
}

// The figure that matters: what one frame spends on the canvas before routing the pointer.
void CanvasLayoutAndHitTest(benchmark::State& state) {
    const int rects = BuildCanvas();
    EventSystem* events = EventSystem::current();
    for (auto _ : state) {
        CanvasSystem::Rebuild();
        auto hits = events->RaycastAll({540, 960});
        benchmark::DoNotOptimize(hits.data());
    }
    Finish(state, rects);
}

// A whole engine frame over the canvas: the pass before pointer routing, the routing itself
// and the pass again before drawing.
void CanvasFrame(benchmark::State& state) {
    const int rects = BuildCanvas();
    // Set once and never moved, so the frames measure routing for a pointer at rest. The reset at
    // the end keeps this position from reaching later benchmarks.
    Input::SetPointer({540, 960});
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    Finish(state, rects);
    Input::Reset();
}

}  // namespace

BENCHMARK(CanvasLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasLayoutAndHitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasFrame)->Unit(benchmark::kMicrosecond);
