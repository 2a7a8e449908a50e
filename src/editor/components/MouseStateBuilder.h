#pragma once
// The editor's hover tracker: the control kit's builder, which makes its content again with a
// hovered flag on every pointer enter and exit and shows the hand cursor over it.

#include "design/BWMouseStateBuilder.h"

using MouseStateBuilder = BWMouseStateBuilder;
