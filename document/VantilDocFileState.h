#pragma once
// What a document keeps for its files (its own part of CVantilDoc, shared by the document and its project file).
#include "attributes/FillTableBase.h"
#include "document/DocumentSummary.h"
#include "document/ProjectFile.h"
#include "document/ViewNotices.h"
#include "platform/gdi/Bitmap.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

class OCProgress;

// What the document keeps for its files; made on first use.
struct VantilDocFileState {
    QString pathName;
    QString openedPath;
    std::unique_ptr<DocumentSummary> summary;
    std::unique_ptr<CFillTableBase> fillTable;
    bool fillTableMade = false;
    bool quietLoad = false;
    bool autosaving = false;
    bool saveLayerBitmaps = false;
    std::optional<QStringList> galleryNames;   // for one save
    bool remember = true;   // false while a copy is saved: the document keeps its own file and state
    int serverId = 0;
    QUuid fileFormat;
    qint32 fileFilterBpp = 24;
    OCProgress* loadProgress = nullptr;   // the running open's progress, not owned
    bool openFailureShown = false;   // the running open told the user why it failed
    CProjectFileError openFailure;   // why the last open failed, when the reader knew
    bool recovered = false;          // brought back from a copy and not saved under a name since
    QString recoveredFrom;           // the file the recovered project was, which a save proposes
    ViewNotices notices;             // for the first view that shows them
};
