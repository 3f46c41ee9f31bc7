#include "dialogs/StoryEditorInfo.h"

#include "platform/common/Configurable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(CStoryEditorInfo, "CStoryEditorInfo")

namespace {

const QString kStoryEditorSection = QStringLiteral("Misc");
const QString kStoryEditorValue = QStringLiteral("TextEditor");
// The face hidden formatting shows the text in; the fonts' map finds the nearest installed one.
const QString kStoryEditorDefaultFace = QStringLiteral("Times New Roman");
// Sizes are kept below 10 000 points, zoom within what the edit window shows.
constexpr int kStoryEditorMaxFontSize = 9999990;
constexpr int kStoryEditorMinZoom = 10;
constexpr int kStoryEditorMaxZoom = 800;

OCRegistry* storyEditorRegistry(OCRegistry* registry)
{
    return registry ? registry : OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

bool storyEditorInt(IClassProperty* node, const char* name, int& out)
{
    CVariant value;
    qint32 number = 0;
    if (!node->GetValue(name, value) || !value.ToInt32(number))
        return false;
    out = number;
    return true;
}

bool storyEditorBool(IClassProperty* node, const char* name, bool& out)
{
    CVariant value;
    return node->GetValue(name, value) && value.ToBool(out);
}

} // namespace

CStoryEditorInfo::CStoryEditorInfo() : fontName(kStoryEditorDefaultFace) {}

CStoryEditorInfo& CStoryEditorInfo::operator=(const CStoryEditorInfo& other)
{
    rect = other.rect;
    maximized = other.maximized;
    showFormatting = other.showFormatting;
    zoom = other.zoom;
    fontSize = other.fontSize;
    fontName = other.fontName;
    return *this;
}

QRect CStoryEditorInfo::DefaultRect(const QRect& mainWindow)
{
    if (mainWindow.isEmpty())
        return QRect(QPoint(10, 10), QPoint(590 - 1, 250 - 1));
    const int dx = mainWindow.width() / 4;
    const int dy = mainWindow.height() / 4;
    return mainWindow.adjusted(dx, dy, -dx, -dy);
}

bool CStoryEditorInfo::Load(OCRegistry* registry)
{
    CStoryEditorInfo read;
    if (!ReadRegistryConfigurable(storyEditorRegistry(registry), kStoryEditorSection, kStoryEditorValue, &read))
        return false;
    *this = read;
    return true;
}

bool CStoryEditorInfo::Save(OCRegistry* registry) const
{
    CStoryEditorInfo copy(*this);
    return WriteRegistryConfigurable(storyEditorRegistry(registry), kStoryEditorSection, kStoryEditorValue, &copy);
}

bool CStoryEditorInfo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Left", CVariant(qint32(rect.left())));
    node->PutValue("Top", CVariant(qint32(rect.top())));
    node->PutValue("Right", CVariant(qint32(rect.left() + rect.width())));
    node->PutValue("Bottom", CVariant(qint32(rect.top() + rect.height())));
    node->PutValue("Maximized", CVariant(maximized));
    node->PutValue("ShowFormatting", CVariant(showFormatting));
    node->PutValue("Zoom", CVariant(qint32(zoom)));
    node->PutValue("FontSize", CVariant(qint32(fontSize)));
    node->PutValue("FontName", CVariant(fontName));
    return true;
}

bool CStoryEditorInfo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    int left = 0, top = 0, right = 0, bottom = 0;
    const bool hasRect = storyEditorInt(node, "Left", left) && storyEditorInt(node, "Top", top)
                         && storyEditorInt(node, "Right", right) && storyEditorInt(node, "Bottom", bottom);
    // A rectangle that is missing, empty or turned inside out is no place: the caller picks the default one.
    rect = hasRect && right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
    storyEditorBool(node, "Maximized", maximized);
    storyEditorBool(node, "ShowFormatting", showFormatting);
    int number = 0;
    if (storyEditorInt(node, "Zoom", number) && number >= kStoryEditorMinZoom && number <= kStoryEditorMaxZoom)
        zoom = number;
    if (storyEditorInt(node, "FontSize", number) && number > 0 && number <= kStoryEditorMaxFontSize)
        fontSize = number;
    CVariant value;
    if (node->GetValue("FontName", value) && !value.ToString().trimmed().isEmpty())
        fontName = value.ToString();
    return true;
}
