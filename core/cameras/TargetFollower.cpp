/*
 * Moves a transform after a target with separate state for each axis, and reads and writes the
 * axis settings as JSON. SetTarget seeds the axes from both positions. From then on LateUpdate
 * hands the target's coordinates to Step, which refreshes the stored raw coordinate of an
 * Automatic axis and moves CurrentValue; the three current values then become the position.
 * Triggered axes get their raw coordinate from the Trigger calls instead, but they too move only
 * in Step unless the call is immediate. The rotation is rebuilt in the same late step from the
 * stored raw coordinates.
 */
#include "core/cameras/TargetFollower.h"

#include <cmath>

#include <array>
#include <stdexcept>
#include <string>

#include "engine/render/RenderFieldCodecs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

// The dolly's axes as content writes them:
//   "Settings": {"X": {"AxisStyle": "Smooth", "AxisInterval": "Automatic", "Offset": "Centered",
//                      "OffsetValue": 1, "CenterOffsetValue": 0.05, "Smoothening": 8}, "Y": ..., "Z": ...}
// Absent members keep their defaults; an unknown one is an error naming it.
namespace engine::detail {

using FollowerAxis = Brivo::TargetFollower::Axis;

// The array length is repeated as a template argument in Read and Write below, so a new style
// means changing the number there too.
inline constexpr std::array<std::pair<FollowerAxis::UpdateStyle, const char*>, 3> kStyleNames{{
    {FollowerAxis::UpdateStyle::Off, "Off"},
    {FollowerAxis::UpdateStyle::Instant, "Instant"},
    {FollowerAxis::UpdateStyle::Smooth, "Smooth"},
}};
inline constexpr std::array<std::pair<FollowerAxis::UpdateInterval, const char*>, 3> kIntervalNames{{
    {FollowerAxis::UpdateInterval::Automatic, "Automatic"},
    {FollowerAxis::UpdateInterval::Triggered, "Triggered"},
    {FollowerAxis::UpdateInterval::Manual, "Manual"},
}};
inline constexpr std::array<std::pair<FollowerAxis::OffsetType, const char*>, 4> kOffsetNames{{
    {FollowerAxis::OffsetType::NoOffset, "NoOffset"},
    {FollowerAxis::OffsetType::Automatic, "Automatic"},
    {FollowerAxis::OffsetType::Fixed, "Fixed"},
    {FollowerAxis::OffsetType::Centered, "Centered"},
}};

template <>
struct FieldCodec<FollowerAxis> {
    static void Read(FollowerAxis& m, const nlohmann::json& j, const FieldContext&) {
        if (!j.is_object()) throw std::runtime_error("a follower axis must be an object, found " + j.dump());
        // Parsing fills a copy, so a throw half way leaves m untouched. Starting the copy from m
        // is what lets absent members keep their values.
        FollowerAxis a = m;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            // Whole numbers and fractions both pass, so 1 and 1.0 are equal here, while the string
            // "1" throws with the member's name.
            auto number = [&](float& out) {
                if (!v.is_number()) throw std::runtime_error("\"" + key + "\" must be a number, found " + v.dump());
                out = v.get<float>();
            };
            if (key == "AxisStyle") NamedEnumCodec<FollowerAxis::UpdateStyle, 3>::Read(a.AxisStyle, v, kStyleNames);
            else if (key == "AxisInterval")
                NamedEnumCodec<FollowerAxis::UpdateInterval, 3>::Read(a.AxisInterval, v, kIntervalNames);
            else if (key == "Offset") NamedEnumCodec<FollowerAxis::OffsetType, 4>::Read(a.Offset, v, kOffsetNames);
            else if (key == "OffsetValue") number(a.OffsetValue);
            else if (key == "CenterOffsetValue") number(a.CenterOffsetValue);
            else if (key == "Smoothening") number(a.Smoothening);
            else throw std::runtime_error("a follower axis: unknown member \"" + key + "\"");
        }
        m = a;
    }
    // Only the settings are written. Running state such as CurrentValue and InitOffsetValue stays
    // out, and Read would reject it as an unknown member.
    static nlohmann::json Write(const FollowerAxis& m, const FieldContext&) {
        return {{"AxisStyle", NamedEnumCodec<FollowerAxis::UpdateStyle, 3>::Write(m.AxisStyle, kStyleNames)},
                {"AxisInterval", NamedEnumCodec<FollowerAxis::UpdateInterval, 3>::Write(m.AxisInterval, kIntervalNames)},
                {"Offset", NamedEnumCodec<FollowerAxis::OffsetType, 4>::Write(m.Offset, kOffsetNames)},
                {"OffsetValue", m.OffsetValue},
                {"CenterOffsetValue", m.CenterOffsetValue},
                {"Smoothening", m.Smoothening}};
    }
};

template <>
struct FieldCodec<Brivo::TargetFollower::CameraSettings> {
    static void Read(Brivo::TargetFollower::CameraSettings& m, const nlohmann::json& j, const FieldContext& ctx) {
        if (!j.is_object()) throw std::runtime_error("follower settings must be an object, found " + j.dump());
        // The copy makes the three axes change together or not at all: an error in Z also discards
        // an X that was already read.
        Brivo::TargetFollower::CameraSettings s = m;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            FollowerAxis* axis = key == "X" ? &s.X : key == "Y" ? &s.Y : key == "Z" ? &s.Z : nullptr;
            if (!axis) throw std::runtime_error("follower settings: unknown axis \"" + key + "\"");
            FieldCodec<FollowerAxis>::Read(*axis, it.value(), ctx);
        }
        m = s;
    }
    static nlohmann::json Write(const Brivo::TargetFollower::CameraSettings& m, const FieldContext& ctx) {
        return {{"X", FieldCodec<FollowerAxis>::Write(m.X, ctx)},
                {"Y", FieldCodec<FollowerAxis>::Write(m.Y, ctx)},
                {"Z", FieldCodec<FollowerAxis>::Write(m.Z, ctx)}};
    }
};

}  // namespace engine::detail

namespace Brivo {
namespace {

// Serves two tests: the gap Step must see before an Automatic axis takes a new coordinate, and the
// band around zero in which a Centered axis has no side.
constexpr float kDeadZone = 0.001f;

// Never returns 0; zero counts as positive. The Centered cases filter out values near zero before
// they ask for a sign.
float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

// Centered drops the distance and keeps only the side: with OffsetValue 1, a raw coordinate of
// -2.5 gives -1, 2.5 gives 1 and 0.0005 gives 0.
float TargetFollower::Axis::TargetValue() const {
    switch (Offset) {
        case OffsetType::Automatic: return targetValue + InitOffsetValue;
        case OffsetType::Fixed: return targetValue + OffsetValue;
        case OffsetType::Centered: return std::abs(targetValue) < kDeadZone ? 0.0f : SignOf(targetValue) * OffsetValue;
        case OffsetType::NoOffset: break;
    }
    return targetValue;
}

// Bias for the look direction, not for the position. Centered signs it by the target's side, Fixed
// applies it as it is, and the other offset types look straight ahead.
float TargetFollower::Axis::CenterValue() const {
    switch (Offset) {
        case OffsetType::Centered:
            return std::abs(targetValue) < kDeadZone ? 0.0f : SignOf(targetValue) * CenterOffsetValue;
        case OffsetType::Fixed: return CenterOffsetValue;
        default: return 0.0f;
    }
}

// How far the target is out toward OffsetValue, capped at 1: with OffsetValue 2, a raw coordinate
// of -0.5 gives 0.25 and 5 gives 1. A zero OffsetValue returns 1 early to avoid the division.
float TargetFollower::Axis::CenterPortion() const {
    if (OffsetValue == 0.0f) return 1.0f;
    return std::min(std::abs(targetValue) / OffsetValue, 1.0f);
}

// The raw coordinate must be stored before TargetValue is called, because TargetValue computes
// from it. Without immediate, CurrentValue catches up in later Step calls as the axis style
// allows.
void TargetFollower::Axis::Trigger(float value, bool immediate) {
    if (AxisInterval != UpdateInterval::Triggered) return;
    targetValue = value;
    if (immediate) CurrentValue = TargetValue();
}

// Only an Automatic axis takes v. Triggered and Manual axes keep moving toward the coordinate they
// already hold.
void TargetFollower::Axis::Step(float v, float deltaTime, float now) {
    if (AxisInterval == UpdateInterval::Automatic && std::abs(TargetValue() - v) > kDeadZone) targetValue = v;
    switch (AxisStyle) {
        case UpdateStyle::Smooth: {
            // Constant speed, landing exactly on the target instead of overshooting it.
            const float d = TargetValue() - CurrentValue;
            // The most this frame may move: Smoothening 8 and a 0.02 s frame give 0.16. A target 1
            // away is approached by 0.16; one 0.1 away is reached exactly, so the axis doesn't
            // swing around it.
            const float reach = Smoothening * deltaTime;
            CurrentValue = std::abs(d) <= reach ? TargetValue() : CurrentValue + SignOf(d) * reach;
            break;
        }
        case UpdateStyle::Instant: CurrentValue = TargetValue(); break;
        // CurrentValue stays as it is, so after SetTarget an Off axis holds the follower's own
        // coordinate from that moment.
        case UpdateStyle::Off: break;
    }
    LastUpdateTime = now;
}

void TargetFollower::Register() {
    engine::RegisterComponent<TargetFollower>("TargetFollower")
        .Field("Target", &TargetFollower::Target)
        .Field("Settings", &TargetFollower::Settings);
}

void TargetFollower::Awake() {
    MyTransform = transform();
    temp = glm::vec3(0.0f);
}

void TargetFollower::LateUpdate() {
    engine::Transform* target = Target.Get();
    if (!target || !MyTransform) return;
    const glm::vec3 p = target->position();
    const float dt = engine::Time::deltaTime(), now = engine::Time::time();
    Settings.X.Step(p.x, dt, now);
    Settings.Y.Step(p.y, dt, now);
    Settings.Z.Step(p.z, dt, now);
    // All three coordinates are overwritten in each late step that has a target, so a position set
    // on the transform from elsewhere doesn't last; CurrentValue has to change instead.
    MyTransform->setPosition({Settings.X.CurrentValue, Settings.Y.CurrentValue, Settings.Z.CurrentValue});
    // Forward plus the bias of each axis: an X bias of 0.05 gives (0.05, 0, 1), a turn of about 3
    // degrees.
    const glm::vec3 look =
        glm::vec3(0, 0, 1) + glm::vec3(Settings.X.CenterValue(), Settings.Y.CenterValue(), Settings.Z.CenterValue());
    MyTransform->setRotation(engine::Transform::LookRotation(look));
}

// A null target detaches: the axes keep their state and LateUpdate stops moving the transform.
void TargetFollower::SetTarget(engine::Transform* target) {
    Target = target;
    if (!target) return;
    // Covers a call that comes before Awake has stored the transform.
    if (!MyTransform) MyTransform = transform();
    const glm::vec3 own = MyTransform->position(), p = target->position();
    const float now = engine::Time::time();
    Axis* axes[3] = {&Settings.X, &Settings.Y, &Settings.Z};
    for (int i = 0; i < 3; ++i) {
        Axis& a = *axes[i];
        // Starting from the follower's own coordinate avoids a jump on attaching. With own 5 and
        // target 3, InitOffsetValue is 2, so an Automatic offset aims at 3 + 2 = 5, where the axis
        // already is.
        a.CurrentValue = own[i];
        a.targetValue = p[i];
        a.InitOffsetValue = own[i] - p[i];
        a.LastUpdateTime = now;
        a.TargetReached = false;
    }
}

void TargetFollower::TriggerX(float targetValue, bool immediate) { Settings.X.Trigger(targetValue, immediate); }

void TargetFollower::TriggerY(float targetValue, bool immediate) { Settings.Y.Trigger(targetValue, immediate); }

void TargetFollower::TriggerZ(float targetValue, bool immediate) { Settings.Z.Trigger(targetValue, immediate); }

void TargetFollower::TriggerAll(bool immediate) {
    engine::Transform* target = Target.Get();
    if (!target) return;
    const glm::vec3 p = target->position();
    Settings.X.Trigger(p.x, immediate);
    Settings.Y.Trigger(p.y, immediate);
    Settings.Z.Trigger(p.z, immediate);
}

// Takes coordinates from the caller instead of reading Target, so it works without one. Axes that
// aren't Triggered ignore it.
void TargetFollower::Estimate(float x, float y, float z) {
    Settings.X.Trigger(x, false);
    Settings.Y.Trigger(y, false);
    Settings.Z.Trigger(z, false);
}

// Sets CurrentValue whatever the style or interval, so it also reaches Off axes, which Step leaves
// alone. The transform itself moves only in the next late step.
void TargetFollower::WarpToTarget() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    const glm::vec3 p = target->position();
    Settings.X.CurrentValue = p.x;
    Settings.Y.CurrentValue = p.y;
    Settings.Z.CurrentValue = p.z;
}

}  // namespace Brivo
