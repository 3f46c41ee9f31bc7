#pragma once
// A one-colour PNG in memory, for the tests that import, open or place pictures.
#include <QByteArray>
#include <QRgb>
#include <QString>

// w by h pixels of colour; with dpi above 0 the file states that resolution, otherwise Qt's default.
QByteArray SolidPng(int w, int h, int dpi, QRgb colour);
// The same picture written to a file at path; the path, or empty when it could not be written.
QString SaveSolidPng(const QString& path, int w, int h, QRgb colour);
