/*
 * Replaces version macros in texts with values from one configuration shared by the whole process,
 * and reads version numbers out of text. The constructors go through Expand, which takes the
 * configuration from GetConfiguration, lets expandWith build the result and hands unknown names to
 * reportUnknown. The installed configuration and the names already reported sit in one state
 * behind one mutex. Failed checks are reported with that mutex released, because a hook that
 * expands a text would lock it again.
 */
#include "platform/common/OCVersionString.h"

#include "platform/common/OCConfiguration.h"
#include "platform/common/OCLanguage.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <mutex>

namespace {

// The mutex guards both other members. Readers copy the shared_ptr out under it, so a
// configuration outlives its replacement for as long as someone is still expanding with it.
struct InstalledVersions {
    std::mutex mutex;
    std::shared_ptr<const OCConfiguration> configuration;
    QSet<QString> reportedUnknown;
};

// Built on first use, so texts can be expanded even while other static objects are being
// initialised.
InstalledVersions& installedVersions()
{
    static InstalledVersions state;
    return state;
}

bool isMacroName(QStringView name)
{
    // std::all_of is true for an empty range, so the empty name in "%=%" needs its own refusal.
    if (name.isEmpty())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

// ASCII only: QChar::isDigit accepts other scripts' digits too, and ParseVersionNumber subtracts
// "0" from what passes.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Only the first sighting of a name is reported: the same text is often expanded at every menu update.
void reportUnknown(const QStringList& names)
{
    QStringList fresh;
    {
        InstalledVersions& state = installedVersions();
        std::lock_guard lock(state.mutex);
        for (const QString& name : names) {
            if (!state.reportedUnknown.contains(name)) {
                // Inserted at once, so a name that occurs twice in the list is also reported once.
                state.reportedUnknown.insert(name);
                fresh << name;
            }
        }
    }
    for (const QString& name : fresh) {
        const QByteArray text = "Unknown version macro %=" + name.toUtf8() + '%';
        OCAssertFailed(__FILE__, __LINE__, text.constData());
    }
}

QString expandWith(const QString& text, const OCConfiguration& configuration, QStringList& unknown)
{
    const QStringView view(text);
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = text.indexOf(QLatin1String("%="), pos);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(QLatin1Char('%'), start + 2);
        if (end < 0)
            break;
        out += view.mid(pos, start - pos);
        const QStringView name = view.mid(start + 2, end - start - 2);
        if (!isMacroName(name)) {
            // Only the "%=" is passed over, since the "%" that ended the bad name may open a
            // macro: in "%=%=Name%" the second "%=" still expands.
            out += QLatin1String("%=");
            pos = start + 2;
            continue;
        }
        if (const auto value = configuration.GetValue(name.toString())) {
            // The words that name things ("project", "item") have their own forms in the language in use.
            const QString key = QStringLiteral("%=") + name.toString() + QLatin1Char('%');
            const QString local = OCLanguage::UiText(key);
            if (local != key)
                out += local;
            else
                out += *value;
        } else {
            out += view.mid(start, end + 1 - start);
            unknown << name.toString();
        }
        // In "v%=Name%!" start is 1 and end is 7, so the name is the 4 characters from 3 and the
        // scan goes on at 8. The value went to out, not to text, so macros inside it are not seen.
        pos = end + 1;
    }
    // After an unclosed "%=" pos still lies at or before it, so it is copied as written.
    out += view.mid(pos);
    return out;
}

// Without replace, a configuration that another thread installed meanwhile is kept.
void install(std::shared_ptr<const OCConfiguration> configuration, bool replace)
{
    // Read before the move below empties the pointer. A null configuration leaves the product name
    // as it was.
    const auto productName = configuration ? configuration->GetValue(QStringLiteral("ProductName")) : std::nullopt;
    {
        InstalledVersions& state = installedVersions();
        std::lock_guard lock(state.mutex);
        if (!replace && state.configuration)
            return;
        state.configuration = std::move(configuration);
        // Names are judged afresh against the new configuration, and reported again if it lacks
        // them too.
        state.reportedUnknown.clear();
    }
    // An unshared copy: the checks keep the name for the whole run, apart from the configuration's lifetime,
    // and uninstrumented reference counts would otherwise confuse thread checkers.
    if (productName)
        OCSetAssertProductName(QString(productName->constData(), productName->size()));
}

} // namespace

OCVersionString::OCVersionString(const QString& text) : QString(Expand(text)) {}

OCVersionString::OCVersionString(unsigned int stringId) : QString(Expand(OCResString(stringId))) {}

// A null control, or one without a "text" property, is a failed check and leaves this string
// empty.
OCVersionString::OCVersionString(QObject* control)
{
    if (!OC_VERIFY(control))
        return;
    const QVariant text = control->property("text");
    if (!OC_VERIFY(text.isValid()))
        return;
    QString::operator=(Expand(text.toString()));
    control->setProperty("text", static_cast<const QString&>(*this));
}

void OCVersionString::SetConfiguration(std::shared_ptr<const OCConfiguration> configuration)
{
    install(std::move(configuration), true);
}

std::shared_ptr<const OCConfiguration> OCVersionString::GetConfiguration()
{
    {
        InstalledVersions& state = installedVersions();
        std::lock_guard lock(state.mutex);
        if (state.configuration)
            return state.configuration;
    }
    // Loaded outside the lock: a failed load reports a check, and the check's hook may expand texts itself.
    auto builtIn = std::make_shared<const OCConfiguration>();
    // Several threads may each build one; the first to install wins and the others pick up its
    // configuration below.
    install(builtIn, false);
    InstalledVersions& state = installedVersions();
    std::lock_guard lock(state.mutex);
    // SetConfiguration(nullptr) on another thread may have cleared the state since install, and
    // Expand dereferences the result, so it must not be null.
    return state.configuration ? state.configuration : builtIn;
}

QString OCVersionString::Expand(const QString& text)
{
    // Text without a macro takes no lock and does not cause the built-in configuration to be
    // loaded.
    if (!text.contains(QLatin1String("%=")))
        return text;
    const auto configuration = GetConfiguration();
    QStringList unknown;
    QString expanded = expandWith(text, *configuration, unknown);
    if (!unknown.isEmpty())
        reportUnknown(unknown);
    return expanded;
}

bool OCVersionString::ParseVersionNumber(const QString& text, int (&parts)[4])
{
    // Zeroed first and filled only at the end, so "3.300" fails with all parts 0 and no stray 3.
    std::fill(std::begin(parts), std::end(parts), 0);
    const auto first = std::find_if(text.begin(), text.end(), isDigit);
    if (first == text.end())
        return false;
    qsizetype i = first - text.begin();
    int values[4] = {0, 0, 0, 0};
    for (int& value : values) {
        for (; i < text.size() && isDigit(text[i]); ++i) {
            value = value * 10 + (text[i].unicode() - u'0');
            // Tested after each digit, so value never exceeds 2559 and a long run of digits cannot
            // overflow it.
            if (value > 255)
                return false;
        }
        // A point counts only with a digit after it: "10.2.x" gives 10, 2, 0, 0. Whatever follows
        // a fourth number is ignored.
        const bool more = i + 1 < text.size() && text[i] == u'.' && isDigit(text[i + 1]);
        if (!more)
            break;
        ++i;
    }
    std::copy(std::begin(values), std::end(values), std::begin(parts));
    return true;
}
