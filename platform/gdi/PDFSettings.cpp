/*
 * Carries publication options between the registry, the public fields, the device's open options
 * and the print settings. The page list, drawOption and creator are not stored, so the caller sets
 * them for each run. OnPreOpen must run before GetOpenOptions, which returns what it built.
 */
#include "platform/gdi/PDFSettings.h"

#include "platform/common/OCFFSummaryInfo.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/DocPrintInfoBase.h"

#include <algorithm>

namespace OrvexGDI {

PDFSettings::PDFSettings(QString name) : m_name(std::move(name)) {}

bool PDFSettings::LoadSettings(const OCRegistry* registry)
{
    if (!registry)
        return false;
    registry->Get(m_name, QStringLiteral("FileName"), fileName);
    // The range is enforced on loading only: a stored 10 becomes 72 and 9600 becomes 2400, while
    // saving writes the field as it stands.
    resolution = std::clamp(registry->GetInt(m_name, QStringLiteral("Resolution"), kDefaultResolution), 72,
                            kMaxResolution);
    textAsCurves = registry->GetBool(m_name, QStringLiteral("TextAsCurves"), false);
    printAllLayers = registry->GetBool(m_name, QStringLiteral("PrintAllLayers"), false);
    notes = registry->GetBool(m_name, QStringLiteral("Notes"), true);
    openAfter = registry->GetBool(m_name, QStringLiteral("OpenAfter"), false);
    reportAfterSuccess = registry->GetBool(m_name, QStringLiteral("ReportAfterSuccess"), false);
    imposeAsPrintSetup = registry->GetBool(m_name, QStringLiteral("ImposeAsPrintSetup"), false);
    return true;
}

bool PDFSettings::SaveSettings(OCRegistry* registry) const
{
    if (!registry)
        return false;
    registry->Set(m_name, QStringLiteral("FileName"), fileName);
    registry->Set(m_name, QStringLiteral("Resolution"), resolution);
    registry->Set(m_name, QStringLiteral("TextAsCurves"), textAsCurves);
    registry->Set(m_name, QStringLiteral("PrintAllLayers"), printAllLayers);
    registry->Set(m_name, QStringLiteral("Notes"), notes);
    registry->Set(m_name, QStringLiteral("OpenAfter"), openAfter);
    registry->Set(m_name, QStringLiteral("ReportAfterSuccess"), reportAfterSuccess);
    return registry->Set(m_name, QStringLiteral("ImposeAsPrintSetup"), imposeAsPrintSetup);
}

void PDFSettings::OnPreOpen(CPDFDevice*)
{
    // Starting afresh keeps nothing from an earlier opening. A creator changed after this call has
    // no effect until it runs again.
    m_open = PDFOpenOptions();
    m_open.creator = creator;
}

PDFOpenOptions PDFSettings::GetOpenOptions() const { return m_open; }

void PDFSettings::OnPostOpen(CPDFDevice* device, const OCFFSummaryInfo*)
{
    // Cairo takes the document's information when the file is opened (GetOpenOptions); nothing is left here.
    (void)device;
}

void PDFSettings::PreparePrintInfo(CDocPrintInfoBase& info) const
{
    // Works on a copy and sets it back at the end, so settings not named here keep the caller's
    // values.
    CDocPrintInfoBase::Settings s = info.GetSettings();
    s.copies = 1;
    s.collate = true;
    s.separations = false;
    s.allAsBitmap = false;
    s.imageMode = CDocPrintInfoBase::NormalImage;
    // Unless the print setup's imposition is wanted, its layout is reset: 2 by 2 pages at 50
    // percent become one page at 100.
    if (!imposeAsPrintSetup) {
        s.printMode = 0;
        s.scale = 100.0;
        s.fitToPage = false;
        s.nUpColumns = s.nUpRows = 1;
    }
    info.SetSettings(s);
}

} // namespace OrvexGDI
