// A bounding-volume tree over the colliders' world boxes, so that a ray or an overlap visits
// the few colliders near it instead of all of them. Items are indices into the caller's list.
#pragma once

#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"

namespace quill::platform {

class ShapeTree {
public:
    void Build(const std::vector<Bounds>& boxes);
    // One item's box changed: its leaf and the nodes above it are fitted again, the
    // partition kept.
    void Update(int item, const std::vector<Bounds>& boxes);
    bool empty() const { return nodes_.empty(); }

    // Calls visit(item) for items whose box the ray meets before `maxDistance`, nearer nodes
    // first; visit returns the distance beyond which nothing more is wanted.
    template <class Visit>
    void Raycast(const Ray& ray, float maxDistance, Visit&& visit) const;
    // Calls visit(item) for items whose box touches `box`.
    template <class Visit>
    void Query(const Bounds& box, Visit&& visit) const;

private:
    struct Node {
        float lo[3], hi[3];
        int first = 0;  // leaf: first of `items_`; inner: the left child (the right is next)
        int count = 0;  // leaf item count; 0 for an inner node
    };
    struct RayInfo {
        float origin[3], inverse[3];
        bool parallel[3];  // no motion along the axis
    };

    void BuildNode(const std::vector<Bounds>& boxes, int index, int parent, int begin, int end);
    void Fit(int index, const std::vector<Bounds>& boxes);
    static RayInfo Prepare(const Ray& ray);
    // Where the ray enters the node's box, or infinity when it misses it before `limit`.
    static float Enter(const Node& node, const RayInfo& ray, float limit);
    static bool Touches(const Node& node, const Bounds& box);

    std::vector<Node> nodes_;
    std::vector<int> items_;
    std::vector<int> parents_;  // per node; -1 for the root
    std::vector<int> leafOf_;   // per item, the leaf that holds it
};

template <class Visit>
void ShapeTree::Raycast(const Ray& ray, float maxDistance, Visit&& visit) const {
    if (nodes_.empty()) return;
    const RayInfo info = Prepare(ray);
    struct Pending {
        int node;
        float enter;
    };
    Pending stack[64];
    int top = 0;
    const float rootEnter = Enter(nodes_[0], info, maxDistance);
    if (rootEnter == Mathf::Infinity) return;
    stack[top++] = {0, rootEnter};
    while (top > 0) {
        const Pending pending = stack[--top];
        if (pending.enter > maxDistance) continue;
        const Node& node = nodes_[pending.node];
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                maxDistance = visit(items_[i]);
            }
            continue;
        }
        const int left = node.first, right = node.first + 1;
        const float enterLeft = Enter(nodes_[left], info, maxDistance);
        const float enterRight = Enter(nodes_[right], info, maxDistance);
        // The nearer child is pushed last so that it is visited first.
        if (enterLeft <= enterRight) {
            if (enterRight != Mathf::Infinity) stack[top++] = {right, enterRight};
            if (enterLeft != Mathf::Infinity) stack[top++] = {left, enterLeft};
        } else {
            if (enterLeft != Mathf::Infinity) stack[top++] = {left, enterLeft};
            stack[top++] = {right, enterRight};
        }
    }
}

template <class Visit>
void ShapeTree::Query(const Bounds& box, Visit&& visit) const {
    if (nodes_.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (!Touches(node, box)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) visit(items_[i]);
            continue;
        }
        stack[top++] = node.first;
        stack[top++] = node.first + 1;
    }
}

}  // namespace quill::platform
