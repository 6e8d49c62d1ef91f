// The cameras module as content sees it: component and data-asset names with their fields.
#include "engine/cameras/Cameras.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/cameras/CameraFieldCodecs.h"
#include "engine/cameras/CameraNoise.h"
#include "engine/cameras/ImpulseListener.h"
#include "engine/cameras/ImpulseManager.h"
#include "engine/cameras/ImpulseSignal.h"
#include "engine/cameras/ImpulseSource.h"

namespace engine {
namespace {

// Builds a field for a float that sits inside a struct member, such as envelope.sustainTime, so
// content names it directly on the component with no nested object. `outer` picks the struct in
// the component and `inner` the float in that struct.
template <class C, class M>
ComponentField Member(std::string name, M C::*outer, float M::*inner) {
    return {std::move(name),
            [outer, inner](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
                // The cast is unchecked, so C must be the type the field is registered on; `.*`
                // groups from the left, reaching the struct first and then its float.
                detail::FieldCodec<float>::Read(static_cast<C&>(c).*outer.*inner, j, ctx);
            },
            [outer, inner](const Component& c, const FieldContext& ctx) {
                return detail::FieldCodec<float>::Write(static_cast<const C&>(c).*outer.*inner, ctx);
            }};
}

}  // namespace

void RegisterCameraTypes() {
    RegisterComponent<VirtualCamera>("VirtualCamera")
        .Custom({"priority",
                 [](Component& c, const nlohmann::json& j, const FieldContext&) {
                     // A JSON 10 passes, while 10.0 and "10" throw, since the parser keeps floats
                     // and strings as their own types; dump() shows the found value as JSON,
                     // quotes included.
                     if (!j.is_number_integer()) throw std::runtime_error("expected a whole number, found " + j.dump());
                     // Goes through the setter so that a changed priority also takes a new raise
                     // order; reading the value it already has leaves the order as it was.
                     static_cast<VirtualCamera&>(c).setPriority(j.get<int>());
                 },
                 [](const Component& c, const FieldContext&) -> nlohmann::json {
                     return static_cast<const VirtualCamera&>(c).priority();
                 }})
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lens", &VirtualCamera::lens)
        .Field("body", &VirtualCamera::body)
        .Field("cameraDistance", &VirtualCamera::cameraDistance)
        .Field("screenY", &VirtualCamera::screenY);

    RegisterComponent<CameraNoise>("CameraNoise")
        .Field("positionAmplitude", &CameraNoise::positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Field("frequency", &CameraNoise::frequency)
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain);

    RegisterComponent<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("customBlends", &CameraBrain::customBlends)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
        .Field("updateMethod", &CameraBrain::updateMethod);

    RegisterComponent<ImpulseSource>("ImpulseSource")
        .Field("rawSignal", &ImpulseSource::rawSignal)
        .Custom(Member("sustainTime", &ImpulseSource::envelope, &ImpulseEnvelope::sustainTime))
        .Custom(Member("decayTime", &ImpulseSource::envelope, &ImpulseEnvelope::decayTime))
        .Field("amplitudeGain", &ImpulseSource::amplitudeGain);

    RegisterComponent<ImpulseListener>("ImpulseListener").Field("gain", &ImpulseListener::gain);

    RegisterDataAsset<CameraBlendSettings>("CameraBlendSettings").Field("customBlends", &CameraBlendSettings::customBlends);
    // The duration is plain data here: the signal's wave does not read it, and a running impulse
    // ends by its envelope.
    RegisterDataAsset<ImpulseSignal>("ImpulseSignal")
        .Field("duration", &ImpulseSignal::duration)
        .Field("frequency", &ImpulseSignal::frequency)
        .Field("positionAmplitude", &ImpulseSignal::positionAmplitude)
        .Field("rotationAmplitude", &ImpulseSignal::rotationAmplitude)
        .Field("phase", &ImpulseSignal::phase);
}

namespace cameras {
// Running impulses are shared by the whole process, so one left over would still shake a listener
// in the next test. Enabled cameras and their raise counter stay as they are.
void ResetForTests() { ImpulseManager::Clear(); }
}  // namespace cameras

}  // namespace engine
