/*
 * Describes print queues and keeps the list of them, along with the settings of those used as
 * cutters. OCPrinter answers paper questions in 1/72000 inch for the current orientation, while
 * OCSystemPrinters fills its list from a print system and refreshes it on request. A printer
 * counts as a cutter when the settings map has an entry under its name, so printers and cutters
 * are tied together by name alone. The map is read from the registry when one is set and written
 * back only by SaveCutterList.
 */
#include "platform/print/Printer.h"

#include <QPageSize>
#include <QSizeF>

#include "platform/common/OCRegistry.h"

#include <QStringList>

namespace OrvexUiGdi {

namespace {

const QString kCutterListKey = QStringLiteral("Cutters");

QString CutterKey(const QString& name) { return QStringLiteral("Cutters\\%1").arg(name); }

} // namespace

std::vector<PrintPaper> OCPrinter::GetPapers() const
{
    // A queue that lists no papers still yields one entry, built from its current paper. Dividing
    // by 1000 gives points (612000 becomes 612), and the fuzzy match lets a slightly odd size take
    // a standard name while the entry keeps the exact size.
    if (!m_info.papers.empty())
        return m_info.papers;
    const QPageSize page(QSizeF(m_info.paper.cx / 1000.0, m_info.paper.cy / 1000.0), QPageSize::Point, QString(),
                         QPageSize::FuzzyMatch);
    return {PrintPaper{page.name(), static_cast<qint16>(page.windowsId()), m_info.paper}};
}

CSize OCPrinter::GetPaperSize() const
{
    const CSize paper = m_info.paper;
    return m_landscape ? CSize(paper.cy, paper.cx) : paper;
}

CRect OCPrinter::GetPaperRect() const
{
    const CSize paper = GetPaperSize();
    return CRect(0, 0, paper.cx, paper.cy);
}

CRect OCPrinter::GetPrintableRect() const
{
    CRect r = GetPaperRect();
    const CRect& m = m_info.margins;
    // Landscape turns the margins with the paper.
    const CRect edges = m_landscape ? CRect(m.top, m.right, m.bottom, m.left) : m;
    r = CRect(r.left + edges.left, r.top + edges.top, r.right - edges.right, r.bottom - edges.bottom);
    // Margins that use up the whole paper would leave nothing to print on, so the full paper is
    // given instead.
    return r.IsRectEmpty() ? GetPaperRect() : r;
}

CSize OCPrinter::GetPageSize(int unitsPerInch) const
{
    const CSize paper = GetPaperSize();
    // Rounds to the nearest unit: 612000 at 300 per inch gives 2550. The product is taken in
    // double because at high resolutions it would not fit in 32 bits.
    return CSize(LONG(double(paper.cx) * unitsPerInch / 72000.0 + 0.5), LONG(double(paper.cy) * unitsPerInch / 72000.0 + 0.5));
}

CRect OCPrinter::GetPageRect(int unitsPerInch) const
{
    const CSize size = GetPageSize(unitsPerInch);
    return CRect(0, 0, size.cx, size.cy);
}

OCSystemPrinters& OCSystemPrinters::Instance()
{
    static OCSystemPrinters printers;
    return printers;
}

OCSystemPrinters::OCSystemPrinters() = default;

void OCSystemPrinters::SetPrintSystem(std::unique_ptr<IPrintSystem> system)
{
    // Replacing the system destroys all the printer objects, so pointers obtained earlier must not
    // be used afterwards. Passing null makes CheckForNew create the CUPS one. Cutter settings are
    // kept, as they go by name.
    m_system = std::move(system);
    m_printers.clear();
    m_current.clear();
    CheckForNew();
}

void OCSystemPrinters::SetRegistry(OCRegistry* registry)
{
    // The pointer is kept for later saves, so the registry must stay alive while it is set. Null
    // empties the cutter list.
    m_registry = registry;
    LoadCutterList();
}

void OCSystemPrinters::CheckForNew()
{
    if (!m_system)
        m_system = CreateCupsPrintSystem();
    std::vector<std::unique_ptr<OCPrinter>> printers;
    for (PrintQueueInfo& info : m_system->ListQueues()) {
        // A queue already listed keeps its object (callers hold them) and takes the new description.
        std::unique_ptr<OCPrinter> printer;
        for (auto& old : m_printers)
            if (old && old->GetPrinterName() == info.name)
                printer = std::move(old);
        if (printer)
            *printer = OCPrinter(std::move(info));
        else
            printer = std::make_unique<OCPrinter>(std::move(info));
        printers.push_back(std::move(printer));
    }
    // Printers whose queue has gone are destroyed here, and pointers to them with them. The new
    // list follows the order of ListQueues, so an index may mean another printer after a refresh.
    m_printers = std::move(printers);
}

OCPrinter* OCSystemPrinters::GetPrinterAtIndex(int index) const
{
    return index >= 0 && index < int(m_printers.size()) ? m_printers[index].get() : nullptr;
}

OCPrinter* OCSystemPrinters::FindPrinter(const QString& name) const
{
    for (const auto& printer : m_printers)
        if (printer->GetPrinterName() == name)
            return printer.get();
    return nullptr;
}

OCPrinter* OCSystemPrinters::GetCurPrinter(bool refresh)
{
    if (refresh || m_printers.empty())
        CheckForNew();
    // The chosen name comes first, then the system's default, then the first in the list. Falling
    // back leaves m_current alone, so the chosen printer is picked again once its queue returns.
    if (OCPrinter* chosen = FindPrinter(m_current))
        return chosen;
    for (const auto& printer : m_printers)
        if (printer->GetInfo().isDefault)
            return printer.get();
    return m_printers.empty() ? nullptr : m_printers.front().get();
}

bool OCSystemPrinters::IsIndexACutter(int index) const
{
    const OCPrinter* printer = GetPrinterAtIndex(index);
    return printer && m_cutters.count(printer->GetPrinterName()) != 0;
}

int OCSystemPrinters::GetNumberOfSystemCutters() const
{
    int count = 0;
    // Counts listed printers, not map entries: a cutter whose queue is absent keeps its settings
    // but has no number.
    for (const auto& printer : m_printers)
        count += m_cutters.count(printer->GetPrinterName()) != 0;
    return count;
}

OCPrinter* OCSystemPrinters::GetCutterAtIndex(int index) const
{
    int at = 0;
    for (const auto& printer : m_printers)
        if (m_cutters.count(printer->GetPrinterName()) != 0 && at++ == index)
            return printer.get();
    return nullptr;
}

int OCSystemPrinters::FindCutterNumByName(const QString& name) const
{
    for (int i = 0; i < GetNumberOfSystemCutters(); ++i)
        if (GetCutterAtIndex(i)->GetPrinterName() == name)
            return i;
    return -1;
}

int OCSystemPrinters::GetCurrentCutter(bool refresh)
{
    if (refresh || m_printers.empty())
        CheckForNew();
    // Gives -1 when there is no cutter, which GetCurCutter turns into null through
    // GetCutterAtIndex. A remembered name that is no longer listed falls back to cutter 0.
    if (GetNumberOfSystemCutters() == 0)
        return -1;
    const int current = FindCutterNumByName(m_currentCutter);
    return current >= 0 ? current : 0;
}

void OCSystemPrinters::SetCurrentCutter(int number)
{
    // Remembering the name rather than the number keeps the choice valid when the list is
    // reordered. A number out of range leaves the earlier choice in place.
    if (const OCPrinter* cutter = GetCutterAtIndex(number))
        m_currentCutter = cutter->GetPrinterName();
}

OCPrinter* OCSystemPrinters::GetCurCutter(bool refresh)
{
    return GetCutterAtIndex(GetCurrentCutter(refresh));
}

OCCutterSettings OCSystemPrinters::GetSettingForCutter(const OCPrinter* printer) const
{
    OCCutterSettings settings;
    if (!printer)
        return settings;
    const auto found = m_cutters.find(printer->GetPrinterName());
    if (found != m_cutters.end())
        settings = found->second;
    // The name is filled in even for a printer without an entry, so the result can be edited and
    // passed to SetSettingForCutter, which makes that printer a cutter.
    settings.printerName = printer->GetPrinterName();
    return settings;
}

void OCSystemPrinters::SetSettingForCutter(const OCCutterSettings& settings)
{
    if (settings.printerName.isEmpty())
        return;
    OCCutterSettings stored = settings;
    stored.stepsPerMm = OCCutterSettings::ClampStepsPerMm(settings.stepsPerMm);
    m_cutters[settings.printerName] = stored;
}

void OCSystemPrinters::EraseCutterSettings(const OCPrinter* printer)
{
    if (printer)
        m_cutters.erase(printer->GetPrinterName());
}

bool OCSystemPrinters::SaveCutterList()
{
    if (!m_registry)
        return false;
    // The old list is deleted before the current entries are written, so the saved names are
    // exactly those in the map, including cutters whose queue is absent.
    m_registry->DeleteKey(kCutterListKey);
    QStringList names;
    for (const auto& [name, s] : m_cutters) {
        names.append(name);
        const QString key = CutterKey(name);
        m_registry->Set(key, QStringLiteral("SolidColour"), unsigned(s.solidColour));
        m_registry->Set(key, QStringLiteral("SolidWidth"), s.solidWidth);
        m_registry->Set(key, QStringLiteral("StepsPerMm"), s.stepsPerMm);
        // Numbers are written and read back in the C locale, so a decimal comma in the user's
        // locale does not affect the round trip. LoadCutterList relies on the single spaces
        // between the four values.
        m_registry->Set(key, QStringLiteral("Costs"), QStringLiteral("%1 %2 %3 %4").arg(s.costForward).arg(s.costBackward)
                                                          .arg(s.costLeft).arg(s.costRight));
        m_registry->Set(key, QStringLiteral("RegistrationRect"),
                        QStringLiteral("%1 %2 %3 %4").arg(s.registrationRect.left).arg(s.registrationRect.top)
                            .arg(s.registrationRect.right).arg(s.registrationRect.bottom));
        m_registry->Set(key, QStringLiteral("RegistrationLength"), s.registrationLength);
        m_registry->Set(key, QStringLiteral("RegistrationWidth"), s.registrationWidth);
    }
    m_registry->Set(kCutterListKey, QStringLiteral("Names"), names.join(QLatin1Char('\n')));
    return m_registry->Set(kCutterListKey, QStringLiteral("Current"), m_currentCutter);
}

void OCSystemPrinters::LoadCutterList()
{
    m_cutters.clear();
    if (!m_registry)
        return;
    QString joined;
    m_registry->Get(kCutterListKey, QStringLiteral("Names"), joined);
    m_registry->Get(kCutterListKey, QStringLiteral("Current"), m_currentCutter);
    // Skipping empty parts means an empty list gives no cutters, rather than one with an empty
    // name.
    for (const QString& name : joined.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString key = CutterKey(name);
        OCCutterSettings s;
        s.printerName = name;
        s.solidColour = COLORREF(unsigned(m_registry->GetInt(key, QStringLiteral("SolidColour"), 0)));
        s.solidWidth = m_registry->GetInt(key, QStringLiteral("SolidWidth"), s.solidWidth);
        // Clamped on loading as well as in SetSettingForCutter, since the stored value may have
        // been changed outside the program.
        s.stepsPerMm = OCCutterSettings::ClampStepsPerMm(m_registry->GetInt(key, QStringLiteral("StepsPerMm"), s.stepsPerMm));
        QString text;
        if (m_registry->Get(key, QStringLiteral("Costs"), text)) {
            const QStringList costs = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Text without exactly four values is ignored as a whole, leaving the default costs.
            // The registration rectangle below is treated the same way.
            if (costs.size() == 4) {
                s.costForward = costs[0].toDouble();
                s.costBackward = costs[1].toDouble();
                s.costLeft = costs[2].toDouble();
                s.costRight = costs[3].toDouble();
            }
        }
        if (m_registry->Get(key, QStringLiteral("RegistrationRect"), text)) {
            const QStringList edges = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (edges.size() == 4)
                s.registrationRect = CRect(edges[0].toInt(), edges[1].toInt(), edges[2].toInt(), edges[3].toInt());
        }
        s.registrationLength = m_registry->GetInt(key, QStringLiteral("RegistrationLength"), 0);
        s.registrationWidth = m_registry->GetInt(key, QStringLiteral("RegistrationWidth"), 0);
        m_cutters[name] = s;
    }
}

} // namespace OrvexUiGdi
