#pragma once
// The name a panel or component class is bound and registered under: its full class name with "."
// between namespaces ("Brivo.MainPanelMediator"). A class may be known by another name by
// specialising ScriptName (test stand-ins for classes that live elsewhere do).
#include <string>

#include "framework/common/TypeName.h"

namespace MorvaneUI {

template <class T>
struct ScriptName {
    static const std::string& Get() { return MorvaneUtils::FullTypeNameOf<T>(); }
};

template <class T>
const std::string& ScriptNameOf() {
    return ScriptName<T>::Get();
}

}  // namespace MorvaneUI
