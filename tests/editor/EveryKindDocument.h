#pragma once
// A label document holding every element kind the editor reads (text, serial number, date, line
// barcode, QR code, picture, material, symbol, line, shape), as the engine writes it: the tests'
// round trip and the editor benchmarks read it.

#include <QString>

// `sets` times the ten kinds, each set moved along the label so that no two nodes share a place;
// the keys end in the set's number. Every node holds settings other than its kind's defaults.
QString everyKindDocument(int sets = 1);
