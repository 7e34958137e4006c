#include "platform/physics/ShapeTree.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quill::platform {

namespace {
constexpr int kLeafSize = 4;

float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float Slack(float coordinate) {
    return 1e-6f * (1.0f + std::fabs(coordinate));
}
}  // namespace

void ShapeTree::Build(const std::vector<Bounds>& boxes) {
    nodes_.clear();
    parents_.clear();
    items_.resize(boxes.size());
    leafOf_.resize(boxes.size());
    std::iota(items_.begin(), items_.end(), 0);
    if (boxes.empty()) return;
    nodes_.reserve(2 * boxes.size() / kLeafSize + 2);
    parents_.reserve(nodes_.capacity());
    nodes_.emplace_back();
    parents_.push_back(-1);
    BuildNode(boxes, 0, -1, 0, static_cast<int>(boxes.size()));
}

void ShapeTree::BuildNode(const std::vector<Bounds>& boxes, int index, int parent, int begin,
                          int end) {
    parents_[index] = parent;
    if (end - begin <= kLeafSize) {
        nodes_[index].first = begin;
        nodes_[index].count = end - begin;
        for (int i = begin; i < end; ++i) leafOf_[items_[i]] = index;
        Fit(index, boxes);
        return;
    }
    // A median split along the widest spread of centres keeps the tree balanced whatever the
    // layout, so the fixed traversal stacks cannot overflow.
    Vector3 lo = boxes[items_[begin]].center, hi = lo;
    for (int i = begin + 1; i < end; ++i) {
        lo = Vector3::Min(lo, boxes[items_[i]].center);
        hi = Vector3::Max(hi, boxes[items_[i]].center);
    }
    const Vector3 spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    const int middle = begin + (end - begin) / 2;
    std::nth_element(
        items_.begin() + begin, items_.begin() + middle, items_.begin() + end,
        [&](int a, int b) { return Axis(boxes[a].center, axis) < Axis(boxes[b].center, axis); });
    const int left = static_cast<int>(nodes_.size());
    nodes_[index].first = left;
    nodes_[index].count = 0;
    nodes_.emplace_back();
    nodes_.emplace_back();
    parents_.resize(nodes_.size());
    BuildNode(boxes, left, index, begin, middle);
    BuildNode(boxes, left + 1, index, middle, end);
    Fit(index, boxes);
}

void ShapeTree::Update(int item, const std::vector<Bounds>& boxes) {
    if (item < 0 || item >= static_cast<int>(leafOf_.size())) return;
    for (int index = leafOf_[item]; index >= 0; index = parents_[index]) {
        const Node before = nodes_[index];
        Fit(index, boxes);
        // The nodes above are fitted around this one, so they stand as they were.
        const Node& after = nodes_[index];
        if (std::equal(before.lo, before.lo + 3, after.lo) &&
            std::equal(before.hi, before.hi + 3, after.hi)) {
            return;
        }
    }
}

void ShapeTree::Fit(int index, const std::vector<Bounds>& boxes) {
    Node& node = nodes_[index];
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = -lo;
    if (node.count > 0) {
        for (int i = node.first; i < node.first + node.count; ++i) {
            lo = Vector3::Min(lo, boxes[items_[i]].min());
            hi = Vector3::Max(hi, boxes[items_[i]].max());
        }
        // The exact shape tests round too, and may take a ray that only grazes a shape from
        // just outside its box: a leaf a hair larger keeps the tree from dropping it.
        lo -= Vector3(Slack(lo.x), Slack(lo.y), Slack(lo.z));
        hi += Vector3(Slack(hi.x), Slack(hi.y), Slack(hi.z));
    } else {
        for (const Node& child : {nodes_[node.first], nodes_[node.first + 1]}) {
            lo = Vector3::Min(lo, Vector3(child.lo[0], child.lo[1], child.lo[2]));
            hi = Vector3::Max(hi, Vector3(child.hi[0], child.hi[1], child.hi[2]));
        }
    }
    node.lo[0] = lo.x, node.lo[1] = lo.y, node.lo[2] = lo.z;
    node.hi[0] = hi.x, node.hi[1] = hi.y, node.hi[2] = hi.z;
}

ShapeTree::RayInfo ShapeTree::Prepare(const Ray& ray) {
    RayInfo info;
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    for (int i = 0; i < 3; ++i) {
        info.origin[i] = origin[i];
        // The box test's threshold, so that the tree never drops what that test would hit.
        info.parallel[i] = std::fabs(direction[i]) < 1e-12f;
        info.inverse[i] = info.parallel[i] ? 0.0f : 1.0f / direction[i];
    }
    return info;
}

float ShapeTree::Enter(const Node& node, const RayInfo& ray, float limit) {
    float near = 0.0f, far = limit;
    for (int i = 0; i < 3; ++i) {
        // A ray along a face is in the box, as the exact shape tests have it.
        if (ray.parallel[i]) {
            if (ray.origin[i] < node.lo[i] || ray.origin[i] > node.hi[i]) return Mathf::Infinity;
            continue;
        }
        float t0 = (node.lo[i] - ray.origin[i]) * ray.inverse[i];
        float t1 = (node.hi[i] - ray.origin[i]) * ray.inverse[i];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
    }
    return near <= far ? near : Mathf::Infinity;
}

bool ShapeTree::Touches(const Node& node, const Bounds& box) {
    const Vector3 lo = box.min(), hi = box.max();
    return node.lo[0] <= hi.x && node.hi[0] >= lo.x && node.lo[1] <= hi.y && node.hi[1] >= lo.y &&
           node.lo[2] <= hi.z && node.hi[2] >= lo.z;
}

}  // namespace quill::platform
