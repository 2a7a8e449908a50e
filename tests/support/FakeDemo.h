#pragma once
// The fake service's demo mode: the service's lists from the application's own copies, a public
// library of a few labels with their documents and covers, the home banners and a demo account
// that any sign-in reaches, so that every screen has something to show without the maker's
// service.

#include "FakeService.h"

#include <QString>

// `sourceFolder` is the repository's root (assets/beans and tests/support/demo are read there).
// False when a file of the demo data cannot be read.
bool scriptDemoData(FakeService &service, const QString &sourceFolder);
