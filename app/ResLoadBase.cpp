/*
 * Defines the registry's shared pointers and makes the registry that awoke last the current one.
 */
#include "app/ResLoadBase.h"

#include "app/AsyncLoadQueue.h"
#include "playerdata/data/SaveValueLimitsAsset.h"

namespace Varnel {

engine::Ref<ResLoadBase> ResLoadBase::_instance;
// Destroying a unique_ptr needs the complete type, hence the queue header above.
std::unique_ptr<AsyncLoadQueue> ResLoadBase::asyncLoadQueue;
std::unique_ptr<AsyncLoadQueue> ResLoadBase::bundledScenes;

ResLoadBase::ResLoadBase() = default;
ResLoadBase::~ResLoadBase() = default;

void ResLoadBase::Awake() { _instance = this; }

}  // namespace Varnel
