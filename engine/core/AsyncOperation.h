#pragma once
// Something that finishes over several frames; a routine can wait for it.
namespace engine {
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
    bool allowSceneActivation = true;
};
}  // namespace engine
