// A key-frame animation written as a movie and played back by our player: the first output frame of each frame
// looks as the project draws that frame, all but a few edge pixels alike.
#include "ExchangeTestDocument.h"
#include "animation/MotionExporter.h"
#include "exchange/AnimationFrames.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/geom/O2DCurve.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

using namespace exchange_test;

namespace {

constexpr int kMovieDpi = 96;   // 750 document units to the movie's pixel

// The share of pixels whose channels differ by more than a little.
double DifferingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 24 || std::abs(p.green() - q.green()) > 24 || std::abs(p.blue() - q.blue()) > 24)
                ++differing;
        }
    }
    return double(differing) / (qint64(a.width()) * a.height());
}

QImage OnWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

} // namespace

TEST(MoviePlayback, EachFramesFirstOutputFrameMatchesTheProjectsFrame)
{
    ExchangeDocument t(3);
    t.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    // Boxes, overlapping, moving about from frame to frame, and an ellipse of curves.
    const COLORREF colours[] = {RGB(220, 30, 30), RGB(30, 160, 40), RGB(40, 40, 210)};
    for (int f = 0; f < 3; ++f) {
        t.AddBox(CRect(6000 + f * 20000, 8000, 40000 + f * 20000, 50000), colours[f], f);
        t.AddBox(CRect(90000 - f * 15000, 30000, 120000 - f * 15000, 66000), colours[(f + 1) % 3], f);
        O2DCurve ellipse;
        ellipse.AppendEllipse(100000 - f * 30000, 20000, 0, -14000, 22000, 14000, true);
        ellipse.AddClose();
        const CPtr<CBaseDo> round = MakePtr<CPolyCurveDo>(ellipse);
        const OrvexGDI::CFillSolid fill(RGB(240, 200, 0), QString());
        round->SetBrushFill(&fill, false, false);
        t.doc.GetSpread(f)->GetCurrentLayer()->AddObject(round);
        round->UpdateCachedGeometry();
        t.doc.GetSpread(f)->SetDuration(500);
    }
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    ASSERT_TRUE(RenderAnimationFrames(t.doc, frames, nullptr, nullptr, kMovieDpi, true));
    ASSERT_EQ(frames.size(), 3u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("played.swf"));
    {
        MotionExporter exporter(t.doc);
        exporter.CollectFrames();
        ASSERT_EQ(exporter.RunFlashExport(path, 8, t.doc.GetSpread(0)->GetPagesRect()), MotionExporter::Result::Written);
    }
    CSWFPlayer player;
    ASSERT_EQ(player.OpenFile(path), CSWFReader::Error::None);

    ASSERT_EQ(player.GetFrameSize(), QSize(frames[0]->GetWidth(), frames[0]->GetHeight()));
    const int perFrame = static_cast<int>(std::trunc(500 / (1000.0 / player.GetFrameRate())));
    ASSERT_EQ(player.GetFrameCount(), 3 * perFrame);
    for (int f = 0; f < 3; ++f) {
        const QImage project = OnWhite(frames[static_cast<size_t>(f)]->ToImage());
        const QImage played = OnWhite(player.RenderFrame(f * perFrame));
        EXPECT_LT(DifferingShare(project, played), 0.01) << "frame " << f;
    }
}
