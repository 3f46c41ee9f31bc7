#pragma once
// ExportOptions: the settings of one picture export, with the program's own four values and persistence per
// format in the registry.
#include "platform/gdi/Filter.h"

#include <memory>

class QString;

class ExportOptions : public OrvexGDI::Filter::tagExportInfo {
public:
    ExportOptions() = default;
    // Copies the library part; the program's own values only when the source is itself an ExportOptions.
    ExportOptions(const OrvexGDI::Filter::tagExportInfo& info) { *this = info; }
    ExportOptions(const ExportOptions&) = default;
    ExportOptions& operator=(const ExportOptions&) = default;
    ExportOptions& operator=(const OrvexGDI::Filter::tagExportInfo& info);

    std::unique_ptr<ExportOptions> Clone() const { return std::make_unique<ExportOptions>(*this); }

    // Reads the stored values of the section over the format filter's defaults (the record as it stands
    // without a filter), then brings them within what the format can write. Missing values keep the default.
    void LoadFromRegistry(const QString& section);
    // Writes the stored values to the section.
    void SaveToRegistry(const QString& section) const;

    // Set by the export dialogs, read by picture export; never stored.
    int m_fromExportOverlay = 0;
    int m_imageSlices = 0;
    int m_imageMaps = 0;
    int m_htmlPage = 0;
};
