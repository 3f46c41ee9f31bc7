#include "platform/ui/DialogTemplate.h"

#include <QDialog>
#include <QFile>
#include <QUiLoader>

namespace {

// Builds the template's top-level widget into an existing window, so that the caller's QDialog subclass
// receives the template's controls and properties.
class IntoWindowLoader final : public QUiLoader {
public:
    explicit IntoWindowLoader(QDialog& window) : m_window(window) {}

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (m_rootMade)
            return QUiLoader::createWidget(className, parent, name);
        m_rootMade = true;
        m_window.setObjectName(name);
        return &m_window;
    }

private:
    QDialog& m_window;
    bool m_rootMade = false;
};

} // namespace

QString DialogTemplatePath(UINT id)
{
    return QStringLiteral(":/mivora/dialogs/%1.ui").arg(id);
}

bool DialogTemplateExists(UINT id)
{
    return QFile::exists(DialogTemplatePath(id));
}

bool LoadDialogTemplate(UINT id, QDialog& window)
{
    QFile file(DialogTemplatePath(id));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    IntoWindowLoader loader(window);
    return loader.load(&file, window.parentWidget()) == &window;
}
