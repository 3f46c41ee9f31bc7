// The printing system through libcups: the destinations it knows and files sent to them.
#include "platform/print/Printer.h"

#include <QFile>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

namespace OrvexUiGdi {

namespace {

QString CupsOption(const cups_dest_t& dest, const char* name)
{
    // An option the destination lacks comes back as null, which becomes an empty string here; the
    // fallbacks in ListQueues rely on that.
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// Paper from the queue's default media name; US Letter when it names none we know.
CSize CupsDefaultPaper(const QString& media)
{
    // Sizes are in 1/72000 inch: 210 mm * 72000 / 25.4 gives 595276. A part of the name is enough,
    // so "iso_a4_210x297mm" counts as A4.
    if (media.contains(QStringLiteral("a4"), Qt::CaseInsensitive))
        return CSize(595276, 841890);
    if (media.contains(QStringLiteral("legal"), Qt::CaseInsensitive))
        return CSize(612000, 1008000);
    return CSize(612000, 792000);
}

// The media the destination offers, named as the desktop names paper sizes.
std::vector<PrintPaper> CupsPapers(cups_dest_t& dest)
{
    std::vector<PrintPaper> papers;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, &dest);
    if (!info)
        return papers;
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, &dest, info, 0);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        // Only positive sizes go on, so adding 0.5 and cutting off the fraction rounds to nearest:
        // 21000 becomes 595275.59 and then 595276.
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, &dest, info, i, 0, &size) || size.width <= 0 || size.length <= 0)
            continue;
        // Hundredths of a millimetre to 1/72000 inch.
        const CSize paper(LONG(size.width * 72000.0 / 2540.0 + 0.5), LONG(size.length * 72000.0 / 2540.0 + 0.5));
        // The match allows small differences in size; a size near no standard one comes out as
        // Custom and keeps the media name from CUPS.
        const QPageSize page(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter, QString(),
                             QPageSize::FuzzyMatch);
        const QString name = page.id() == QPageSize::Custom ? QString::fromUtf8(size.media) : page.name();
        papers.push_back({name.left(64), static_cast<qint16>(page.windowsId()), paper});
    }
    cupsFreeDestInfo(info);
    return papers;
}

class CupsPrintSystem : public IPrintSystem {
public:
    std::vector<PrintQueueInfo> ListQueues() override
    {
        std::vector<PrintQueueInfo> queues;
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < count; ++i) {
            cups_dest_t& dest = dests[i];
            // An instance is another set of saved options for the same queue; skipping it lists
            // the queue once.
            if (dest.instance)
                continue;
            PrintQueueInfo info;
            info.name = QString::fromUtf8(dest.name);
            info.info = CupsOption(dest, "printer-make-and-model");
            if (info.info.isEmpty())
                info.info = CupsOption(dest, "printer-info");
            info.location = CupsOption(dest, "printer-location");
            info.comment = CupsOption(dest, "printer-info");
            // A missing state converts to 0 and so reads as Idle, like every value but 4 and 5.
            const int state = CupsOption(dest, "printer-state").toInt();
            info.status = state == 4 ? QStringLiteral("Printing") : state == 5 ? QStringLiteral("Stopped") : QStringLiteral("Idle");
            info.isDefault = dest.is_default != 0;
            info.duplex = CupsOption(dest, "sides").contains(QStringLiteral("two-sided"));
            // Searches the text chosen above, which may be the fallback printer-info, so it must
            // come after that choice.
            info.postscript = info.info.contains(QStringLiteral("PostScript"), Qt::CaseInsensitive);
            info.paper = CupsDefaultPaper(CupsOption(dest, "media"));
            // Four edge distances, not a rectangle's corners: 18000 / 72000 is a quarter inch on
            // each side.
            info.margins = CRect(18000, 18000, 18000, 18000);
            info.papers = CupsPapers(dest);
            queues.push_back(std::move(info));
        }
        cupsFreeDests(count, dests);
        return queues;
    }

    // Returns the job number, or 0 with error filled in; on success error is left as it was.
    int SubmitFile(const QString& queue, const QString& path, const QString& title, int copies, int duplex,
                   QString& error) override
    {
        int numOptions = 0;
        cups_option_t* options = nullptr;
        // Each cupsAddOption call may move the array and returns the new count, so both go on to
        // the next call. Fewer than 1 copy is sent as 1.
        numOptions = cupsAddOption("copies", QByteArray::number(std::max(1, copies)).constData(), numOptions, &options);
        // 2 and 3 choose the two-sided forms; every other value prints one side.
        const char* sides = duplex == 2 ? "two-sided-long-edge" : duplex == 3 ? "two-sided-short-edge" : "one-sided";
        numOptions = cupsAddOption("sides", sides, numOptions, &options);
        const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), QFile::encodeName(path).constData(),
                                       title.toUtf8().constData(), numOptions, options);
        cupsFreeOptions(numOptions, options);
        if (job == 0)
            error = QString::fromUtf8(cupsLastErrorString());
        return job;
    }
};

} // namespace

std::unique_ptr<IPrintSystem> CreateCupsPrintSystem() { return std::make_unique<CupsPrintSystem>(); }

} // namespace OrvexUiGdi
