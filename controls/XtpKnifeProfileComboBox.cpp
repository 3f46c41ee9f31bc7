/*
 * Fills a combo with one fixed entry followed by the names that a replaceable source returns. The
 * source is shared by both classes, which differ in their class name and in the entry
 * GetFirstEntry gives. Init runs Fill, and Fill asks the source anew each time.
 */
#include "controls/XtpKnifeProfileComboBox.h"

#include "platform/common/OCResString.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/kernel/Verify.h"

#include <memory>

namespace {

constexpr unsigned kTextStraight = 8171;
constexpr unsigned kTextRandom = 50130;
const char* const kKnifeClassName = "XtpKnifeProfileComboBox";
const char* const kRoughenClassName = "XtpRoughenProfileComboBox";

XtpKnifeProfileComboBox::ProfileSource& profileSource()
{
    // Built on the first call, so it is ready whenever a caller needs it.
    static XtpKnifeProfileComboBox::ProfileSource source = &XtpKnifeProfileComboBox::ScissorProfileNames;
    return source;
}

} // namespace

XtpKnifeProfileComboBox::XtpKnifeProfileComboBox()
{
    m_className = kKnifeClassName;
}

std::vector<QString> XtpKnifeProfileComboBox::ScissorProfileNames()
{
    const O2DScissorManager& scissors = O2DScissorManager::GetInstance();
    std::vector<QString> names;
    for (int i = 0; i < scissors.GetCount(); ++i)
        names.push_back(scissors.GetName(i));
    return names;
}

void XtpKnifeProfileComboBox::SetProfileSource(ProfileSource source)
{
    // Lists already filled keep their names until their next Fill.
    profileSource() = std::move(source);
}

void XtpKnifeProfileComboBox::RegisterClasses()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kKnifeClassName)))
        CXTPControlFactory::Register(kKnifeClassName, [] { return std::make_unique<XtpKnifeProfileComboBox>(); });
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kRoughenClassName)))
        CXTPControlFactory::Register(kRoughenClassName, [] { return std::make_unique<XtpRoughenProfileComboBox>(); });
}

void XtpKnifeProfileComboBox::Init(const RECT& rect, const int* params)
{
    CXTPControlComboBox::Init(rect, params);
    // Filled here and not in the constructor, where the virtual GetFirstEntry would not yet reach
    // the override of XtpRoughenProfileComboBox.
    Fill();
}

void XtpKnifeProfileComboBox::Fill()
{
    ResetContent();
    AddString(GetFirstEntry());
    // Calling an empty std::function throws, hence the test.
    if (profileSource()) {
        for (const QString& name : profileSource()()) {
            // A name left out moves the later ones up: from "A", "", "B" the list holds A at 1 and
            // B at 2.
            if (OC_VERIFY(!name.isEmpty()))
                AddString(name);
        }
    }
    SetCurSel(0);
}

QString XtpKnifeProfileComboBox::GetFirstEntry() const
{
    return LoadResString(kTextStraight);
}

XtpRoughenProfileComboBox::XtpRoughenProfileComboBox()
{
    // Replaces the name the base constructor has just set.
    m_className = kRoughenClassName;
}

QString XtpRoughenProfileComboBox::GetFirstEntry() const
{
    return LoadResString(kTextRandom);
}
