#pragma once
#include <memory>

namespace MorvaneArchive {

// Makes a new record of one version with its starting contents.
template <class T>
class ICreateArchive {
public:
    virtual ~ICreateArchive() = default;
    virtual std::unique_ptr<T> CreateArchive() = 0;
};

}  // namespace MorvaneArchive
