#pragma once
// The camera rig as the run sees it. The scenes' rig implements it; the stand-in films nothing.
namespace Brivo {

class RunCameras {
public:
    virtual ~RunCameras() = default;

    // The stand-in used while no rig was handed to the run.
    static RunCameras& None();
};

}  // namespace Brivo
