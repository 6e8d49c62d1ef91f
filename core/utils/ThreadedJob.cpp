#include "core/utils/ThreadedJob.h"

ThreadedJob::~ThreadedJob() { Abort(); }

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(m_Handle);
    return m_IsDone;
}

void ThreadedJob::SetIsDone(bool value) {
    std::lock_guard lock(m_Handle);
    m_IsDone = value;
}

void ThreadedJob::Start() {
    if (m_Thread.joinable()) return;
    abort_.store(false);
    m_Thread = std::thread([this] { Run(); });
}

void ThreadedJob::Abort() {
    abort_.store(true);
    if (!m_Thread.joinable()) return;
    if (m_Thread.get_id() == std::this_thread::get_id()) {
        m_Thread.detach();  // from inside its own work: the thread ends when ThreadFunction returns
        return;
    }
    m_Thread.join();
}

bool ThreadedJob::Update() {
    if (!IsDone()) return false;
    OnFinished();
    return true;
}

void ThreadedJob::Run() {
    ThreadFunction();
    SetIsDone(true);
}
