#pragma once
// The label of the serial print benchmarks: 50 x 30 mm, a border, a title, a serial number text
// ("SN000100" onwards), a Code 128 and a QR code of the serial number, as the engine writes it.

#include <string>

std::string serialLabelDocument();
