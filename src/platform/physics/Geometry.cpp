/*
 * Answers overlap, penetration and ray questions about world-space boxes, spheres and capsules.
 * The closest-point functions carry most of the work: a sphere or capsule is treated as a point or
 * segment with a radius, so its tests come down to comparing a distance with radii. Box against
 * box uses separating axes instead, and rays are solved for each kind of shape. The functions keep
 * no state and rely on box axes being unit length and perpendicular.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rp {

namespace {

glm::vec3 toLocal(const Shape& box, const glm::vec3& p) {
    glm::vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

glm::vec3 toWorld(const Shape& box, const glm::vec3& l) {
    return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

float lengthSquared(const glm::vec3& v) {
    return glm::dot(v, v);
}

// Box-box separating axis test over the 15 candidate axes.
bool boxBox(const Shape& a, const Shape& b) {
    constexpr float eps = 1e-6f;
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R[i][j] is the part of b's axis j along a's axis i, which lets the tests below work
            // in a's frame.
            R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(R[i][j]) + eps;  // parallel edges give a near zero cross product
        }
    glm::vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.half;
    const glm::vec3& eb = b.half;
    // On each face axis of a, the centre distance is compared with the sum of both projected half
    // sizes. Aligned boxes of half size 0.5 whose centres lie 1.2 apart are separated, as 1.2
    // exceeds about 1.
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) >= ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float rb = eb[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + rb) return false;
    }
    // The axes here are cross products of one edge from each box. They need no normalising, since
    // the distance and both radii scale alike. Each box's own edge is perpendicular to the
    // product, so only its other two half extents count.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

// The segment point nearest to a box: the distance along the segment is convex, so a
// golden-section search finds it.
float segmentParameterNearestBox(const glm::vec3& p, const glm::vec3& q, const Shape& box) {
    auto dist2 = [&](float t) {
        glm::vec3 x = p + (q - p) * t;
        return lengthSquared(x - closestPointOnBox(box, x));
    };
    // With this ratio one of the two inner samples can be reused, so a turn costs a single new
    // distance. The first samples are 0.382 and 0.618; if the lower one wins, the range becomes 0
    // to 0.618 and 0.382 serves as its upper sample. Forty turns shrink the range to a few
    // billionths.
    constexpr float g = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    float f1 = dist2(m1), f2 = dist2(m2);
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - g * (hi - lo);
            f1 = dist2(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + g * (hi - lo);
            f2 = dist2(m2);
        }
    }
    float t = (lo + hi) * 0.5f;
    // The ends are candidates the search can only approach.
    float best = dist2(t);
    if (dist2(0.0f) < best) {
        t = 0.0f;
        best = dist2(0.0f);
    }
    if (dist2(1.0f) < best) t = 1.0f;
    return t;
}

// Returns v at unit length, or straight up when v is too short to have a direction.
glm::vec3 anyPerpendicularUp(const glm::vec3& v) {
    return lengthSquared(v) > 1e-12f ? glm::normalize(v) : glm::vec3(0, 1, 0);
}

}  // namespace

glm::vec3 closestPointOnBox(const Shape& box, const glm::vec3& p) {
    // A point inside the box is left unchanged by the clamp, so its distance to the box comes out
    // as zero.
    glm::vec3 l = glm::clamp(toLocal(box, p), -box.half, box.half);
    return toWorld(box, l);
}

glm::vec3 closestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = lengthSquared(ab);
    if (len2 < 1e-12f) return a;
    // The projection is limited to the segment: from (0,0,0) to (4,0,0), the point (6,1,0) gives
    // 24 / 16 = 1.5, clamped to 1, which is the end b.
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

void closestPointsOfSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = lengthSquared(d1), e = lengthSquared(d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    constexpr float eps = 1e-12f;
    // Segments of almost no length are handled as points first, because the divisions below need a
    // and e to be nonzero.
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no single nearest pair, so s starts at 0 and the steps below
            // find a matching t.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves the segment it is fixed at that end and s is solved again for it;
            // keeping the old s could give a point that is not the nearest.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool shapesOverlap(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    // Mixed pairs are swapped into one order so each combination is written once. A swapped call
    // lands in a branch that does not swap back, so the recursion ends after one turn.
    if (a.kind == K::Box && b.kind == K::Box) return boxBox(a, b);
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        float r = a.radius + b.radius;
        return lengthSquared(a.center - b.center) < r * r;
    }
    if (a.kind == K::Box) return shapesOverlap(b, a);
    if (a.kind == K::Sphere && b.kind == K::Box)
        return lengthSquared(a.center - closestPointOnBox(b, a.center)) < a.radius * a.radius;
    if (a.kind == K::Sphere && b.kind == K::Capsule) return shapesOverlap(b, a);
    // a is a capsule from here on.
    if (b.kind == K::Sphere) {
        float r = a.radius + b.radius;
        return lengthSquared(closestPointOnSegment(a.a, a.b, b.center) - b.center) < r * r;
    }
    if (b.kind == K::Capsule) {
        glm::vec3 c1, c2;
        closestPointsOfSegments(a.a, a.b, b.a, b.b, c1, c2);
        float r = a.radius + b.radius;
        return lengthSquared(c1 - c2) < r * r;
    }
    return capsulePenetration(a, b).depth > 0.0f;
}

Penetration capsulePenetration(const Shape& cap, const Shape& other) {
    Penetration out;
    using K = Shape::Kind;
    // Depth is the sum of the radii minus the distance, so a gap gives a negative value: radii of
    // 0.5 and 0.5 at distance 0.8 give 0.2, at distance 1.5 they give -0.5. Coinciding points have
    // no direction and are pushed upwards.
    auto fromPoints = [&](const glm::vec3& onCapsuleAxis, const glm::vec3& onOther, float otherRadius) {
        glm::vec3 d = onCapsuleAxis - onOther;
        float len = std::sqrt(lengthSquared(d));
        out.normal = len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
        out.depth = cap.radius + otherRadius - len;
        out.point = onOther + out.normal * otherRadius;
    };
    if (other.kind == K::Sphere) {
        fromPoints(closestPointOnSegment(cap.a, cap.b, other.center), other.center, other.radius);
        return out;
    }
    if (other.kind == K::Capsule) {
        glm::vec3 c1, c2;
        closestPointsOfSegments(cap.a, cap.b, other.a, other.b, c1, c2);
        fromPoints(c1, c2, other.radius);
        return out;
    }
    float t = segmentParameterNearestBox(cap.a, cap.b, other);
    glm::vec3 p = cap.a + (cap.b - cap.a) * t;
    glm::vec3 q = closestPointOnBox(other, p);
    float d2 = lengthSquared(p - q);
    // The limit is squared and equals a distance of 1e-6, the same one below which fromPoints
    // gives up on a direction.
    if (d2 > 1e-12f) {
        fromPoints(p, q, 0.0f);
        return out;
    }
    // The axis itself is inside the box: push out through the nearest face.
    glm::vec3 l = toLocal(other, p);
    int best = 0;
    float bestGap = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // With half extent 1 and a local coordinate of 0.8 the gap is 0.2; a radius of 0.5 then
        // makes the depth 0.7, enough to bring the whole round side past that face.
        float gap = other.half[i] - std::abs(l[i]);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    out.normal = other.axes[best] * (l[best] < 0.0f ? -1.0f : 1.0f);
    out.depth = bestGap + cap.radius;
    out.point = p + out.normal * bestGap;
    return out;
}

// distance and normal are written only when the result is true, so a caller may keep an earlier
// hit in them.
bool rayShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const Shape& s,
              float& distance, glm::vec3& normal) {
    using K = Shape::Kind;
    // Solves the quadratic for a unit direction, whose leading factor is 1. From 5 units before
    // the centre of a sphere of radius 1, b is -5, cc is 24 and disc is 1, so the hit lies at 5 -
    // 1 = 4. A start inside the sphere gives 0.
    auto raySphere = [&](const glm::vec3& c, float r, float& tHit) {
        glm::vec3 m = origin - c;
        float b = glm::dot(m, dir);
        float cc = lengthSquared(m) - r * r;
        if (cc > 0.0f && b > 0.0f) return false;
        float disc = b * b - cc;
        if (disc < 0.0f) return false;
        tHit = std::max(-b - std::sqrt(disc), 0.0f);
        return true;
    };
    if (s.kind == K::Sphere) {
        float t;
        if (!raySphere(s.center, s.radius, t) || t > maxDistance) return false;
        distance = t;
        normal = anyPerpendicularUp(origin + dir * t - s.center);
        return true;
    }
    if (s.kind == K::Box) {
        glm::vec3 o = toLocal(s, origin);
        glm::vec3 d{glm::dot(dir, s.axes[0]), glm::dot(dir, s.axes[1]), glm::dot(dir, s.axes[2])};
        // The ray is inside the box while it is between all three pairs of faces: from the latest
        // entry, tMin, to the earliest exit, tMax. Starting tMax at maxDistance also rejects boxes
        // out of reach.
        float tMin = 0.0f, tMax = maxDistance;
        int hitAxis = -1;
        float hitSign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to a pair of faces never crosses them, so it misses unless it starts
            // between them. This also avoids dividing by zero.
            if (std::abs(d[i]) < 1e-9f) {
                if (o[i] < -s.half[i] || o[i] > s.half[i]) return false;
                continue;
            }
            float inv = 1.0f / d[i];
            float t1 = (-s.half[i] - o[i]) * inv, t2 = (s.half[i] - o[i]) * inv;
            float sign = -1.0f;
            // A ray heading towards the negative side meets the positive face first, so the
            // distances swap and the normal changes sign.
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1.0f;
            }
            if (t1 > tMin) {
                tMin = t1;
                hitAxis = i;
                hitSign = sign;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        distance = tMin;
        // No entry face was recorded when the ray starts inside, so the distance is 0 and the
        // normal points back along the ray.
        normal = hitAxis < 0 ? -dir : s.axes[hitAxis] * hitSign;
        return true;
    }
    // Capsule: the nearer of its end spheres and its cylinder.
    float best = std::numeric_limits<float>::max();
    glm::vec3 bestNormal{0.0f};
    for (const glm::vec3* c : {&s.a, &s.b}) {
        float t;
        if (raySphere(*c, s.radius, t) && t < best) {
            best = t;
            bestNormal = anyPerpendicularUp(origin + dir * t - *c);
        }
    }
    glm::vec3 axis = s.b - s.a;
    float axisLen2 = lengthSquared(axis);
    if (axisLen2 > 1e-12f) {
        glm::vec3 n = axis / std::sqrt(axisLen2);
        glm::vec3 m = origin - s.a;
        // Removing the parts along the axis turns the cylinder into a circle, leaving a flat
        // quadratic to solve.
        glm::vec3 dPerp = dir - n * glm::dot(dir, n);
        glm::vec3 mPerp = m - n * glm::dot(m, n);
        float a = lengthSquared(dPerp), b = glm::dot(mPerp, dPerp),
              c = lengthSquared(mPerp) - s.radius * s.radius;
        float disc = b * b - a * c;
        if (a > 1e-12f && disc >= 0.0f) {
            float t = std::max((-b - std::sqrt(disc)) / a, 0.0f);
            glm::vec3 hit = origin + dir * t;
            float along = glm::dot(hit - s.a, n);
            // The cylinder is treated as endless up to here; hits beyond the segment ends are
            // dropped and left to the end spheres.
            if (along >= 0.0f && along * along <= axisLen2 && t < best) {
                best = t;
                bestNormal = anyPerpendicularUp(hit - (s.a + n * along));
            }
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

}  // namespace rp
