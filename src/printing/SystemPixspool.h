#pragma once
// The printing package of the system the application runs on.

#include "Pixspool.h"

#include <memory>

std::shared_ptr<pixspool::Pixspool> makeSystemPixspool();
