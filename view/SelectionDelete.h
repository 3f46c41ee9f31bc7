#pragma once
// Deleting the selection as one undo step.
#include <QString>

class CSelection;

// Takes the selected objects out of the document as one undo step named description (empty: "Clear");
// selectionFlag makes undo select the restored objects wherever they are. Objects inside a container other
// than a group or picture frame stay. Nothing, and no step, for an empty selection or one without a document.
void DeleteSelected(CSelection& selection, const QString& description = QString(), bool selectionFlag = false);
