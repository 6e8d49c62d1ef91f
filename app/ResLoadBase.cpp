#include "app/ResLoadBase.h"

#include "playerdata/data/SaveValueLimitsAsset.h"

namespace Varnel {

engine::Ref<ResLoadBase> ResLoadBase::instance;

}  // namespace Varnel
