#include "app/LoadingBase.h"

namespace Varnel {

bool LoadingBase::fastStartup = false;

}  // namespace Varnel
