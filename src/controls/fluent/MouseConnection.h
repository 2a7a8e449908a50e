#pragma once
// Whether a mouse is connected: tooltips show on hover and hide each other only then. Starts from
// the input devices the platform reports; a platform integration (or a test) may set it.

bool mouseConnected();
void setMouseConnected(bool connected);
