#pragma once
// Base of one-shot commands: a subclass does its work in OnExecute and calls NoticeComplete when
// done. A command object is used once; a second NoticeComplete does nothing.
#include <functional>

#include "framework/command/ITaskCommand.h"

namespace MorvaneUtils {

class TaskCommand : public ITaskCommand {
public:
    bool AutoRelease() const override { return true; }
    void Execute(std::function<void()> complete) override;
    void NoticeComplete() override;
    void Release() override { _complete = nullptr; }

protected:
    virtual void OnExecute() = 0;

private:
    std::function<void()> _complete;
};

}  // namespace MorvaneUtils
