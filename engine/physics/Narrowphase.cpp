#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine::physics_detail {
namespace {

using glm::dvec3;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kParallel = 1e-12;
// Conservative advancement stops this close to contact; well below the millimetre the game's
// hit ordering resolves.
constexpr double kContactTolerance = 1e-5;
constexpr int kMaxAdvanceSteps = 64;
// A shape touching a target at the start only hits it when it moves into it by more than this
// (cosine of the angle to the surface); solver noise must not turn sliding along into a hit.
constexpr double kIntoSurface = 1e-5;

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

// Nearest points of segments p0-p1 and q0-q1 (either may be a single point).
void ClosestOnSegments(dvec3 p0, dvec3 p1, dvec3 q0, dvec3 q1, dvec3& onP, dvec3& onQ) {
    const dvec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const double c = glm::dot(d1, r), b = glm::dot(d1, d2);
    double s = 0.0, t = 0.0;
    if (a <= 1e-18 && e <= 1e-18) {
        // two points
    } else if (a <= 1e-18) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else if (e <= 1e-18) {
        s = std::clamp(-c / a, 0.0, 1.0);
    } else {
        const double denom = a * e - b * b;
        s = denom > 1e-18 * a * e ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
        t = (b * s + f) / e;
        if (t < 0.0) {
            t = 0.0;
            s = std::clamp(-c / a, 0.0, 1.0);
        } else if (t > 1.0) {
            t = 1.0;
            s = std::clamp((b - c) / a, 0.0, 1.0);
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

dvec3 SegmentsMidpoint(dvec3 p0, dvec3 p1, dvec3 q0, dvec3 q1) {
    dvec3 onP, onQ;
    ClosestOnSegments(p0, p1, q0, q1, onP, onQ);
    return (onP + onQ) * 0.5;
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
        if (glm::dot(d, minAxis) * sign <= kIntoSurface) return false;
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

// ---- everything with a rounded side: distance between cores, conservative advancement ------------

btQuaternion Bt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
btVector3 Bt(dvec3 v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }
dvec3 D(const btVector3& v) { return dvec3(v.x(), v.y(), v.z()); }

struct CoreGap {
    bool coresApart = false;  // false: the cores themselves intersect
    double gap = 0.0;         // between the surfaces; negative while the rounded parts overlap
    dvec3 normal{0.0};        // unit, from b towards a
    dvec3 onB{0.0};           // nearest point on b's surface
};

// A shape for Bullet: its core (box, point or segment) with the rounded part as the margin.
class BulletShape {
public:
    explicit BulletShape(const WorldShape& s) {
        switch (s.kind) {
            case ShapeKind::Box:
                box_.emplace(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
                box_->setMargin(0.0f);  // the whole box is the core; no rounded edges
                shape_ = &*box_;
                break;
            case ShapeKind::Sphere:
                point_.emplace(s.radius);
                shape_ = &*point_;
                break;
            case ShapeKind::Capsule:
                segment_.emplace(s.radius, 2.0f * s.halfHeight);  // along local +y, like the shape
                shape_ = &*segment_;
                break;
        }
    }
    const btConvexShape* shape() const { return shape_; }

private:
    std::optional<btBoxShape> box_;
    std::optional<btSphereShape> point_;
    std::optional<btCapsuleShape> segment_;
    const btConvexShape* shape_ = nullptr;
};

// Receives Bullet's one closest-point result.
class GapResult final : public btDiscreteCollisionDetectorInterface::Result {
public:
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld, btScalar depth) override {
        has = true;
        normal = normalOnBInWorld;
        point = pointInWorld;
        distance = depth;
    }
    bool has = false;
    btVector3 normal, point;
    btScalar distance = 0;
};

// Two shapes with b fixed and a moved by an offset, both relative to a's start centre so that the
// arithmetic stays near the origin whatever the world coordinates are. Pairs of points and segments
// and a point against a box are measured in closed form; a segment against a box goes to Bullet's GJK.
class RoundedPair {
public:
    RoundedPair(const WorldShape& a, const WorldShape& b)
        : a_(Describe(a, dvec3(0.0))), b_(Describe(b, D(b.center) - D(a.center))) {
        if (a.kind == ShapeKind::Box || b.kind == ShapeKind::Box) {
            const bool closedForm = (a.kind == ShapeKind::Box) != (b.kind == ShapeKind::Box) &&
                                    (a.kind == ShapeKind::Sphere || b.kind == ShapeKind::Sphere);
            if (!closedForm) {
                bulletA_.emplace(a);
                bulletB_.emplace(b);
                ta_ = btTransform(Bt(a.rotation), btVector3(0, 0, 0));
                tb_ = btTransform(Bt(b.rotation), Bt(b_.center));
            }
        }
    }

    CoreGap At(dvec3 offset) {
        if (bulletA_) return ByGjk(offset);
        if (a_.box) return BoxAgainstSphere(a_, offset, b_.center, b_.radius, /*boxIsA=*/true);
        if (b_.box) return BoxAgainstSphere(b_, dvec3(0.0), a_.center + offset, a_.radius, /*boxIsA=*/false);
        dvec3 onA, onB;
        ClosestOnSegments(a_.center + offset - a_.half, a_.center + offset + a_.half, b_.center - b_.half,
                          b_.center + b_.half, onA, onB);
        return FromCorePoints(onA, onB, a_.radius, b_.radius);
    }

private:
    struct Part {
        bool box = false;
        dvec3 center{0.0};
        glm::dmat3 rotation{1.0};
        dvec3 halfExtents{0.0};
        dvec3 half{0.0};  // half of a capsule's segment
        double radius = 0.0;
    };

    static Part Describe(const WorldShape& s, dvec3 center) {
        Part p;
        p.box = s.kind == ShapeKind::Box;
        p.center = center;
        p.rotation = RotationMatrix(s.rotation);
        p.halfExtents = D(s.halfExtents);
        if (s.kind == ShapeKind::Capsule) p.half = D(s.axis()) * double(s.halfHeight);
        if (s.kind != ShapeKind::Box) p.radius = s.radius;
        return p;
    }

    static CoreGap FromCorePoints(dvec3 onA, dvec3 onB, double radiusA, double radiusB) {
        CoreGap g;
        const dvec3 sep = onA - onB;
        const double len = glm::length(sep);
        if (len <= 1e-12) return g;
        g.coresApart = true;
        g.normal = sep / len;
        g.gap = len - radiusA - radiusB;
        g.onB = onB + g.normal * radiusB;
        return g;
    }

    // A box against a sphere; the box is a when boxIsA.
    static CoreGap BoxAgainstSphere(const Part& box, dvec3 boxOffset, dvec3 center, double radius, bool boxIsA) {
        const dvec3 c = box.center + boxOffset;
        const dvec3 local = glm::transpose(box.rotation) * (center - c);
        const dvec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
        if (clamped == local) return CoreGap{};  // the centre is inside the box
        const dvec3 onBox = c + box.rotation * clamped;
        return boxIsA ? FromCorePoints(onBox, center, 0.0, radius) : FromCorePoints(center, onBox, radius, 0.0);
    }

    CoreGap ByGjk(dvec3 offset) {
        ta_.setOrigin(Bt(offset));
        btVoronoiSimplexSolver simplex;
        btGjkPairDetector gjk(bulletA_->shape(), bulletB_->shape(), &simplex, nullptr);
        // Bullet would otherwise flip normals that disagree with the centre-to-centre direction,
        // which is wrong at edges and corners.
        gjk.m_fixContactNormalDirection = 0;
        btDiscreteCollisionDetectorInterface::ClosestPointInput in;
        in.m_transformA = ta_;
        in.m_transformB = tb_;
        GapResult r;
        // Without a penetration solver Bullet reports nothing once the cores intersect, which is all
        // we need to know then.
        gjk.getClosestPoints(in, r, nullptr);
        CoreGap g;
        const double len = glm::length(D(r.normal));
        if (!r.has || !(len > 0.0)) return g;
        g.coresApart = true;
        g.gap = r.distance;
        g.normal = D(r.normal) / len;
        g.onB = D(r.point);
        return g;
    }

    Part a_, b_;
    std::optional<BulletShape> bulletA_, bulletB_;
    btTransform ta_, tb_;
};

// Conservative advancement: the plane through b's nearest point, normal n, separates the two, and a
// cannot touch b before it reaches that plane. Along the sweep the gap is a convex function of the
// distance, which guards the steps against the solver's inaccuracy far from contact: a step that
// lands inside b is taken back by bisection, and a step after which the gap grows again has passed
// the closest approach, which is then searched for.
bool SweepRounded(const WorldShape& a, dvec3 d, double maxDistance, const WorldShape& b, PairHit& hit) {
    RoundedPair pair(a, b);
    const auto measureAt = [&](double t) { return pair.At(d * t); };
    const auto inside = [](const CoreGap& g) { return !g.coresApart || g.gap < -kContactTolerance; };
    const auto closing = [&](const CoreGap& g) { return -glm::dot(d, g.normal); };
    const auto contact = [&](double t, const CoreGap& g) {
        if (closing(g) <= (t > 0.0 ? kParallel : kIntoSurface)) return false;  // moving away or along
        hit.distance = static_cast<float>(t);
        hit.point = glm::vec3(D(a.center) + g.onB);
        hit.normal = glm::vec3(g.normal);
        hit.startsInside = false;
        return true;
    };
    // Between a free position and one inside there is exactly one contact.
    const auto refine = [&](double free, double blocked) {
        for (int i = 0; i < kMaxAdvanceSteps; ++i) {
            const double mid = 0.5 * (free + blocked);
            const CoreGap g = measureAt(mid);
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
    // The gap falls until `lo` and rises after `hi`: find its lowest point in between.
    const auto lowestBetween = [&](double lo, double hi) {
        constexpr double kGolden = 0.6180339887498949;
        double x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
        CoreGap g1 = measureAt(x1), g2 = measureAt(x2);
        for (int i = 0; i < kMaxAdvanceSteps && hi - lo > 1e-7; ++i) {
            if (inside(g1)) return refine(lo, x1);
            if (inside(g2)) return refine(lo, x2);
            if (g1.gap < g2.gap) {
                hi = x2;
                x2 = x1;
                g2 = g1;
                x1 = hi - kGolden * (hi - lo);
                g1 = measureAt(x1);
            } else {
                lo = x1;
                x1 = x2;
                g1 = g2;
                x2 = lo + kGolden * (hi - lo);
                g2 = measureAt(x2);
            }
        }
        return g1.gap <= kContactTolerance && contact(x1, g1);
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
        // Never reaching the separating plane means never touching b.
        if (closing(g) <= kParallel) return false;
        const double next = t + g.gap / closing(g);
        if (next > maxDistance) {
            // No contact before the end unless the solver misled us; the end tells.
            const CoreGap end = measureAt(maxDistance);
            if (inside(end)) return refine(t, maxDistance);
            if (end.gap <= kContactTolerance) return contact(maxDistance, end);
            if (closing(end) <= kParallel) return lowestBetween(t, maxDistance);
            return false;
        }
        const CoreGap after = measureAt(next);
        if (inside(after)) return refine(t, next);
        if (after.gap > kContactTolerance && closing(after) <= kParallel) return lowestBetween(t, next);
        t = next;
        g = after;
    }
    return false;
}

double RoundedGap(const WorldShape& a, const WorldShape& b, bool& coresApart) {
    RoundedPair pair(a, b);
    const CoreGap g = pair.At(dvec3(0.0));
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
