/*
 * Gives the slot list its concrete type, adding no state or behaviour.
 */
#pragma once
#include "app/input/ObjectDragListBase.h"

namespace Varnel::Input {

class ObjectDragList : public ObjectDragListBase {
public:
    explicit ObjectDragList(std::int32_t touchCount) : ObjectDragListBase(touchCount) {}
};

}  // namespace Varnel::Input
