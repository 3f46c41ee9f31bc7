#include "platform/ui/AccessibleButtonNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

namespace {

constexpr const char* kNamerInstalled = "mivoraAccessibleButtonNames";

class ButtonNamer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Polish comes before a widget first shows; a tooltip may be given or changed later.
        if (type == QEvent::Polish || type == QEvent::ToolTipChange)
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                name(*button);
        return false;
    }

private:
    static void name(QAbstractButton& button)
    {
        if (!button.text().isEmpty())
            return;
        const QString name = button.accessibleName();
        // A name given by the program is kept; one this namer gave follows the tooltip.
        if (!name.isEmpty() && button.property(kNamedFromTip).toString() != name)
            return;
        const QString tip = button.toolTip().section(QLatin1Char('\n'), 0, 0).trimmed();
        button.setAccessibleName(tip);
        button.setProperty(kNamedFromTip, tip);
    }

    static constexpr const char* kNamedFromTip = "mivoraNameFromToolTip";
};

} // namespace

void InstallAccessibleButtonNames()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->property(kNamerInstalled).toBool())
        return;
    app->setProperty(kNamerInstalled, true);
    app->installEventFilter(new ButtonNamer(app));
}
