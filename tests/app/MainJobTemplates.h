// Choosing a design in Choose a Template as a person does.
#pragma once

#include <QString>

class QDialog;

namespace mainjob {

// In the dialog, clicks the category, waits until its designs are listed, then double clicks the design of that
// key; false when the category or the design is not there.
bool DoubleClickTemplate(QDialog& dialog, const QString& category, const QString& key);

} // namespace mainjob
