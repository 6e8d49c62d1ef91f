#pragma once
// The application root as the run sees it. The root implements it; the stand-in hosts nothing.
namespace Brivo {

class RunHost {
public:
    virtual ~RunHost() = default;

    // The stand-in used while no root was handed to the run.
    static RunHost& None();
};

}  // namespace Brivo
