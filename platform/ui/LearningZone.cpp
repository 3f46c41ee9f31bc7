/*
 * Fills a list of links from an XML file, lays them out on a two-column grid and opens the one
 * clicked. ReadXML swaps in a new list; painting, the hand cursor and clicks all take their cells
 * from GetLinkRect, so drawing and hit testing cannot drift apart. A click goes through linkAt to
 * the virtual OpenLink, whose base version lets NavigateToURL decide.
 */
#include "platform/ui/LearningZone.h"

#include <QDesktopServices>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QXmlStreamReader>

namespace OrvexUiGdi {

namespace {

constexpr int kLearningRowHeight = 24;
constexpr int kLearningColumns = 2;

bool ReadLearningLinks(QIODevice& device, std::vector<CLearningZone::Link>& links)
{
    QXmlStreamReader xml(&device);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("LearningZone"))
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Link")) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        CLearningZone::Link link;
        link.text = attributes.value(QLatin1String("text")).toString().trimmed();
        link.href = attributes.value(QLatin1String("href")).toString().trimmed();
        link.sitePage = attributes.value(QLatin1String("sitePage")) == QLatin1String("1");
        // Moves past the Link's end tag. Without this the next readNextStartElement would stop at
        // that tag, return false and end the list after one link.
        xml.skipCurrentElement();
        if (!link.text.isEmpty() && !link.href.isEmpty())
            links.push_back(std::move(link));
    }
    // The loop ends alike at the closing tag and at a parse error; only hasError tells a complete
    // list from a broken one.
    return !xml.hasError();
}

} // namespace

CLearningZone::CLearningZone(QWidget* parent) : OUIControl(parent)
{
    setMouseTracking(true);
}

bool CLearningZone::ReadXML(const QString& path)
{
    // The old links go before anything can fail, so each false return leaves the zone empty. The
    // update only queues a repaint, which later draws whatever list is then in place.
    m_links.clear();
    update();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    std::vector<Link> links;
    // A file that breaks off half way gives nothing rather than the links before the fault.
    if (!ReadLearningLinks(file, links))
        return false;
    m_links = std::move(links);
    return true;
}

void CLearningZone::SetTextColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

QRect CLearningZone::GetLinkRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_links.size()))
        return {};
    // With a width of 300, index 3 falls in column 1 of row 1: x 150, y 24, 150 by 24 pixels.
    const int columnWidth = width() / kLearningColumns;
    return {(index % kLearningColumns) * columnWidth, (index / kLearningColumns) * kLearningRowHeight, columnWidth,
            kLearningRowHeight};
}

int CLearningZone::linkAt(const QPoint& point) const
{
    for (int i = 0; i < static_cast<int>(m_links.size()); ++i) {
        if (GetLinkRect(i).contains(point))
            return i;
    }
    return -1;
}

void CLearningZone::OpenLink(const QString& href, bool /*sitePage*/)
{
    // The base ignores sitePage, so a bare page name, having no https scheme, is refused and the
    // click does nothing.
    NavigateToURL(href);
}

bool CLearningZone::NavigateToURL(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Only the secure web: a link file is data, and nothing in it may run a program or open a local file.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

void CLearningZone::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    painter.setFont(linkFont);
    painter.setPen(m_colour);
    for (int i = 0; i < static_cast<int>(m_links.size()); ++i) {
        const QRect rect = GetLinkRect(i).adjusted(4, 0, -4, 0);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_links[static_cast<size_t>(i)].text, Qt::ElideRight,
                                                          rect.width()));
    }
}

void CLearningZone::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(linkAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CLearningZone::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = linkAt(event->position().toPoint());
    if (index >= 0) {
        // A copy, because an override of OpenLink may call ReadXML, which clears m_links and would
        // leave a reference dangling.
        const Link link = m_links[static_cast<size_t>(index)];
        OpenLink(link.href, link.sitePage);
    }
}

} // namespace OrvexUiGdi
