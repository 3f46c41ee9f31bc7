/*
 * Builds a fill table either from the user's file or from a fixed list, and reads fill tables from
 * disk. LoadFillTableFile tells archives from legacy files; an archive goes on to
 * LoadObjectFromArchive, which loads its forks into a session and lets the object read itself from
 * the "document" node. Failures come back as false, and the loader itself puts no built-in fills
 * in their place.
 */
#include "document/DocFillTable.h"

#include "attributes/FillTable.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RegistrationColour.h"
#include "platform/kernel/IClassProperty.h"

#include <QFileInfo>

namespace {

const QString kTableName = QStringLiteral("Document");

void addSolid(CFillTable& table, const CColour& colour)
{
    table.AddFill(std::make_unique<CFillSolid>(colour), QString());
}

} // namespace

void AddBuiltInDocFills(CFillTable& table)
{
    table.SetTableName(kTableName, false);
    table.AddFill(std::make_unique<CFillNone>(), QStringLiteral("None"));
    addSolid(table, CRegistrationColour());
    // A COLORREF holds red in its lowest byte, so 0x0000ff is red and 0xff0000 is blue.
    struct Named { COLORREF value; const char* name; };
    static const Named kNamed[] = {
        {0xffffff, "White"}, {0x000000, "Black"}, {0x0000ff, "Red"}, {0x00ffff, "Yellow"},
        {0x00ff00, "Green"}, {0xffff00, "Cyan"}, {0xff0000, "Blue"}, {0xff00ff, "Magenta"},
    };
    for (const Named& c : kNamed)
        addSolid(table, CRGBColour(c.value, QString::fromLatin1(c.name), 0, 255));
    // CHSLColour takes saturation and lightness in percent.
    for (int hue = 0; hue <= 330; hue += 15)
        addSolid(table, CHSLColour(double(hue), 85.0, 50.0));
    // Five tones of hue 30 that get lighter as they lose saturation: i = 0 gives saturation 70 and
    // lightness 20, i = 4 gives 30 and 80.
    for (int i = 0; i <= 4; ++i)
        addSolid(table, CHSLColour(30.0, 70.0 - 10 * i, 20.0 + 15 * i));
    // Without saturation these are greys, from lightness 0 (black) to 84 in steps of 12; white
    // comes only from the named colours.
    for (int i = 0; i <= 7; ++i)
        addSolid(table, CHSLColour(0.0, 0.0, 12.0 * i));
}

QString DocFillTableFileName()
{
    QString folder;
    // With no folder the name stays empty, which MakeDocFillTable takes as no user file.
    if (!OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), QStringLiteral("PalettesDir"),
                                                     folder, false))
        return QString();
    return OCFileName::AddBackslash(folder) + QStringLiteral("DocFillTable.default");
}

std::unique_ptr<CFillTable> MakeDocFillTable()
{
    auto table = std::make_unique<CFillTable>();
    const QString file = DocFillTableFileName();
    // Only a missing file brings the built-in list: an empty or unreadable one leaves the table as read.
    if (!file.isEmpty() && QFileInfo::exists(file))
        LoadFillTableFile(file, *table);
    else
        AddBuiltInDocFills(*table);
    return table;
}

bool LoadObjectFromArchive(OCCompressionArchive& archive, IPropHandler& object, const QString& childName)
{
    // Exceptions end here, so callers have only the result to check.
    try {
        CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetMarshall(marshall.get());
        // Properties absent from the archive are to be reset rather than left at what the object
        // held before.
        session->SetResetsMissing(true);
        if (XMLLoadAllForksFromArchive(session.get(), &archive) < 0)
            return false;
        session->SetPhase(2);
        IClassProperty* node = session->GetFork("document", false);
        if (node && !childName.isEmpty())
            node = node->GetChild(childName);
        // A missing fork or child is caught before the object is asked to read, so it is still
        // unchanged here.
        if (!node)
            return false;
        return object.SetProperties(node);
    } catch (const std::exception& error) {
        qWarning("A colour or fill table cannot be read: %s", error.what());
        return false;
    } catch (...) {
        qWarning("A colour or fill table cannot be read: an exception of unknown kind");   // none of ours
        return false;
    }
}

bool LoadFillTableFile(const QString& path, CFillTable& table, const QString& childName)
{
    const QFileInfo info(path);
    // A file of zero length fails before its format is tested, and the table is not touched.
    if (!info.isFile() || info.size() == 0)
        return false;
    if (!OCCompressionArchive::IsArchiveFile(path))
        return OCFileName::LoadLegacy(path, table);
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path, false, false, true))
        return false;
    return LoadObjectFromArchive(archive, table, childName);
}
