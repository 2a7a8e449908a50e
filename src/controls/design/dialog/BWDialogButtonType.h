#pragma once
// The two buttons of an alert; the result of a message alert.

enum class BWDialogButtonType { positive, negative };
