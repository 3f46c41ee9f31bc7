/*
 * Gives a page its caption before it has a window: the constructor reads the title and description
 * out of the template file as plain XML. CreatePage does the costly part later, when the holding
 * dialog wants the window.
 */
#include "platform/ui/PageDlg.h"

#include "platform/ui/DialogTemplate.h"

#include <QDialog>
#include <QFile>
#include <QRect>
#include <QXmlStreamReader>

OUIPageDlg::OUIPageDlg(UINT templateId, QWidget* parent) : OCBaseDialog(templateId, parent), m_id(templateId)
{
    std::tie(m_title, m_description) = SplitCaption(ReadTemplateCaption(templateId));
}

std::pair<QString, QString> OUIPageDlg::SplitCaption(const QString& caption)
{
    const qsizetype newline = caption.indexOf(QLatin1Char('\n'));
    if (newline < 0)
        return {caption, caption};
    // Only the first break splits: "A\nB\nC" gives "A" and "B\nC".
    return {caption.left(newline), caption.mid(newline + 1)};
}

QString OUIPageDlg::ReadTemplateCaption(UINT id)
{
    QFile file(DialogTemplatePath(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The caption is the window's own "windowTitle", the first one in the file (controls come after it).
    QXmlStreamReader xml(&file);
    bool inTitle = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A nested widget starts the controls, so the window has no caption; going on could return
        // a control's text.
        if (xml.name() == QLatin1String("widget") && xml.attributes().value(QLatin1String("class")) != QLatin1String("QDialog"))
            return {};
        // Set anew at each property, so a string counts only inside windowTitle.
        if (xml.name() == QLatin1String("property"))
            inTitle = xml.attributes().value(QLatin1String("name")) == QLatin1String("windowTitle");
        else if (inTitle && xml.name() == QLatin1String("string"))
            return xml.readElementText();
    }
    return {};
}

BOOL OUIPageDlg::CreatePage(CWnd* parent, const QRect& rect)
{
    // Must come before Create, which makes the window.
    SetCreateAsChild(true);
    if (!Create(m_id, parent))
        return FALSE;
    QDialog* window = GetDialogWindow();
    window->setGeometry(rect);
    window->hide();
    return TRUE;
}
