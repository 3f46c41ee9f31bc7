// Every dialog template read in a font larger than the one it was laid out for: no one-line text is cut off,
// nothing is moved on top of another control, and a label's '&' marks the key of the control after it rather
// than showing.
#include "platform/ui/DialogTemplate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// Sets the application's font for as long as it lives.
class TemplateFontScope {
public:
    explicit TemplateFontScope(int pointSize) : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    ~TemplateFontScope() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

// The pairs of sibling controls (by object name) that overlap, anywhere in the window.
std::set<std::pair<std::string, std::string>> TemplateOverlaps(const QWidget& parent)
{
    std::set<std::pair<std::string, std::string>> overlaps;
    std::vector<const QWidget*> children;
    for (const QObject* child : parent.children()) {
        if (const auto* widget = qobject_cast<const QWidget*>(child); widget && !widget->isWindow())
            children.push_back(widget);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        for (size_t j = i + 1; j < children.size(); ++j) {
            if (children[i]->geometry().intersects(children[j]->geometry()))
                overlaps.emplace(children[i]->objectName().toStdString(), children[j]->objectName().toStdString());
        }
        const auto inner = TemplateOverlaps(*children[i]);
        overlaps.insert(inner.begin(), inner.end());
    }
    return overlaps;
}

std::vector<UINT> AllTemplateIds()
{
    std::vector<UINT> ids;
    for (const QFileInfo& file : QDir(QStringLiteral(":/mivora/dialogs")).entryInfoList({QStringLiteral("*.ui")}))
        ids.push_back(file.completeBaseName().toUInt());
    return ids;
}

} // namespace

TEST(DialogTemplateText, InALargeFontTextsFitMnemonicsMarkKeysAndNothingIsMovedOntoAnotherControl)
{
    const std::vector<UINT> ids = AllTemplateIds();
    ASSERT_FALSE(ids.empty());
    for (const UINT id : ids) {
        SCOPED_TRACE(id);
        std::set<std::pair<std::string, std::string>> laidOut;
        {
            const TemplateFontScope tiny(5);
            QDialog window;
            ASSERT_TRUE(LoadDialogTemplate(id, window));
            laidOut = TemplateOverlaps(window);
        }
        const TemplateFontScope large(16);
        QDialog window;
        ASSERT_TRUE(LoadDialogTemplate(id, window));
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            SCOPED_TRACE(control->objectName().toStdString());
            const auto* label = qobject_cast<const QLabel*>(control);
            if (label && label->text().contains(QLatin1Char('&')) && !label->text().contains(QStringLiteral("&&"))) {
                EXPECT_NE(label->buddy(), nullptr) << "the '&' would show: " << label->text().toStdString();
            }
            const bool oneLine = (label && !label->wordWrap() && label->pixmap().isNull()) ||
                                 qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
            if (oneLine) {
                EXPECT_GE(control->width(), control->sizeHint().width());
            }
            if (control->parentWidget() == &window) {
                EXPECT_LE(control->geometry().right(), window.width() - 1) << "outside the window";
            }
        }
        for (const auto& pair : TemplateOverlaps(window))
            EXPECT_TRUE(laidOut.count(pair)) << pair.first << " now overlaps " << pair.second;
    }
}

// Reading a template loads no designer plugin (one installed beside Qt pulls in the whole of Qt Quick) and leaves
// the library paths, where later pictures find their format plugins, as they were.
TEST(DialogTemplateText, ReadingATemplateLoadsNoDesignerPluginAndKeepsTheLibraryPaths)
{
    const QStringList paths = QCoreApplication::libraryPaths();
    const std::vector<UINT> ids = AllTemplateIds();
    ASSERT_FALSE(ids.empty());
    QDialog window;
    ASSERT_TRUE(LoadDialogTemplate(ids.front(), window));
    EXPECT_EQ(QCoreApplication::libraryPaths(), paths);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    for (const QString& path : paths)
        EXPECT_FALSE(mapped.contains(QDir(path).filePath(QStringLiteral("designer/")))) << path.toStdString();
}

// A field of a template is named for a screen reader by what stands right before it, as a person reads the dialog:
// a label (its text as Qt reads a buddy's, a list's without the access mark and colon), a check box or option
// button that switches it, the group box around it, the slider whose value it shows. A field the template names itself keeps its name, and a label
// never names a control that is not a field.
TEST(DialogTemplateText, AFieldIsNamedByTheLabelOrCheckBoxBeforeIt)
{
    struct Case {
        UINT dialog;
        const char* field;
        const char* name;
    };
    const Case cases[] = {
        {2559, "edit4", "Number of edits that can be undone:"},   // a plain label before it
        {2559, "edit6", "Auto-save to a temporary file every"},   // the check box that switches it
        {2713, "substitutes", "Substitute with"},                 // a list after a label with an access key
        {2500, "referencePage", "After"},                         // the option button that switches it
        {2636, "name", "Name"},                                   // the group box around it
        {2693, "levelPercent", "Level"},                          // the slider whose value it shows
        {2705, "opacityPercent", "Opacity %"},
        {2711, "pageTree", "Pages of options"},                   // the template's own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QDialog window;
        ASSERT_TRUE(LoadDialogTemplate(c.dialog, window));
        auto* field = window.findChild<QWidget*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(c.name));
    }
    QDialog general;
    ASSERT_TRUE(LoadDialogTemplate(2559, general));
    auto* minutes = general.findChild<QLabel*>(QStringLiteral("label7"));
    ASSERT_NE(minutes, nullptr);
    EXPECT_EQ(minutes->buddy(), nullptr) << "the label after the field names nothing";
}
