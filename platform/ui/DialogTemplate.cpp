#include "platform/ui/DialogTemplate.h"

#include "platform/common/OCLanguage.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUiLoader>

#include <algorithm>
#include <map>

namespace {

// A loader loads every designer plugin under the library paths when it is made. The templates hold only Qt's own
// widgets and the spin buttons beside edit fields, which the loader makes itself, and a plugin found there may
// pull in a whole toolkit (Qt Quick), so the loader is made while the paths are empty, and they are given back
// at once. Plugin factories already read keep what they found.
struct LibraryPathsSetAside {
    LibraryPathsSetAside() : paths(QCoreApplication::libraryPaths()) { QCoreApplication::setLibraryPaths({}); }
    QStringList paths;
};

// Builds the template's top-level widget into an existing window, so that the caller's QDialog subclass
// receives the template's controls and properties. A spin button ("OUISpinButtonBuddy") stands right after the
// edit it steps; the field that takes the edit attaches it.
class IntoWindowLoader final : private LibraryPathsSetAside, public QUiLoader {
public:
    explicit IntoWindowLoader(QDialog& window) : m_window(window) { QCoreApplication::setLibraryPaths(paths); }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (m_rootMade && className == QLatin1String("OUISpinButtonBuddy")) {
            auto* spin = new OUISpinButtonBuddy(parent);
            spin->setObjectName(name);
            return spin;
        }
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

// Whether text marks a mnemonic: a single '&' before a character ("&&" is a plain ampersand).
bool hasTemplateMnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return true;
        ++i;
    }
    return false;
}

std::vector<QWidget*> templateChildren(const QWidget& parent)
{
    std::vector<QWidget*> children;
    for (QObject* child : parent.children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            children.push_back(widget);
    }
    return children;
}

// A field a person types into or picks from, which a screen reader announces by a name.
bool isTemplateField(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget);
}

// The text without its access marks ("&&" is a plain ampersand).
QString withoutTemplateMarks(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// The text of a control as a name: without its access marks and the colon that leads on to the field.
QString templateTextAsName(const QString& shown)
{
    QString text = withoutTemplateMarks(shown).trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// A field without a name of its own is named by the text that stands right before it in the template's order, as
// a person reads it: a label (its buddy, so that the name follows the label's text), a check box or option button
// that switches the field ("Auto-save every:", "After:"), the group box around it, or the slider whose value it
// shows. Lists, trees and tables are
// not named by a buddy: they take the label's text as their name.
void nameTemplateField(QWidget& before, QWidget& field)
{
    if (!isTemplateField(field) || !field.accessibleName().isEmpty())
        return;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(&before)) {
        if (label->text().isEmpty())
            return;
        if (!label->buddy())
            label->setBuddy(&field);
        if (label->buddy() != &field || !qobject_cast<QAbstractItemView*>(&field))
            return;
        text = label->text();
    } else if (qobject_cast<QCheckBox*>(&before) || qobject_cast<QRadioButton*>(&before)) {
        text = static_cast<QAbstractButton&>(before).text();
    } else if (auto* group = qobject_cast<QGroupBox*>(&before)) {
        text = group->title();
    } else if (qobject_cast<QAbstractSlider*>(&before)) {
        // The field that shows a slider's value as a number is named as the slider is.
        if (QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(&before))
            text = slider->text(QAccessible::Name);
    }
    if (!text.isEmpty())
        field.setAccessibleName(templateTextAsName(text));
}

// The control at or before index that a person reads as text: a picture beside an option button is passed over.
size_t textBefore(const std::vector<QWidget*>& children, size_t index)
{
    while (index > 0) {
        const auto* label = qobject_cast<const QLabel*>(children[index]);
        if (!label || !label->text().isEmpty())
            break;
        --index;
    }
    return index;
}

// A label's mnemonic moves the focus to the control after it, as in the template's order: the label takes that
// control as its buddy, which also keeps Qt from showing the '&'. A label with no control after it shows its
// text without the mark.
void bindTemplateLabels(QWidget& parent)
{
    const std::vector<QWidget*> children = templateChildren(parent);
    for (size_t i = 0; i < children.size(); ++i) {
        bindTemplateLabels(*children[i]);
        auto* label = qobject_cast<QLabel*>(children[i]);
        if (label && !label->buddy() && hasTemplateMnemonic(label->text())) {
            const auto next = std::find_if(children.begin() + std::ptrdiff_t(i) + 1, children.end(), [](QWidget* w) {
                return !qobject_cast<QLabel*>(w) && w->focusPolicy() != Qt::NoFocus;
            });
            if (next != children.end())
                label->setBuddy(*next);
            else
                label->setText(withoutTemplateMarks(label->text()));
        }
        if (i + 1 < children.size())
            nameTemplateField(*children[textBefore(children, i)], *children[i + 1]);
    }
}

// How much wider a one-line text control must be to show its whole text in the font it has.
int templateTextShortfall(const QWidget& widget)
{
    const auto* label = qobject_cast<const QLabel*>(&widget);
    const bool text = (label && !label->wordWrap() && label->pixmap().isNull()) ||
                      qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget);
    return text ? std::max(0, widget.sizeHint().width() - widget.width()) : 0;
}

// The template's sizes were laid out for a smaller font than the desktop may have: a text control too narrow
// for its text grows to fit, and whatever stands to the right of it moves along so that nothing overlaps. A
// container grows with what it holds. Returns how much wider parent's content became.
int fitTemplateTexts(QWidget& parent)
{
    const std::vector<QWidget*> children = templateChildren(parent);
    std::map<int, int> gaps;   // right edge of a grown control -> the width it gained (the most at that edge)
    std::map<QWidget*, int> originalX;
    for (QWidget* child : children) {
        originalX[child] = child->x();
        const int edge = child->x() + child->width();
        const bool container = !templateChildren(*child).empty();
        // A container has grown already when it answers.
        const int extra = container ? fitTemplateTexts(*child) : templateTextShortfall(*child);
        if (extra <= 0)
            continue;
        if (!container)
            child->resize(child->width() + extra, child->height());
        gaps[edge] = std::max(gaps[edge], extra);
    }
    if (gaps.empty())
        return 0;
    int total = 0;
    for (const auto& gap : gaps)
        total += gap.second;
    for (QWidget* child : children) {
        int shift = 0;
        for (const auto& [edge, extra] : gaps) {
            if (originalX[child] >= edge)
                shift += extra;
        }
        if (shift > 0)
            child->move(child->x() + shift, child->y());
    }
    if (!parent.isWindow())
        parent.resize(parent.width() + total, parent.height());
    return total;
}

// A template is written in English; the language in use gives each of its texts (OCLanguage), English standing in
// for a text its set lacks.
void translateTemplateTexts(QDialog& window)
{
    const auto inLanguage = [](const QString& text) { return text.isEmpty() ? text : OCLanguage::UiText(text); };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        widget->setToolTip(inLanguage(widget->toolTip()));
        widget->setAccessibleName(inLanguage(widget->accessibleName()));
    }
    window.setWindowTitle(inLanguage(window.windowTitle()));
    for (QLabel* label : window.findChildren<QLabel*>())
        label->setText(inLanguage(label->text()));
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        button->setText(inLanguage(button->text()));
    for (QGroupBox* group : window.findChildren<QGroupBox*>())
        group->setTitle(inLanguage(group->title()));
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, inLanguage(combo->itemText(i)));
    for (QAbstractSpinBox* spin : window.findChildren<QAbstractSpinBox*>())
        spin->setSpecialValueText(inLanguage(spin->specialValueText()));
    for (QSpinBox* spin : window.findChildren<QSpinBox*>())
        spin->setSuffix(inLanguage(spin->suffix()));
    for (QDoubleSpinBox* spin : window.findChildren<QDoubleSpinBox*>())
        spin->setSuffix(inLanguage(spin->suffix()));
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, inLanguage(tabs->tabText(i)));
    for (QTreeWidget* tree : window.findChildren<QTreeWidget*>())
        if (QTreeWidgetItem* header = tree->headerItem())
            for (int i = 0; i < header->columnCount(); ++i)
                header->setText(i, inLanguage(header->text(i)));
}

// A template's texts may name the product through version macros ("%=ProductName%"): the window shows them
// expanded, its caption included.
void expandTemplateMacros(QDialog& window)
{
    const auto expanded = [](const QString& text) {
        return text.contains(QLatin1String("%=")) ? OCVersionString::Expand(text) : text;
    };
    window.setWindowTitle(expanded(window.windowTitle()));
    for (QLabel* label : window.findChildren<QLabel*>())
        label->setText(expanded(label->text()));
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        button->setText(expanded(button->text()));
    for (QGroupBox* group : window.findChildren<QGroupBox*>())
        group->setTitle(expanded(group->title()));
}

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
    if (loader.load(&file, window.parentWidget()) != &window)
        return false;
    translateTemplateTexts(window);
    expandTemplateMacros(window);
    bindTemplateLabels(window);
    if (const int wider = fitTemplateTexts(window); wider > 0)
        window.resize(window.width() + wider, window.height());
    return true;
}
