#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::physics_detail {
namespace {

using glm::dvec3;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kParallel = 1e-12;
// Conservative advancement stops this close to contact; well below the millimetre the game's
// hit ordering resolves.
constexpr double kContactTolerance = 1e-5;
constexpr int kMaxAdvanceSteps = 64;

dvec3 D(glm::vec3 v) { return dvec3(v); }
glm::dmat3 RotationMatrix(const glm::quat& q) { return glm::dmat3(glm::mat3_cast(q)); }

// ---- rays (closed forms, in double) -------------------------------------------------------------

bool RayBox(const WorldShape& b, dvec3 o, dvec3 d, double maxDistance, PairHit& hit) {
    const glm::dmat3 r = RotationMatrix(b.rotation);
    const glm::dmat3 rt = glm::transpose(r);
    const dvec3 lo = rt * (o - D(b.center));
    const dvec3 ld = rt * d;
    const dvec3 h = D(b.halfExtents);
    double tEnter = -kInf, tExit = kInf;
    int axis = -1;
    double side = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < kParallel) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return false;
            continue;
        }
        double t1 = (-h[i] - lo[i]) / ld[i];
        double t2 = (h[i] - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            side = ld[i] > 0.0 ? -1.0 : 1.0;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // No entering face, or the face lies behind the origin: the ray starts inside (or past) the box.
    if (axis < 0 || tEnter < 0.0 || tEnter > maxDistance) return false;
    dvec3 n(0.0);
    n[axis] = side;
    hit.distance = static_cast<float>(tEnter);
    hit.point = glm::vec3(o + d * tEnter);
    hit.normal = glm::vec3(r * n);
    return true;
}

// First t >= 0 at which o + t d meets the sphere, for an origin outside it.
bool RaySphereOutside(dvec3 c, double radius, dvec3 o, dvec3 d, double& t) {
    const dvec3 m = o - c;
    const double b = glm::dot(m, d);
    const double cc = glm::dot(m, m) - radius * radius;
    if (b > 0.0) return false;  // outside and pointing away
    const double disc = b * b - cc;
    if (disc < 0.0) return false;
    t = std::max(0.0, -b - std::sqrt(disc));
    return true;
}

bool RaySphere(const WorldShape& s, dvec3 o, dvec3 d, double maxDistance, PairHit& hit) {
    const dvec3 c = D(s.center);
    const double r = s.radius;
    const dvec3 m = o - c;
    if (glm::dot(m, m) < r * r) return false;
    double t;
    if (!RaySphereOutside(c, r, o, d, t) || t > maxDistance) return false;
    const dvec3 p = o + d * t;
    hit.distance = static_cast<float>(t);
    hit.point = glm::vec3(p);
    hit.normal = r > 0.0 ? glm::vec3((p - c) / r) : glm::vec3(-d);
    return true;
}

dvec3 ClosestOnSegment(dvec3 a, dvec3 b, dvec3 p) {
    const dvec3 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    if (len2 <= 0.0) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0);
}

bool RayCapsule(const WorldShape& s, dvec3 o, dvec3 d, double maxDistance, PairHit& hit) {
    const dvec3 axis = D(s.axis());
    const dvec3 a = D(s.center) - axis * double(s.halfHeight);
    const dvec3 b = D(s.center) + axis * double(s.halfHeight);
    const double r = s.radius;
    {
        const dvec3 q = o - ClosestOnSegment(a, b, o);
        if (glm::dot(q, q) < r * r) return false;
    }
    // The capsule is the union of its side and its two end spheres; from outside, the first hit on
    // the union is the first hit on any of them.
    double best = kInf;
    const double len = 2.0 * s.halfHeight;
    const dvec3 m = o - a;
    const dvec3 dPerp = d - axis * glm::dot(d, axis);
    const dvec3 mPerp = m - axis * glm::dot(m, axis);
    const double qa = glm::dot(dPerp, dPerp);
    if (qa > kParallel) {
        const double qb = glm::dot(mPerp, dPerp);
        const double qc = glm::dot(mPerp, mPerp) - r * r;
        const double disc = qb * qb - qa * qc;
        if (disc >= 0.0) {
            const double t = (-qb - std::sqrt(disc)) / qa;
            const double along = glm::dot(m + d * t, axis);
            if (t >= 0.0 && along >= 0.0 && along <= len) best = t;
        }
    }
    double t;
    if (RaySphereOutside(a, r, o, d, t)) best = std::min(best, t);
    if (RaySphereOutside(b, r, o, d, t)) best = std::min(best, t);
    if (best > maxDistance) return false;
    const dvec3 p = o + d * best;
    const dvec3 toSurface = p - ClosestOnSegment(a, b, p);
    const double l = glm::length(toSurface);
    hit.distance = static_cast<float>(best);
    hit.point = glm::vec3(p);
    hit.normal = l > 0.0 ? glm::vec3(toSurface / l) : glm::vec3(-d);
    return true;
}

// ---- box against box: separating axes, exact for the motion of a straight sweep -------------------

struct BoxPair {
    glm::dmat3 ra, rb;
    dvec3 ha, hb;
    dvec3 rel;  // centre of b minus centre of a
};

// Calls fn(axis) for the 15 candidate separating axes; b's faces first, so that a face-to-face
// contact reports the target's face normal.
template <class Fn>
void ForEachAxis(const BoxPair& p, Fn&& fn) {
    for (int i = 0; i < 3; ++i) fn(p.rb[i]);
    for (int i = 0; i < 3; ++i) fn(p.ra[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const dvec3 c = glm::cross(p.ra[i], p.rb[j]);
            const double l = glm::length(c);
            if (l > 1e-9) fn(c / l);
        }
}

double Radius(const glm::dmat3& r, dvec3 h, dvec3 axis) {
    return h.x * std::fabs(glm::dot(r[0], axis)) + h.y * std::fabs(glm::dot(r[1], axis)) +
           h.z * std::fabs(glm::dot(r[2], axis));
}

BoxPair MakeBoxPair(const WorldShape& a, const WorldShape& b) {
    return {RotationMatrix(a.rotation), RotationMatrix(b.rotation), D(a.halfExtents), D(b.halfExtents),
            D(b.center) - D(a.center)};
}

// Penetration depth at rest: the smallest overlap over all axes (negative when separated).
double BoxBoxDepth(const BoxPair& p) {
    double depth = kInf;
    ForEachAxis(p, [&](dvec3 l) {
        depth = std::min(depth, Radius(p.ra, p.ha, l) + Radius(p.rb, p.hb, l) - std::fabs(glm::dot(p.rel, l)));
    });
    return depth;
}

dvec3 ClosestOnBox(dvec3 center, const glm::dmat3& r, dvec3 h, dvec3 q) {
    const dvec3 local = glm::transpose(r) * (q - center);
    return center + r * glm::clamp(local, -h, h);
}

// Nearest points of segments p0-p1 and q0-q1; returns their midpoint.
dvec3 SegmentsMidpoint(dvec3 p0, dvec3 p1, dvec3 q0, dvec3 q1) {
    const dvec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const double c = glm::dot(d1, r), b = glm::dot(d1, d2);
    const double denom = a * e - b * b;
    double s = denom > 1e-12 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
    double t = e > 0.0 ? (b * s + f) / e : 0.0;
    if (t < 0.0) {
        t = 0.0;
        s = a > 0.0 ? std::clamp(-c / a, 0.0, 1.0) : 0.0;
    } else if (t > 1.0) {
        t = 1.0;
        s = a > 0.0 ? std::clamp((b - c) / a, 0.0, 1.0) : 0.0;
    }
    return ((p0 + d1 * s) + (q0 + d2 * t)) * 0.5;
}

// The corners of a box that lie furthest along `toward`: one corner, an edge or a face.
struct Feature {
    dvec3 points[4];
    int count = 0;
};

Feature SupportFeature(dvec3 center, const glm::dmat3& r, dvec3 h, dvec3 toward) {
    dvec3 corners[8];
    double best = -kInf;
    for (int i = 0; i < 8; ++i) {
        const dvec3 sign((i & 1) ? 1.0 : -1.0, (i & 2) ? 1.0 : -1.0, (i & 4) ? 1.0 : -1.0);
        corners[i] = center + r * (sign * h);
        best = std::max(best, glm::dot(corners[i], toward));
    }
    const double eps = 1e-5 * (1.0 + std::max({h.x, h.y, h.z}));
    Feature f;
    for (int i = 0; i < 8 && f.count < 4; ++i)
        if (glm::dot(corners[i], toward) >= best - eps) f.points[f.count++] = corners[i];
    return f;
}

dvec3 Centroid(const Feature& f) {
    dvec3 sum(0.0);
    for (int i = 0; i < f.count; ++i) sum += f.points[i];
    return sum / double(f.count);
}

// A point where box a, moved to aCenter, touches box b, for the contact normal n (from b towards a):
// the sharper of the two touching features decides.
dvec3 BoxBoxContactPoint(const BoxPair& p, dvec3 aCenter, dvec3 n) {
    const Feature fa = SupportFeature(aCenter, p.ra, p.ha, -n);
    const Feature fb = SupportFeature(p.rel, p.rb, p.hb, n);
    if (fa.count == 1) return fa.points[0];
    if (fb.count == 1) return fb.points[0];
    if (fa.count == 2 && fb.count == 2) return SegmentsMidpoint(fa.points[0], fa.points[1], fb.points[0], fb.points[1]);
    if (fa.count == 2) return ClosestOnBox(p.rel, p.rb, p.hb, Centroid(fa));
    if (fb.count == 2) return ClosestOnBox(aCenter, p.ra, p.ha, Centroid(fb));
    return ClosestOnBox(p.rel, p.rb, p.hb, Centroid(fa));
}

bool SweepBoxBox(const WorldShape& a, dvec3 d, double maxDistance, const WorldShape& b, PairHit& hit) {
    const BoxPair p = MakeBoxPair(a, b);
    double minDepth = kInf;
    dvec3 minAxis(0.0);
    double minS = 0.0;
    double tFirst = -kInf, tLast = kInf;
    dvec3 firstNormal(0.0);
    bool never = false;
    ForEachAxis(p, [&](dvec3 l) {
        const double r = Radius(p.ra, p.ha, l) + Radius(p.rb, p.hb, l);
        const double s = glm::dot(p.rel, l);
        const double v = glm::dot(d, l);
        const double depth = r - std::fabs(s);
        if (depth < minDepth) {
            minDepth = depth;
            minAxis = l;
            minS = s;
        }
        // a's interval along l is centred at v t, b's at s: they overlap while |s - v t| <= r.
        if (std::fabs(v) < kParallel) {
            if (depth < 0.0) never = true;
            return;
        }
        double t0 = (s - r) / v, t1 = (s + r) / v;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tFirst) {
            tFirst = t0;
            firstNormal = v > 0.0 ? -l : l;
        }
        tLast = std::min(tLast, t1);
    });
    if (minDepth > kTouchSlop) {
        hit = PairHit{};
        hit.startsInside = true;
        return true;
    }
    double t;
    dvec3 normal;
    if (minDepth >= 0.0) {
        // Touching at the start: a contact only if the motion goes into the touching face.
        const double sign = minS >= 0.0 ? 1.0 : -1.0;
        if (glm::dot(d, minAxis) * sign <= kParallel) return false;
        t = 0.0;
        normal = -sign * minAxis;
    } else {
        if (never || tFirst > tLast || tLast < 0.0 || tFirst > maxDistance) return false;
        t = std::max(tFirst, 0.0);
        normal = firstNormal;
    }
    const dvec3 point = BoxBoxContactPoint(p, d * t, normal);
    hit.distance = static_cast<float>(t);
    hit.point = glm::vec3(D(a.center) + point);
    hit.normal = glm::vec3(normal);
    hit.startsInside = false;
    return true;
}

// ---- everything with a rounded side: GJK distance between cores, conservative advancement --------

// A shape as a core (box, point or segment) plus a radius; Bullet's GJK measures between the cores.
class Core {
public:
    explicit Core(const WorldShape& s) {
        switch (s.kind) {
            case ShapeKind::Box:
                box_.emplace(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
                box_->setMargin(0.0f);  // the whole box is the core; no rounded edges
                shape_ = &*box_;
                break;
            case ShapeKind::Sphere:
                point_.emplace(0.0f);
                shape_ = &*point_;
                radius_ = s.radius;
                break;
            case ShapeKind::Capsule:
                segment_.emplace(s.radius, 2.0f * s.halfHeight);  // along local +y, like the shape
                shape_ = &*segment_;
                radius_ = s.radius;
                break;
        }
    }
    const btConvexShape* shape() const { return shape_; }
    double radius() const { return radius_; }

private:
    std::optional<btBoxShape> box_;
    std::optional<btSphereShape> point_;
    std::optional<btCapsuleShape> segment_;
    const btConvexShape* shape_ = nullptr;
    double radius_ = 0.0;
};

btQuaternion Bt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
btVector3 Bt(dvec3 v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }
dvec3 D(const btVector3& v) { return dvec3(v.x(), v.y(), v.z()); }

struct CoreGap {
    bool coresApart = false;  // false: the cores themselves intersect
    double gap = 0.0;         // surface distance (core distance minus both radii)
    dvec3 onA{0.0}, onB{0.0};
};

CoreGap Measure(const Core& ca, const btTransform& ta, const Core& cb, const btTransform& tb, btVector3& guess) {
    btGjkEpaSolver2::sResults res;
    CoreGap g;
    if (!btGjkEpaSolver2::Distance(ca.shape(), ta, cb.shape(), tb, guess, res)) return g;
    g.coresApart = true;
    g.onA = D(res.witnesses[0]);
    g.onB = D(res.witnesses[1]);
    g.gap = glm::length(g.onA - g.onB) - ca.radius() - cb.radius();
    const btVector3 axis = res.witnesses[0] - res.witnesses[1];
    if (axis.length2() > SIMD_EPSILON) guess = axis;
    return g;
}

// Shapes are placed relative to a's start centre, so the solver works near the origin whatever the
// world coordinates are.
//
// Conservative advancement: the plane through b's nearest point, normal n, separates the two, and a
// cannot touch b before it reaches that plane. The solver's nearest points are only approximate far
// from contact, so far steps are shortened a little, and a step that still lands inside the target
// is taken back by bisection between the last free position and the overshoot.
bool SweepRounded(const WorldShape& a, dvec3 d, double maxDistance, const WorldShape& b, PairHit& hit) {
    const Core ca(a), cb(b);
    btTransform ta(Bt(a.rotation), btVector3(0, 0, 0));
    const btTransform tb(Bt(b.rotation), Bt(D(b.center) - D(a.center)));
    btVector3 guess = tb.getOrigin();
    if (guess.length2() < SIMD_EPSILON) guess.setValue(1, 0, 0);
    const auto measureAt = [&](double t) {
        ta.setOrigin(Bt(d * t));
        return Measure(ca, ta, cb, tb, guess);
    };
    const auto inside = [](const CoreGap& g) { return !g.coresApart || g.gap < -kContactTolerance; };
    const auto normalOf = [&](const CoreGap& g) {
        const dvec3 sep = g.onA - g.onB;
        const double len = glm::length(sep);
        return len > 1e-12 ? sep / len : -d;
    };
    const auto contact = [&](double t, const CoreGap& g) {
        const dvec3 n = normalOf(g);
        if (-glm::dot(d, n) <= kParallel) return false;  // touching but moving away or along
        hit.distance = static_cast<float>(t);
        hit.point = glm::vec3(D(a.center) + g.onB + n * cb.radius());
        hit.normal = glm::vec3(n);
        hit.startsInside = false;
        return true;
    };
    // gap(t) is convex along the sweep, so between a free position and one inside there is one contact.
    const auto refine = [&](double free, double blocked) {
        CoreGap g;
        for (int i = 0; i < kMaxAdvanceSteps; ++i) {
            const double mid = 0.5 * (free + blocked);
            g = measureAt(mid);
            if (inside(g)) {
                blocked = mid;
            } else if (g.gap > kContactTolerance) {
                free = mid;
            } else {
                return contact(mid, g);
            }
        }
        return contact(free, measureAt(free));
    };

    CoreGap g = measureAt(0.0);
    if (!g.coresApart || g.gap < -double(kTouchSlop)) {
        hit = PairHit{};
        hit.startsInside = true;
        return true;
    }
    double t = 0.0;
    for (int step = 0; step < kMaxAdvanceSteps; ++step) {
        if (g.gap <= kContactTolerance) return contact(t, g);
        const double closing = -glm::dot(d, normalOf(g));
        // Never reaching the separating plane means never touching b.
        if (closing <= kParallel) return false;
        double advance = g.gap / closing;
        if (g.gap > 1e-3) advance *= 0.95;
        double next = t + advance;
        if (next > maxDistance) {
            // The plane says no contact before the end, within the solver's accuracy: check the end.
            const CoreGap end = measureAt(maxDistance);
            if (inside(end)) return refine(t, maxDistance);
            if (end.gap <= kContactTolerance) return contact(maxDistance, end);
            return false;
        }
        const CoreGap after = measureAt(next);
        if (inside(after)) return refine(t, next);
        t = next;
        g = after;
    }
    return false;
}

double RoundedGap(const WorldShape& a, const WorldShape& b, bool& coresApart) {
    const Core ca(a), cb(b);
    const btTransform ta(Bt(a.rotation), btVector3(0, 0, 0));
    const btTransform tb(Bt(b.rotation), Bt(D(b.center) - D(a.center)));
    btVector3 guess = tb.getOrigin();
    if (guess.length2() < SIMD_EPSILON) guess.setValue(1, 0, 0);
    const CoreGap g = Measure(ca, ta, cb, tb, guess);
    coresApart = g.coresApart;
    return g.gap;
}

}  // namespace

bool RayTest(const WorldShape& target, glm::vec3 origin, glm::vec3 direction, float maxDistance, PairHit& hit) {
    const dvec3 o = D(origin), d = D(direction);
    hit.startsInside = false;
    switch (target.kind) {
        case ShapeKind::Box: return RayBox(target, o, d, maxDistance, hit);
        case ShapeKind::Sphere: return RaySphere(target, o, d, maxDistance, hit);
        case ShapeKind::Capsule: return RayCapsule(target, o, d, maxDistance, hit);
    }
    return false;
}

bool SweepTest(const WorldShape& moving, glm::vec3 direction, float maxDistance, const WorldShape& target,
               PairHit& hit) {
    if (moving.kind == ShapeKind::Box && target.kind == ShapeKind::Box)
        return SweepBoxBox(moving, D(direction), maxDistance, target, hit);
    return SweepRounded(moving, D(direction), maxDistance, target, hit);
}

bool OverlapTest(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBoxDepth(MakeBoxPair(a, b)) > kTouchSlop;
    bool coresApart = false;
    const double gap = RoundedGap(a, b, coresApart);
    return !coresApart || gap < -double(kTouchSlop);
}

}  // namespace engine::physics_detail
