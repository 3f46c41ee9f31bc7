// A page-type folder made for a test: XML files and template projects saved with the program's saver.
#pragma once

#include "commands/CmdPageSetup.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace pagetypes {

// Saves a project whose page model has that type, sheet and page count; false when it could not.
inline bool SaveTemplate(const QString& path, int type, CSize sheet, int pages, bool canAddPages = false)
{
    CVantilDoc doc;
    if (!doc.OnNewDocument())
        return false;
    CVnDocModel model(*doc.GetDocModel());
    model.SetType(type);
    model.SetSheetSize(sheet);
    model.SetPageCount(pages);
    model.SetMinPageCount(canAddPages ? 1 : pages);
    model.SetCanAddPages(canAddPages);
    if (!doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPageSetup>(&doc, model, *doc.GetPrintInfo()))))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return doc.DoSave(path, true);
}

inline bool WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Cards (sub-categories A and B with page types, C with only a deeper one) of kind 1, Albums of kind 2 whose page types all have
// content, a broken template, and a custom page type.
class Folder {
public:
    Folder()
    {
        ok = dir.isValid() && SaveTemplate(dir.filePath("Cards/a5.mivo"), 260, CSize(419528, 595276), 4) &&
             SaveTemplate(dir.filePath("Cards/tent.mivo"), 261, CSize(432000, 288000), 4) &&
             SaveTemplate(dir.filePath("Albums/page.mivo"), 1, CSize(864000, 864000), 1, true) &&
             WriteText(dir.filePath("Cards/broken.mivo"), QStringLiteral("no project")) &&
             WriteText(dir.filePath("a.xml"), QStringLiteral(
                 "<PageTypes>"
                 "<_item name=\"Cards\" documentType=\"1\"><Categories>"
                 "<_item name=\"A\" documentType=\"1\"><PageTypes>"
                 "<_item name=\"A5 Card\" relativePath=\"Cards/a5.mivo\"/>"
                 "<_item name=\"Broken\" relativePath=\"Cards/broken.mivo\"/></PageTypes></_item>"
                 "<_item name=\"B\" documentType=\"1\"><PageTypes>"
                 "<_item name=\"Tent Card\" relativePath=\"Cards/tent.mivo\"/></PageTypes></_item>"
                 "<_item name=\"C\" documentType=\"1\"><Categories><_item name=\"Deep\"><PageTypes>"
                 "<_item name=\"Hidden\" relativePath=\"Cards/a5.mivo\"/></PageTypes></_item></Categories></_item>"
                 "</Categories></_item>"
                 "<_item name=\"Albums\" documentType=\"2\"><PageTypes>"
                 "<_item name=\"Album Page\" hasContent=\"1\" relativePath=\"Albums/page.mivo\"/></PageTypes></_item>"
                 "<_item name=\"Custom\" documentType=\"6\"><PageTypes>"
                 "<_item name=\"Custom Page\" isCustom=\"1\"/></PageTypes></_item>"
                 "</PageTypes>"));
    }
    QString Path() const { return dir.path(); }

    QTemporaryDir dir;
    bool ok = false;
};

// Runs the event loop until done holds; each pass waits for the next event.
template <class Done>
void WaitUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace pagetypes
