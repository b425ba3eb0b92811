#pragma once
// The shape every new enumeration starts from.

namespace Zorvo {

enum class _EmptyEnum { ENUM_1 = 0, ENUM_2 = 1 };

}  // namespace Zorvo
