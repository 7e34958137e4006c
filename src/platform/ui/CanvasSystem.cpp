/*
 * Turns the registered canvases into one flat, sorted draw list. Rebuild orders the active root
 * canvases by their place in the hierarchy and runs a Pass on each, which flattens the tree into
 * nodes, sizes them first horizontally and then vertically, and finally places them and emits
 * items. All of it works on a single shared State: nodes are refilled for each canvas, while
 * items, clips and batches accumulate until SortByBatch puts the whole list in order. Raw pointers
 * are kept between rebuilds, so changes must mark the list dirty and a scene's end must reset it.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerTargets.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"

namespace quill::platform {

namespace {

// One transform of the canvas being laid out, in depth-first order: a subtree is the range
// [index, end), so children come after their parent and bottom-up is a backward walk.
struct Node {
    Transform* transform = nullptr;
    RectTransform* rect = nullptr;  // null for a plain Transform: it has no rect of its own
    // Index into State::nodes, -1 for the root; an index stays valid when the vector grows, a
    // pointer would not.
    int parent = -1;
    int end = 0;
    // In the node's own units, before its world matrix scales it; Set fills it one axis at a time.
    Vector2 size;
    // The three requests are indexed by axis, 0 for width and 1 for height. They stay 0 when no
    // group or fitter would read them.
    float min[2] = {0.0f, 0.0f};
    float preferred[2] = {0.0f, 0.0f};
    float flexible[2] = {0.0f, 0.0f};
    Matrix4x4 world;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // Index into State::clips, inherited from the parent unless this node clips.
    int clip = -1;
    int batch = 0;
};

// Draw order between canvases: overlays above camera canvases, then sortingOrder, then
// hierarchy order.
struct Batch {
    // 1 for overlay canvases and 0 for the others, compared before sortingOrder.
    int rank = 0;
    int sortingOrder = 0;
};

struct State {
    std::vector<Canvas*> canvases;
    std::vector<Node> nodes;
    // Scratch space for GroupChildren, overwritten by each call.
    std::vector<LayoutGroup::Child> children;
    std::vector<CanvasSystem::DrawItem> items;
    // Runs parallel to items while they are collected: entry i is the batch of item i. Every push
    // to one needs a push to the other.
    std::vector<int> itemBatches;
    std::vector<CanvasSystem::Clip> clips;
    std::vector<Batch> batches;
    // Starts true so that the first RebuildIfDirty lays everything out.
    bool dirty = true;
    // Set while Rebuild runs, so that layout code that asks for a rebuild does not start a nested
    // one over the same vectors.
    bool building = false;
};
State& state() {
    static State s;
    return s;
}

// A layout size from several sources: among those that set it (>= 0) the
// highest priority wins, and the largest value among equals.
struct LayoutValue {
    float value;
    int priority = INT_MIN;
    explicit LayoutValue(float fallback) : value(fallback) {}
    // Offers of 30 and 50 at priority 0 and then 20 at priority 1 end at 20; an offer of -1 counts
    // as unset and changes nothing.
    void Offer(float offered, int offeredPriority) {
        if (offered < 0.0f) return;
        if (offeredPriority > priority || (offeredPriority == priority && offered > value)) {
            value = offered;
            priority = offeredPriority;
        }
    }
};

// Sibling indices from the topmost ancestor down. Compared lexicographically they give depth-first
// order: {0, 2} comes before {0, 10}, and a parent's path, being a prefix, before its children's.
std::vector<int> HierarchyPath(const Transform* transform) {
    std::vector<int> path;
    for (const Transform* t = transform; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// An ancestor scaled to 0 gives 0 here instead of an infinity or NaN that would spread through the
// matrices.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

// parent * TRS(position, rotation, scale); UI rects are seldom rotated, and without a
// rotation the product is a scale of the parent's axes and one transformed point.
Matrix4x4 Compose(const Matrix4x4& parent, const Vector3& position, const Quaternion& rotation,
                  const Vector3& scale) {
    // Exact comparison is enough: a rotation that is merely close to identity takes the general
    // path and is still correct.
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f || rotation.w != 1.0f)
        return parent * Matrix4x4::TRS(position, rotation, scale);
    Matrix4x4 m = parent;
    m.m00 *= scale.x, m.m10 *= scale.x, m.m20 *= scale.x, m.m30 *= scale.x;
    m.m01 *= scale.y, m.m11 *= scale.y, m.m21 *= scale.y, m.m31 *= scale.y;
    m.m02 *= scale.z, m.m12 *= scale.z, m.m22 *= scale.z, m.m32 *= scale.z;
    // Uses the parent's matrix and not m, whose axes have already been scaled; the position is not
    // subject to the node's own scale.
    const Vector4 at = parent * Vector4(position.x, position.y, position.z, 1.0f);
    m.m03 = at.x, m.m13 = at.y, m.m23 = at.z, m.m33 = at.w;
    return m;
}

// Only items are reordered. The itemBatches entries keep the collection order, so they no longer
// match the items once this has sorted.
void SortByBatch(State& s) {
    const auto order = [&](int batch) {
        return std::pair(s.batches[batch].rank, s.batches[batch].sortingOrder);
    };
    if (std::is_sorted(s.itemBatches.begin(), s.itemBatches.end(),
                       [&](int a, int b) { return order(a) < order(b); }))
        return;
    std::vector<int> indices(s.items.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    // Stability keeps the collection order within equal keys, which is hierarchy order. Batches
    // (0, 5), (1, 0) and (0, 1) come out as (0, 1), (0, 5), (1, 0).
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        return order(s.itemBatches[a]) < order(s.itemBatches[b]);
    });
    std::vector<CanvasSystem::DrawItem> sorted;
    sorted.reserve(s.items.size());
    for (int i : indices) sorted.push_back(s.items[i]);
    s.items = std::move(sorted);
}

// Gives the centre of the object's rect on the screen, or nothing when the object is null,
// inactive, has no rect or lies under no enabled canvas.
std::optional<Vector2> LocateOnCanvas(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const RectTransform* rect = RectTransform::Of(object->transform());
    if (!rect || !CanvasSystem::CanvasOf(rect)) return std::nullopt;
    // Whatever changed since the last frame is where the player now sees it.
    CanvasSystem::Rebuild();
    return RectTransformUtility::ScreenQuadOf(rect).Center();
}

// Only the side effects of this initializer matter: it hooks the rebuild, the reset and the
// locator in during static initialization.
[[maybe_unused]] const bool registered = [] {
    Engine::AddStage(FrameStage::Render, [] { CanvasSystem::Rebuild(); });
    Engine::AddSceneEndHook([] { CanvasSystem::Reset(); });
    PointerTargets::AddLocator(LocateOnCanvas);
    return true;
}();

}  // namespace

// Lays out one root canvas. The steps talk to each other through the shared node list, so their
// order in Run is part of the contract.
class CanvasSystem::Pass {
public:
    // Steps dereference root_ without a check; Rebuild creates a pass only for a canvas that has a
    // rect.
    Pass(State& s, Canvas* canvas) : s_(s), canvas_(canvas), root_(canvas->rectTransform()) {}

    void Run() {
        DriveRoot();
        s_.nodes.clear();
        Collect(root_, -1);
        // Width is settled completely before height because a graphic's preferred height depends
        // on its final width. Within an axis, the requests must exist before Set lets fitters and
        // groups use them.
        for (int axis = 0; axis < 2; ++axis) {
            Inputs(axis);
            Set(axis);
        }
        SettleScrolls();
        Place();
    }

private:
    // A root canvas covers the screen: its size is the screen in canvas units.
    void DriveRoot() {
        const Vector2 screen{static_cast<float>(Screen::width()),
                             static_cast<float>(Screen::height())};
        const float scale = canvas_->scaleFactor();
        // With both anchors at one point the parent contributes nothing, so sizeDelta is the whole
        // size. A 1600x1200 screen at scale 2 gives 800x600 units centred at (800, 600).
        root_->anchorMin = Vector2::zero;
        root_->anchorMax = Vector2::zero;
        root_->pivot = {0.5f, 0.5f};
        root_->sizeDelta = screen / scale;
        const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        if (Transform* parent = root_->parent()) {
            const Vector3 parentScale = parent->lossyScale();
            root_->SetPosition(centre);
            root_->SetRotation(Quaternion::identity);
            // Dividing out the parent's scale leaves the canvas at the wanted world scale: 2 under
            // a parent scaled by 4 becomes a local 0.5.
            root_->SetLocalScale({SafeDivide(scale, parentScale.x),
                                  SafeDivide(scale, parentScale.y),
                                  SafeDivide(scale, parentScale.z)});
        } else {
            root_->SetLocalPosition(centre);
            root_->SetLocalRotation(Quaternion::identity);
            root_->SetLocalScale({scale, scale, scale});
        }
        // Read back last, since under a parent the local position differs from the screen centre
        // set above.
        root_->SetAnchoredPosition(static_cast<Vector2>(root_->localPosition()));
    }

    // Appends the subtree depth first. A root whose first child has one child and whose second has
    // none gets indices 0 to 3, with the first child's range being [1, 3).
    void Collect(Transform* transform, int parent) {
        const int index = static_cast<int>(s_.nodes.size());
        Node& node = s_.nodes.emplace_back();
        node.transform = transform;
        node.rect = RectTransform::Of(transform);
        node.parent = parent;
        for (Transform* child : transform->children()) {
            // A skipped child takes its whole subtree with it, so it neither takes up room in a
            // group nor gets drawn.
            if (!child->gameObject()->activeInHierarchy()) continue;
            const RectTransform* rect = RectTransform::Of(child);
            if (rect && rect->parts().canvas && !rect->parts().canvas->enabled()) continue;
            Collect(child, index);
        }
        // Indexed afresh because the recursion may have reallocated the vector and left the
        // reference above dangling.
        s_.nodes[index].end = static_cast<int>(s_.nodes.size());
    }

    // The children of node `index` that its layout group places.
    std::span<const LayoutGroup::Child> GroupChildren(int index) {
        // The returned span looks into the shared scratch vector, so it holds only until the next
        // call.
        s_.children.clear();
        const Node& node = s_.nodes[index];
        // Jumping to each child's end steps over its descendants and visits direct children only.
        for (int j = index + 1; j < node.end; j = s_.nodes[j].end) {
            const Node& child = s_.nodes[j];
            if (!child.rect) continue;
            const LayoutElement* element = child.rect->parts().layoutElement;
            if (element && element->ignoreLayout) continue;
            LayoutGroup::Child entry;
            entry.rect = child.rect;
            for (int axis = 0; axis < 2; ++axis) {
                entry.min[axis] = child.min[axis];
                entry.preferred[axis] = child.preferred[axis];
                entry.flexible[axis] = child.flexible[axis];
            }
            s_.children.push_back(entry);
        }
        return s_.children;
    }

    // The root counts as ungrouped, and so does a child of a plain transform.
    bool InGroup(const Node& node) const {
        if (node.parent < 0) return false;
        const RectTransform* parent = s_.nodes[node.parent].rect;
        return parent && parent->parts().layoutGroup;
    }

    // Bottom-up: the sizes each element asks for along `axis`, for the group or fitter that
    // reads them.
    void Inputs(int axis) {
        // Walking backwards finishes the children before their parent's group sums up their
        // requests.
        for (int i = static_cast<int>(s_.nodes.size()) - 1; i >= 0; --i) {
            Node& node = s_.nodes[i];
            if (!node.rect) continue;
            const RectTransform::Parts& parts = node.rect->parts();
            // Nobody reads the request of a rect that has no group or fitter and is not in a
            // group, so measuring it is skipped.
            if (!parts.layoutGroup && !parts.sizeFitter && !InGroup(node)) continue;
            LayoutValue min(0.0f), preferred(0.0f), flexible(0.0f);
            if (LayoutGroup* group = parts.layoutGroup) {
                // The totals read below are the results of this call for the same axis.
                group->CalculateLayoutInput(axis, GroupChildren(i));
                min.Offer(group->totalMinSize(axis), 0);
                preferred.Offer(group->totalPreferredSize(axis), 0);
                flexible.Offer(group->totalFlexibleSize(axis), 0);
            }
            if (const Graphic* graphic = parts.graphic) {
                // Changes no value, but raises the priority to 0, so a layout element with a
                // negative priority cannot set the minimum over a graphic.
                min.Offer(0.0f, 0);
                // The width used for the height is the one Set(0) settled, so it is final here.
                preferred.Offer(
                    axis == 0 ? graphic->preferredWidth() : graphic->PreferredHeight(node.size.x),
                    0);
            }
            // With a graphic that prefers 80, an element asking for 50 wins at priority 1 but
            // loses at priority 0, where the larger value counts.
            if (const LayoutElement* element = parts.layoutElement) {
                const int priority = element->layoutPriority;
                min.Offer(axis == 0 ? element->minWidth : element->minHeight, priority);
                preferred.Offer(axis == 0 ? element->preferredWidth : element->preferredHeight,
                                priority);
                flexible.Offer(axis == 0 ? element->flexibleWidth : element->flexibleHeight,
                               priority);
            }
            node.min[axis] = min.value;
            // The preferred size never falls below the minimum: a minimum of 100 turns a preferred
            // 60 into 100.
            node.preferred[axis] = std::max(min.value, preferred.value);
            node.flexible[axis] = flexible.value;
        }
    }

    // Top-down: each rect's size along `axis` from its parent's, then its fitters, then the
    // placement of its children by its group.
    void Set(int axis) {
        // Walking forwards means the parent's size is final on this axis, and its group has run,
        // before a child is sized.
        for (int i = 0; i < static_cast<int>(s_.nodes.size()); ++i) {
            Node& node = s_.nodes[i];
            RectTransform* rect = node.rect;
            if (!rect) {
                // With a zero parent size, anchors below a plain transform span nothing and
                // sizeDelta alone decides.
                node.size = Vector2::zero;
                continue;
            }
            const Vector2 parentSize =
                node.parent >= 0 ? s_.nodes[node.parent].size : Vector2::zero;
            node.size[axis] = rect->SizeIn(parentSize)[axis];
            // The height is provisional until the vertical pass, but aspect fitting needs one.
            if (axis == 0) node.size.y = rect->SizeIn(parentSize).y;
            const RectTransform::Parts& parts = rect->parts();
            if (const ContentSizeFitter* fitter = parts.sizeFitter) {
                const auto fit = fitter->fitOn(axis);
                if (fit != ContentSizeFitter::FitMode::unconstrained) {
                    const float target = fit == ContentSizeFitter::FitMode::preferredSize
                                             ? node.preferred[axis]
                                             : node.min[axis];
                    // Solves size = anchor span * parent size + sizeDelta for sizeDelta. A target
                    // of 120 with anchors 0 to 1 in a parent of 300 needs -180.
                    rect->sizeDelta[axis] =
                        target - (rect->anchorMax[axis] - rect->anchorMin[axis]) * parentSize[axis];
                    node.size[axis] = target;
                }
            }
            // A fit may change either side, so both are read again from the rect.
            if (parts.aspectFitter && parts.aspectFitter->Fit(axis, node.size, parentSize)) {
                node.size = rect->SizeIn(parentSize);
            }
            // Comes last because the children are placed within the size the fitters have left.
            if (LayoutGroup* group = parts.layoutGroup)
                group->SetLayout(axis, node.size, GroupChildren(i));
        }
    }

    // Runs when both axes are final but before Place, so that what the scroll rects adjust still
    // reaches the matrices and the draw list.
    void SettleScrolls() {
        for (const Node& node : s_.nodes) {
            if (node.rect && node.rect->parts().scrollRect)
                node.rect->parts().scrollRect->AfterLayout();
        }
    }

    // The rank comes from the pass's root canvas even for a nested one, so no sortingOrder lifts a
    // part of a camera canvas above an overlay.
    int NewBatch(int sortingOrder) {
        s_.batches.push_back(
            {canvas_->renderMode == Canvas::RenderMode::overlay ? 1 : 0, sortingOrder});
        return static_cast<int>(s_.batches.size()) - 1;
    }

    // Top-down: local positions from anchors, world matrices, group state, clips and the
    // graphics in draw order.
    void Place() {
        // Parents come first in the list, so each node can take over its parent's finished matrix,
        // alpha, clip and batch.
        const int rootBatch = NewBatch(canvas_->sortingOrder);
        for (int i = 0; i < static_cast<int>(s_.nodes.size()); ++i) {
            Node& node = s_.nodes[i];
            Transform* t = node.transform;
            if (i == 0) {
                node.world = t->localToWorldMatrix();
                node.batch = rootBatch;
            } else {
                const Node& parent = s_.nodes[node.parent];
                if (node.rect) {
                    // The anchor point relative to the parent's pivot, in the parent's units. In a
                    // parent 400 wide with pivot 0.5, anchors at 1 give (1 - 0.5) * 400 = 200.
                    const Vector2 reference =
                        parent.rect
                            ? Vector2::Scale(
                                  node.rect->anchorMin +
                                      Vector2::Scale(node.rect->anchorMax - node.rect->anchorMin,
                                                     node.rect->pivot) -
                                      parent.rect->pivot,
                                  parent.size)
                            : Vector2::zero;
                    // Has to precede Compose, which reads the local position.
                    node.rect->SyncLocalPosition(reference);
                }
                node.world =
                    Compose(parent.world, t->localPosition(), t->localRotation(), t->localScale());
                node.alpha = parent.alpha;
                node.blocksRaycasts = parent.blocksRaycasts;
                node.clip = parent.clip;
                node.batch = parent.batch;
            }
            if (!node.rect) {
                // Without a rect there are no cached parts, so the line is looked up on the
                // object. The node still hands its matrix and state on to its children.
                AddLine(node, t->gameObject()->GetComponent<LineRenderer>());
                continue;
            }
            const RectTransform::Parts& parts = node.rect->parts();
            if (const CanvasGroup* group = parts.group) {
                // Under an inherited alpha of 0.5, a group with alpha 0.5 gives 0.25, or 0.5 when
                // it ignores its parents.
                const bool fresh = group->ignoreParentGroups;
                node.alpha = (fresh ? 1.0f : node.alpha) * group->alpha;
                node.blocksRaycasts = (fresh || node.blocksRaycasts) && group->blocksRaycasts;
            }
            // The root already has its batch. A nested canvas starts a new one that its subtree
            // inherits.
            if (i > 0 && parts.canvas && parts.canvas->overrideSorting)
                node.batch = NewBatch(parts.canvas->sortingOrder);
            // Measured from the pivot: 100x40 with a centred pivot starts at (-50, -20).
            const Rect local{-Vector2::Scale(node.rect->pivot, node.size), node.size};
            const ScreenQuad quad = ScreenQuad::From(node.world, local);
            // Done before the graphic is listed, so the clip applies to the node's own graphic as
            // well as to everything below it.
            if (parts.clips > 0) {
                s_.clips.push_back({quad, node.clip});
                node.clip = static_cast<int>(s_.clips.size()) - 1;
            }
            if (Graphic* graphic = parts.graphic) {
                s_.items.push_back({graphic, quad, node.alpha, node.blocksRaycasts, node.clip});
                s_.itemBatches.push_back(node.batch);
            }
            AddLine(node, parts.line);
        }
    }

    // A missing or disabled line adds nothing.
    void AddLine(const Node& node, LineRenderer* line) {
        if (!line || !line->enabled()) return;
        CanvasSystem::DrawItem item;
        item.quad = ScreenQuad::From(node.world, Rect{});
        item.alpha = node.alpha;
        item.blocksRaycasts = false;
        item.clip = node.clip;
        item.line = line;
        s_.items.push_back(item);
        s_.itemBatches.push_back(node.batch);
    }

    State& s_;
    Canvas* canvas_;
    RectTransform* root_;
};

// Starts from empty lists every time, so references and clip indices from an earlier list must not
// be used afterwards.
void CanvasSystem::Rebuild() {
    State& s = state();
    if (s.building) return;
    s.building = true;
    // Cleared before the work, so a change marked during the build stays marked for the next
    // RebuildIfDirty.
    s.dirty = false;
    s.items.clear();
    s.itemBatches.clear();
    s.clips.clear();
    s.batches.clear();
    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (Canvas* canvas : s.canvases) {
        // Nested canvases are left out because their root's pass covers them.
        if (canvas->isActiveAndEnabled() && canvas->rectTransform() && canvas->isRootCanvas() &&
            !canvas->gameObject()->IsDestroyQueued())
            roots.emplace_back(HierarchyPath(canvas->transform()), canvas);
    }
    // Running the passes in hierarchy order is what gives canvases with equal sorting their order
    // in the final list.
    std::sort(roots.begin(), roots.end());
    for (auto& [path, canvas] : roots) Pass(s, canvas).Run();
    SortByBatch(s);
    s.building = false;
}

void CanvasSystem::RebuildIfDirty() {
    if (state().dirty) Rebuild();
}

void CanvasSystem::MarkDirty() {
    state().dirty = true;
}

const std::vector<CanvasSystem::DrawItem>& CanvasSystem::drawList() {
    return state().items;
}

const std::vector<CanvasSystem::Clip>& CanvasSystem::clips() {
    return state().clips;
}

// An index of -1 passes at once. A parent clip is listed before those inside it, so the indices
// fall and the walk ends.
bool CanvasSystem::InsideClips(int clip, Vector2 point) {
    const auto& clips = state().clips;
    for (int at = clip; at >= 0; at = clips[at].parent) {
        if (!clips[at].quad.Contains(point)) return false;
    }
    return true;
}

// Climbs to the top instead of stopping at the first canvas: the last one found is the root, and a
// disabled one anywhere on the way voids the answer.
Canvas* CanvasSystem::CanvasOf(const RectTransform* rect) {
    Canvas* found = nullptr;
    for (const Transform* t = rect; t; t = t->parent()) {
        const RectTransform* above = RectTransform::Of(t);
        Canvas* canvas = above ? above->parts().canvas : nullptr;
        if (!canvas) continue;
        if (!canvas->isActiveAndEnabled()) return nullptr;
        found = canvas;
    }
    return found;
}

// Registering twice keeps a single entry, so a canvas is never laid out twice in one rebuild.
void CanvasSystem::Register(Canvas* canvas) {
    auto& canvases = state().canvases;
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end())
        canvases.push_back(canvas);
    MarkDirty();
}

void CanvasSystem::Unregister(Canvas* canvas) {
    std::erase(state().canvases, canvas);
    MarkDirty();
}

// Drops the pointers to canvases, transforms and graphics of the ending scene before anything can
// read them again.
void CanvasSystem::Reset() {
    State& s = state();
    s.canvases.clear();
    s.nodes.clear();
    s.items.clear();
    s.itemBatches.clear();
    s.clips.clear();
    s.batches.clear();
    s.dirty = true;
}

}  // namespace quill::platform
