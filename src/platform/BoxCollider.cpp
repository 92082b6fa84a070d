#include "platform/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GameObject.h"

namespace vl {

bool BoxCollider::Raycast(const Ray& ray, float reach, float* distance) const {
    const GameObject* obj = gameObject();
    if (!enabled || !obj || obj->IsDestroyed() || obj->IsTemplate() || !obj->IsShown()) return false;

    // Work in a frame centred on the box and turned with it, but unscaled, so that a ray's
    // parameter stays a world distance and a flattened box (zero scale) needs no division.
    Vec3 c = obj->LocalToWorld(center);
    Vec3 s = obj->WorldScale();
    float half[3] = {std::fabs(s.x * size.x) * 0.5f, std::fabs(s.y * size.y) * 0.5f, std::fabs(s.z * size.z) * 0.5f};
    float r = -obj->WorldRotationZ() * 3.14159265358979323846f / 180.0f;
    float cr = std::cos(r), sr = std::sin(r);
    auto unturn = [&](const Vec3& v) { return Vec3{v.x * cr - v.y * sr, v.x * sr + v.y * cr, v.z}; };
    Vec3 o = unturn(ray.origin - c);
    Vec3 dir = ray.direction;
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len == 0) return false;
    Vec3 d = unturn(dir * (1.0f / len));

    float o3[3] = {o.x, o.y, o.z}, d3[3] = {d.x, d.y, d.z};
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d3[i]) < 1e-12f) {
            if (o3[i] < -half[i] || o3[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o3[i]) / d3[i], t2 = (half[i] - o3[i]) / d3[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;  // behind the origin
    float entry = std::max(tmin, 0.0f);
    if (entry > reach) return false;
    if (distance) *distance = entry;
    return true;
}

}  // namespace vl
