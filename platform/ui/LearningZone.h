#pragma once
// CLearningZone: a grid of tutorial and help links read from an XML file, drawn as underlined link texts in two
// columns. A click opens the link through OpenLink, which owners override to reach their own web site; the base
// hands secure web addresses (https) to the desktop's browser and refuses everything else.
//
// The file: <LearningZone><Link text="..." href="..." sitePage="0|1"/>...</LearningZone>. A missing or malformed
// file leaves the zone empty.
#include "platform/ui/OUIControl.h"

#include <QColor>
#include <QString>

#include <vector>

namespace OrvexUiGdi {

class CLearningZone : public OUIControl {
public:
    struct Link {
        QString text;
        QString href;
        bool sitePage = false;   // href names a page of the maker's site, not an address
    };

    explicit CLearningZone(QWidget* parent = nullptr);

    // Replaces the links with those of the file; false (and no links) when it is missing or malformed.
    bool ReadXML(const QString& path);
    const std::vector<Link>& GetLinks() const { return m_links; }
    // The text colour; the zone itself is transparent.
    void SetTextColour(const QColor& colour);

    // Where link i is drawn, in the zone's coordinates; empty outside the list.
    QRect GetLinkRect(int index) const;

protected:
    // Opens a clicked link.
    virtual void OpenLink(const QString& href, bool sitePage);
    // Hands an https address to the desktop's browser; false for anything else or when it did not open.
    static bool NavigateToURL(const QString& address);

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int linkAt(const QPoint& point) const;

    std::vector<Link> m_links;
    QColor m_colour = Qt::white;
};

} // namespace OrvexUiGdi
