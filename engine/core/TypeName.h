#pragma once
// Class names as text, without namespaces or template arguments' namespaces: "PanelHome".
#include <string>
#include <typeinfo>

namespace eng {

std::string ShortTypeName(const std::type_info& type);

template <class T> std::string TypeNameOf() { return ShortTypeName(typeid(T)); }

}  // namespace eng
