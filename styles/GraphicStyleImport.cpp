/*
 * Turns the preset files of a folder into folders of style files. ImportFolder loads one file at a
 * time into a table and passes its presets through StyleFileName for the file name and
 * SavePresetStyle for the contents. The order file is written after a file's last preset, so a run
 * cancelled midway keeps the styles already saved but writes no order file for that folder.
 */
#include "styles/GraphicStyleImport.h"

#include "document/InstantEffect.h"
#include "document/ObjectPreviewHelper.h"
#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/common/OCFindFiles.h"
#include "platform/raster/LayerEffects.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleFolders.h"

#include <QDir>
#include <QFileInfo>

namespace GraphicStyleImport {

namespace {

// An unset callback counts as not cancelled.
bool IsCancelled(const Progress& progress) { return progress.cancelled && progress.cancelled(); }

void Tell(const Progress& progress, const QString& text)
{
    if (progress.status)
        progress.status(text);
}

// The preset's effects on the sample, captured whole: the style also sets the sample's fill and line.
bool SavePresetStyle(const CInstantEffect& preset, const QString& path)
{
    const CPtr<CBaseDo> sample = ObjectPreviewHelper::CreatePreviewSample(1);
    if (!sample)
        return false;
    ObjectPreviewHelper::PrepareObjectForPreview(sample.get(), false);
    if (const CLayerEffects* effects = preset.GetLayerEffects()) {
        CDoFX holder(sample.get());
        holder.SetEffects(*effects);
        sample->SetLayerEffects(holder);
    }
    CGraphicStyle style;
    style.CaptureAllFrom(*sample);
    return SUCCEEDED(style.SaveToFile(path));
}

} // namespace

// Replacement comes first, then leading dots and outer blanks go, and the rest must still pass
// IsValidName. "..Glow/Red " becomes "..Glow_Red ", then "Glow_Red ", then "Glow_Red".
QString StyleFileName(const QString& presetName)
{
    static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
    QString name = presetName;
    for (QChar& c : name) {
        if (kRefused.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // A leading dot would hide the file.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = name.trimmed();
    return GraphicStyleFolders::IsValidName(name) ? name : QString();
}

Result ImportFolder(const QString& source, const QString& outputRoot, const Progress& progress)
{
    Result result;
    QStringList files;
    OCFindFiles(QDir(source).filePath(QStringLiteral("*")), files, true, false, true);
    for (const QString& file : files) {
        Tell(progress, QDir(source).filePath(file));
        const QString folder = QDir(outputRoot).filePath(file) + QLatin1Char('/');
        // The folder is made before the table is loaded, so an empty or unreadable preset file
        // still gets a folder and an order file without names, and counts in result.files.
        QDir().mkpath(folder);
        CInstantEffectsTable table;
        const QFileInfo info(QDir(source).filePath(file));
        if (info.size() > 0)
            LoadInstantEffectsTable(info.filePath(), table);   // a file that does not read gives no presets
        QStringList order;
        for (int i = 0; i < table.GetCount(); ++i) {
            if (IsCancelled(progress)) {
                result.cancelled = true;
                return result;
            }
            const CInstantEffect* preset = table.GetEffect(i);
            if (!preset)
                continue;
            Tell(progress, QDir(source).filePath(file) + QLatin1Char('/') + preset->GetName());
            const QString name = StyleFileName(preset->GetName());
            const QString path = folder + name + QLatin1Char('.') + QLatin1String(CGraphicStyle::kFileExtension);
            // The empty name is tested first, so no style is written under a path that is just the
            // extension.
            if (name.isEmpty() || !SavePresetStyle(*preset, path)) {
                ++result.skipped;
                continue;
            }
            ++result.styles;
            // The order file takes the cleaned name, because OrderStyleFiles matches its entries
            // with the base names of the files.
            order << name;
        }
        GraphicStyleFolders::WriteOrderFile(folder + QLatin1String(GraphicStyleFolders::kStyleOrderFile), order);
        ++result.files;
        if (progress.progress)
            progress.progress(result.files, int(files.size()));
        if (IsCancelled(progress)) {
            result.cancelled = true;
            return result;
        }
    }
    return result;
}

} // namespace GraphicStyleImport
