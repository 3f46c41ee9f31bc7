#pragma once
// LegacyConverter: drawings of older versions of the program are not read here; an external converter program
// (the install setting "Directories" / "SerializeConversionApp") turns one into a project archive in a private
// temporary file, which the document then loads like any project. The converter runs without a shell, its
// arguments as a list, within a time limit. While it runs the interface shows a notice ("Converting legacy ...
// document..."), kept up until a project has opened.
#include "platform/win/Rect.h"

#include <QString>

#include <functional>

class OCFFSummaryInfo;
class OCRegistry;

class LegacyConverter {
public:
    // Loads the converted project (path of the converted file, path of the original); true on success.
    using Loader = std::function<bool(const QString& converted, const QString& original)>;

    // The interface's notice of a running conversion. show: before the converter starts (the main window is
    // then disabled); waitOver: the converter has ended (the main window usable again, the notice still up);
    // close: a project has opened.
    struct Notice {
        std::function<void(const QString& title)> show;
        std::function<void()> waitOver;
        std::function<void()> close;
    };
    static void SetNotice(Notice notice);
    // Called when a project has opened or was made (code 33): the notice goes.
    static void CloseNotice();
    // "Converting legacy <product> document...".
    static QString GetNoticeTitle();

    static constexpr int kDefaultTimeLimitMs = 5 * 60 * 1000;

    // installRegistry null: the installation's values.
    explicit LegacyConverter(OCRegistry* installRegistry = nullptr);

    // Whether the file is a legacy drawing the converter is for (by its extension); no other file is handed
    // to the converter.
    static bool IsLegacyFile(const QString& path);
    // The configured converter; empty when none is set.
    QString GetConverterPath() const;
    void SetTimeLimit(int ms) { m_timeLimitMs = ms; }

    // Converts path and loads the result through load. False, without running anything, when no converter is
    // configured or the file is no legacy drawing; false when the converter fails, crashes or overruns the
    // time limit (it is then stopped), or when the load fails. The temporary file is always removed.
    bool Convert(const QString& path, const Loader& load) const;

    // Files the converter wrote name it as their application ("Orvex VNConvert...").
    static bool IsWrittenByConverter(const OCFFSummaryInfo* summary);
    // Where the notification of a running conversion goes: 124 by 41 pixels just below the centre of area.
    static CRect GetConversionBubbleRect(const CRect& area);

private:
    OCRegistry* m_installRegistry;
    int m_timeLimitMs = kDefaultTimeLimitMs;
};
