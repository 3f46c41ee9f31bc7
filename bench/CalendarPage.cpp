// A page of twelve 6-row calendars (a year, ten cells with pictures) drawn into a full-HD back buffer (made once
// and erased before each frame, as a view's is), against the same page's 504 day numbers drawn as plain text in
// the same face and size; the redraw of one cell after a pointer move over a selected calendar; and what a
// calendar without pictures keeps on the heap.
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "decor/CalendarDrawObject.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"

#include <QGuiApplication>
#include <QImage>

#include <vector>

namespace {

constexpr int kBufferWidth = 1920;
constexpr int kBufferHeight = 1080;
constexpr int kPageWidth = 4 * CalendarDrawObjectImplementation::kPageWidth;
constexpr int kPageHeight = 3 * CalendarDrawObjectImplementation::kPageHeight;

std::vector<CPtr<CalendarDrawObject>> YearOfCalendars()
{
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(qRgb(90, 140, 200));
    const CPtr<CBitmap> picture(CLtBitmap::FromImage(photo));
    std::vector<CPtr<CalendarDrawObject>> calendars;
    for (int month = 1; month <= 12; ++month) {
        CPtr<CalendarDrawObject> calendar = MakePtr<CalendarDrawObject>();
        calendar->Area = CRect(0, 0, CalendarDrawObjectImplementation::kPageWidth,
                               CalendarDrawObjectImplementation::kPageHeight);
        calendar->CalendarType = 1;
        calendar->Options.Month = month;
        calendar->Options.Year = 2026;
        calendar->RowCount = 6;
        calendar->RebuildDesign();
        calendar->Transform(O2DLtGeneral(O2DLtTranslate(((month - 1) % 4) * CalendarDrawObjectImplementation::kPageWidth,
                                                        ((month - 1) / 4) * CalendarDrawObjectImplementation::kPageHeight)));
        calendar->LayoutCells();
        if (month <= 10) {
            auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
            cells[10].Picture = picture;   // shared by all ten
        }
        calendars.push_back(calendar);
    }
    return calendars;
}

O2DLtGeneral PageToBuffer()
{
    const double scale = std::min(double(kBufferWidth) / kPageWidth, double(kBufferHeight) / kPageHeight);
    return O2DLtGeneral(O2DLtScale(scale));
}

// The view's back buffer: made once and erased to white before each frame, as the view does.
CPtr<BitmapRenderTarget> BackBuffer()
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kBufferWidth, kBufferHeight));
    target->SetViewTransform(PageToBuffer());
    return target;
}

void DrawCalendar(CalendarDrawObject& calendar, OrvexGDI::IRenderTarget& target)
{
    target.PushWorldTransform(calendar.GetTransform());
    calendar.GetDesign()->Render(target);
    target.PopWorldTransform();
}

void TwelveCalendars(benchmark::State& state)
{
    const std::vector<CPtr<CalendarDrawObject>> calendars = YearOfCalendars();
    const CPtr<BitmapRenderTarget> target = BackBuffer();
    for (auto _ : state) {
        target->Clear(RGB(255, 255, 255), 255);
        for (const CPtr<CalendarDrawObject>& calendar : calendars)
            DrawCalendar(*calendar, *target);
        benchmark::DoNotOptimize(target->GetDevicePixel(kBufferWidth / 2, kBufferHeight / 2));
    }
}
BENCHMARK(TwelveCalendars)->Unit(benchmark::kMillisecond);

// The baseline: the 504 day numbers of the same page as plain text, at their places.
void DayNumbersAsText(benchmark::State& state)
{
    const std::vector<CPtr<CalendarDrawObject>> calendars = YearOfCalendars();
    const CPtr<OrvexGDI::CGDIFont> font = OrvexGDI::CGDIFont::CreatePointFont(-16000, QStringLiteral("Gothic720 BT"));
    const OrvexGDI::CGDIBrush brush(0x646464, 255);
    const CPtr<BitmapRenderTarget> target = BackBuffer();
    for (auto _ : state) {
        target->Clear(RGB(255, 255, 255), 255);
        for (const CPtr<CalendarDrawObject>& calendar : calendars) {
            target->PushWorldTransform(calendar->GetTransform());
            for (const Calendar::Cell& cell : calendar->GetDesign()->GetCells())
                target->DrawTextPos(CPoint(cell.Rect.left + 2000, cell.Rect.top + 1000), QString::number(cell.Date.Day),
                                    nullptr, &brush, nullptr, font.get(), nullptr, 24);
            target->PopWorldTransform();
        }
        benchmark::DoNotOptimize(target->GetDevicePixel(kBufferWidth / 2, kBufferHeight / 2));
    }
}
BENCHMARK(DayNumbersAsText)->Unit(benchmark::kMillisecond);

// A pointer move to the next cell, and the redraw of what it changed, clipped to that area.
void PointerMoveRedraw(benchmark::State& state)
{
    const std::vector<CPtr<CalendarDrawObject>> calendars = YearOfCalendars();
    CalendarDrawObject& calendar = *calendars[5];
    const CPtr<BitmapRenderTarget> target = BackBuffer();
    const std::vector<Calendar::Cell>& cells = calendar.GetDesign()->GetCells();
    std::vector<CPoint> points;
    for (size_t i = 0; i + 7 < cells.size(); ++i) {
        CPoint centre = cells[i].Rect.CenterPoint();
        calendar.GetTransform().ApplyTo(centre);
        points.push_back(centre);
    }
    size_t next = 0;
    for (auto _ : state) {
        const CRect redraw = calendar.SetHoverCell(points[next++ % points.size()]);
        target->PushClipRect(redraw);
        DrawCalendar(calendar, *target);
        target->PopClipArea();
    }
}
BENCHMARK(PointerMoveRedraw)->Unit(benchmark::kMicrosecond);

void CalendarHeapBytes(benchmark::State& state)
{
    for (auto _ : state) {
        const long long before = bench_heap::LiveBytes();
        CPtr<CalendarDrawObject> calendar = MakePtr<CalendarDrawObject>();
        calendar->CalendarType = 1;
        calendar->RowCount = 6;
        calendar->Area = CRect(0, 0, 595275, 420944);
        calendar->RebuildDesign();
        calendar->LayoutCells();
        state.counters["bytes"] = double(bench_heap::LiveBytes() - before);
    }
}
BENCHMARK(CalendarHeapBytes)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
