#include "framework/entity/EntityOperationHandle.h"

#include "framework/common/Errors.h"
#include "framework/entity/ESContext.h"

namespace MorvaneEntitySystem {

bool EntityOperationHandle::IsValid() const { return ESContext::IsValid(*this); }

void EntityOperationHandle::Release() const { ESContext::Release(*this); }

void EntityOperationHandle::GenerateEntity(IEntity* entity, TagArray tags) const {
    if (IsValid())
        throw MorvaneUtils::FrameworkError(
            "operation 已被注册，请勿重复注册！如需重新注册请先使用Release进行释放");
    ESContext::GenerateEntity(entity, std::move(tags));
}

}  // namespace MorvaneEntitySystem
