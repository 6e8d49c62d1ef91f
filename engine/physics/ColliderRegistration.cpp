// The collider types as content knows them: names and serialised fields.
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Bad content throws before anything is assigned, so the component keeps its previous value and the
// loader can name the file.
[[noreturn]] void Fail(const std::string& field, const char* expected, const json& got) {
    // dump() puts the offending value into the message as JSON text, so a string "2" shows up with
    // its quotes and can be told from the number 2.
    throw std::invalid_argument("collider field \"" + field + "\": expected " + expected + ", got " + got.dump());
}

glm::vec3 ReadVec3(const std::string& field, const json& j) {
    // The order of the tests matters: size() also counts the members of an object, and indexing a
    // const array past its end is undefined, so the kind and the length must be settled before
    // j[0] to j[2] are touched. Integers pass too: [1, 2.5, 3] is accepted.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        Fail(field, "an array of three numbers", j);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

float ReadFloat(const std::string& field, const json& j) {
    if (!j.is_number()) Fail(field, "a number", j);
    return j.get<float>();
}

// The shortest decimal that reads back as the same float, so written content says 0.6, not
// 0.6000000238418579.
double Decimal(float v) {
    char buf[32];
    // One byte is held back because to_chars writes no terminator and strtod needs one. The
    // shortest form of any float fits easily: -1.17549435e-38 takes 15 characters.
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, v).ptr;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

json WriteVec3(glm::vec3 v) { return json::array({Decimal(v.x), Decimal(v.y), Decimal(v.z)}); }

// A number as a copy reads it back from the written decimal: the copy takes the file's rounding.
float AsWritten(float v) { return static_cast<float>(Decimal(v)); }

// A field with how a copy of its component takes it, straight from the original.
struct CopiedField {
    ComponentField field;
    FieldCopy copy;
};

template <class T>
CopiedField Vec3Field(std::string name, glm::vec3 (T::*get)() const, void (T::*set)(glm::vec3)) {
    // The name is copied into the field and again into the reader, which needs its own for error
    // messages. Moving it into the first would leave the reader with an emptied string, since
    // braced initialisers run left to right.
    return {{name,
             [name, set](Component& c, const json& j, const FieldContext&) { (static_cast<T&>(c).*set)(ReadVec3(name, j)); },
             [get](const Component& c, const FieldContext&) { return WriteVec3((static_cast<const T&>(c).*get)()); }},
            [get, set](Component& to, const Component& from, const FieldCopyContext&) {
                // Each component goes through the same decimal and the same narrowing from double
                // as a save followed by a load, but without building any JSON.
                const glm::vec3 v = (static_cast<const T&>(from).*get)();
                (static_cast<T&>(to).*set)({AsWritten(v.x), AsWritten(v.y), AsWritten(v.z)});
            }};
}

template <class T>
CopiedField FloatField(std::string name, float (T::*get)() const, void (T::*set)(float)) {
    return {{name,
             [name, set](Component& c, const json& j, const FieldContext&) { (static_cast<T&>(c).*set)(ReadFloat(name, j)); },
             [get](const Component& c, const FieldContext&) { return json(Decimal((static_cast<const T&>(c).*get)())); }},
            [get, set](Component& to, const Component& from, const FieldCopyContext&) {
                (static_cast<T&>(to).*set)(AsWritten((static_cast<const T&>(from).*get)()));
            }};
}

// The flag lives in Collider, so this one entry serves any type derived from it. Setting it
// doesn't mark the shape as changed.
CopiedField IsTriggerField() {
    return {{"isTrigger",
             [](Component& c, const json& j, const FieldContext&) {
                 // There is no conversion from other kinds: 1 and "true" are both rejected.
                 if (!j.is_boolean()) Fail("isTrigger", "true or false", j);
                 static_cast<Collider&>(c).setIsTrigger(j.get<bool>());
             },
             [](const Component& c, const FieldContext&) { return json(static_cast<const Collider&>(c).isTrigger()); }},
            [](Component& to, const Component& from, const FieldCopyContext&) {
                static_cast<Collider&>(to).setIsTrigger(static_cast<const Collider&>(from).isTrigger());
            }};
}

// This works on Component itself and needs no downcast, so all four types below can share it. A
// bool survives writing exactly, so the copy passes it straight across.
CopiedField EnabledField() {
    return {{"enabled",
             [](Component& c, const json& j, const FieldContext&) {
                 if (!j.is_boolean()) Fail("enabled", "true or false", j);
                 c.setEnabled(j.get<bool>());
             },
             [](const Component& c, const FieldContext&) { return json(c.enabled()); }},
            [](Component& to, const Component& from, const FieldCopyContext&) { to.setEnabled(from.enabled()); }};
}

CopiedField DirectionField() {
    return {{"direction",
             [](Component& c, const json& j, const FieldContext&) {
                 // 2 is accepted but 2.0 is not, as JSON keeps it as a floating-point number. The
                 // range isn't checked here; CapsuleFromCollider takes anything outside 0 to 2 as
                 // axis 1.
                 if (!j.is_number_integer()) Fail("direction", "an integer axis index", j);
                 static_cast<CapsuleCollider&>(c).setDirection(j.get<int>());
             },
             [](const Component& c, const FieldContext&) {
                 return json(static_cast<const CapsuleCollider&>(c).direction());
             }},
            [](Component& to, const Component& from, const FieldCopyContext&) {
                static_cast<CapsuleCollider&>(to).setDirection(static_cast<const CapsuleCollider&>(from).direction());
            }};
}

template <class T>
ComponentTypeBuilder<T>& Add(ComponentTypeBuilder<T>& type, CopiedField f) {
    // f is taken by value so that both halves can be moved out of it. Returning the builder lets a
    // call be chained, as the polygon does.
    return type.Custom(std::move(f.field), std::move(f.copy));
}

}  // namespace

// CopiedField no longer carries its T, and its functions use unchecked static_casts. A field made
// for SphereCollider but added to the capsule's builder would still compile, then access the wrong
// type, so the template argument must match the builder. The strings are the names content uses,
// so renaming one breaks existing content.
void RegisterPhysicsComponents() {
    auto box = RegisterComponent<BoxCollider>("BoxCollider");
    Add(box, EnabledField());
    Add(box, IsTriggerField());
    Add(box, Vec3Field<BoxCollider>("center", &BoxCollider::center, &BoxCollider::setCenter));
    // BoxFromCollider reads size as full edge lengths and drops the sign: at unit scale, 2 and -2
    // both give a half extent of 1.
    Add(box, Vec3Field<BoxCollider>("size", &BoxCollider::size, &BoxCollider::setSize));
    auto sphere = RegisterComponent<SphereCollider>("SphereCollider");
    Add(sphere, EnabledField());
    Add(sphere, IsTriggerField());
    Add(sphere, Vec3Field<SphereCollider>("center", &SphereCollider::center, &SphereCollider::setCenter));
    Add(sphere, FloatField<SphereCollider>("radius", &SphereCollider::radius, &SphereCollider::setRadius));
    auto polygon = RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    // The points go through the builder's own Field with a member pointer, so the readers and
    // decimal rounding above play no part in them.
    Add(polygon, EnabledField()).Field("points", &PolygonCollider2D::points);
    auto capsule = RegisterComponent<CapsuleCollider>("CapsuleCollider");
    Add(capsule, EnabledField());
    Add(capsule, IsTriggerField());
    Add(capsule, Vec3Field<CapsuleCollider>("center", &CapsuleCollider::center, &CapsuleCollider::setCenter));
    Add(capsule, FloatField<CapsuleCollider>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius));
    // CapsuleFromCollider counts both caps in the height: at unit scale, height 2 with radius 0.5
    // leaves a halfHeight of 1 - 0.5 = 0.5, while height 0.8 clamps it to 0 and gives a sphere.
    Add(capsule, FloatField<CapsuleCollider>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight));
    Add(capsule, DirectionField());
}

}  // namespace engine
