#pragma once
// Where the tests' fixtures and reference pictures are: the source tree's tests/data and resources folders.
#include <QString>

// tests/data/<relative>
QString TestDataPath(const QString& relative);
// The source tree's root.
QString SourceRootPath();
