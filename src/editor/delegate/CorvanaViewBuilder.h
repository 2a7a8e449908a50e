#pragma once
// A view the host builds for the editor: each call makes a new widget without a parent, which the
// editor places in its own layout and so owns.

#include <QWidget>

#include <functional>

using CorvanaViewBuilder = std::function<QWidget *()>;
