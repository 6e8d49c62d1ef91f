#pragma once
// Content names of the meta core: the cameras ("GameCamera", "HomeCamera", "RoleSkinCamera"), the
// level core ("LevelCore"), the core resources ("AppCoreSource", with the asset groups) and the
// asset-pack delivery ("PadEventHandler", "PadBundleGroupSort"). Idempotent; once before the
// first scene that holds them loads.
namespace Brivo {

void RegisterMetaCoreTypes();

}  // namespace Brivo
