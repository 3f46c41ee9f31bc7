/*
 * Fills a grid with page types by category and reads their thumbnails and page models in the
 * background. Reload and ReloadFolder stop the running worker, build cells with placeholder
 * pictures and queue the start of a new read. The worker gets copies of the template paths and
 * sends results back as queued calls, so cells change only on the grid's own thread. A generation
 * number, raised on every reload, lets late results of an earlier fill be recognised and dropped.
 */
#include "newproject/MivoPageTypeGrid.h"

#include "document/DocumentSummary.h"
#include "document/ImageManager.h"
#include "document/ProjectSummary.h"
#include "document/VnDocModel.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

#include <omp.h>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

QImage PageTypeSkinImage(const QString& name)
{
    const auto bitmap = ImageManager::Instance()->GetBitmap(name);
    return bitmap ? bitmap->ToImage() : QImage();
}

bool ReadOnePageTypeThumbnail(const PageTypeThumbnailJob& job, PageTypeThumbnail& result)
{
    // The custom type's job has an empty path, so it ends here and its cell keeps its own picture.
    if (job.templatePath.isEmpty() || !QFileInfo(job.templatePath).isFile())
        return false;
    DocumentSummary summary;
    // A thumbnail without a page model counts as a failure, since the dialog can't offer such a
    // type.
    if (!ReadProjectSummary(job.templatePath, summary, result.thumbnail) || !summary.GetDocModel())
        return false;
    // The summary owns its model and goes at the end of this function, so the result needs a copy.
    auto model = std::make_shared<CVnDocModel>(*summary.GetDocModel());
    model->SetDocumentType(job.documentType);
    result.docModel = std::move(model);
    return true;
}

} // namespace

void ReadPageTypeThumbnails(const std::vector<PageTypeThumbnailJob>& jobs, const std::atomic<bool>& cancel,
                            bool serial, const std::function<void(int, PageTypeThumbnail)>& done)
{
    // Templates take unequal time to read, so the dynamic schedule gives the next one to whichever
    // thread is free. Unless serial is set, done is called from several threads at once and in no
    // fixed order; the index tells it which job finished, and failed jobs don't call it.
    const int count = static_cast<int>(jobs.size());
#pragma omp parallel for schedule(dynamic) if (!serial)
    for (int i = 0; i < count; ++i) {
        // An OpenMP loop can't be left with break, so after a cancel the remaining rounds are
        // skipped one by one. A template already being read is finished first.
        if (cancel.load(std::memory_order_relaxed))
            continue;
        PageTypeThumbnail result;
        if (ReadOnePageTypeThumbnail(jobs[i], result))
            done(i, std::move(result));
    }
}

MivoPageTypeGrid::Cell::Cell(PageTypeCellData data)
    : CBitmapCell(data.pageType ? data.pageType->name : QString(), true, false), m_data(std::move(data))
{
}

MivoPageTypeGrid::MivoPageTypeGrid(QWidget* parent) : NavigableGridCategoryCtrl(parent)
{
    m_customBitmap = PageTypeSkinImage(QStringLiteral("Custom Page Type.png"));
    m_loadingBitmap = PageTypeSkinImage(QStringLiteral("Loading.png"));
}

MivoPageTypeGrid::~MivoPageTypeGrid()
{
    // The worker uses this object, and destroying a std::thread that is still joinable would end
    // the program.
    StopThumbnails();
}

void MivoPageTypeGrid::StopThumbnails()
{
    // The start is queued but no thread exists yet; clearing the flag makes the queued call do
    // nothing.
    if (m_startPending) {
        m_startPending = false;
        m_reading = false;
    }
    if (!m_thread.joinable())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The flag is lowered only after the join. Lowered earlier, the worker could miss it; left
    // raised, the next read would skip every job.
    m_cancel = true;
    m_thread.join();
    m_cancel = false;
    m_reading = false;
    QGuiApplication::restoreOverrideCursor();
}

void MivoPageTypeGrid::Reload(bool loadPreviews, const QString& valueName)
{
    // The worker reads the cells' paths: it stops before they go.
    StopThumbnails();
    Clear();
    m_cells.clear();
    m_customCell = nullptr;
    // A result queued under generation 3 for index 5 is ignored once this is 4; otherwise it would
    // land on the new cell 5.
    ++m_generation;
    Load(loadPreviews, valueName);
    fill();
}

void MivoPageTypeGrid::ReloadFolder(const QString& folder, bool loadPreviews)
{
    StopThumbnails();
    Clear();
    m_cells.clear();
    m_customCell = nullptr;
    ++m_generation;
    LoadFolder(folder, loadPreviews);
    fill();
}

void MivoPageTypeGrid::fill()
{
    Lock();
    for (const PageTypeCategory& category : GetCategories()) {
        if (category.IsEmpty())
            continue;
        if (restrictedTypes && !IsRestrictedType(category.documentType))
            continue;
        // A category with page types of its own gets a single heading and its subcategories are
        // not visited; otherwise each subcategory with page types gets one.
        if (!category.pageTypes.empty()) {
            addPageTypes(AddCategory(std::make_unique<CGridCategoryInfo>(category.name)), category.pageTypes,
                         category.documentType);
            continue;
        }
        for (const PageTypeCategory& sub : category.subCategories) {
            if (sub.pageTypes.empty())
                continue;
            // ScrollToCategory searches for this same separator, so the two have to change
            // together.
            const QString title = QStringLiteral("%1 - %2").arg(category.name, sub.name);
            addPageTypes(AddCategory(std::make_unique<CGridCategoryInfo>(title)), sub.pageTypes, sub.documentType);
        }
    }
    Unlock();
    RecalcScrollbar();
    update();
    // The placeholders are painted first: the read starts once the event loop comes round again, so that its
    // workers do not compete with that paint.
    m_reading = true;
    m_startPending = true;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation && m_startPending)
                startThumbnails();
        },
        Qt::QueuedConnection);
}

void MivoPageTypeGrid::addPageTypes(CGridCategoryInfo* heading, const std::vector<PageType>& pageTypes,
                                    int documentType)
{
    heading->SetCellWidth(cellWidth);
    heading->SetCellHeight(cellHeight);
    heading->SetCellStyle(kCellStyle);
    for (const PageType& pageType : pageTypes) {
        if (!includeContent && pageType.hasContent)
            continue;
        PageTypeCellData data;
        data.documentType = documentType;
        // The cell holds its own copy, shared by pointer, so a page type chosen in the dialog
        // outlives the grid and its category list.
        data.pageType = std::make_shared<const PageType>(pageType);
        auto cell = std::make_unique<Cell>(std::move(data));
        cell->SetBitmap(pageType.isCustom ? m_customBitmap : m_loadingBitmap);
        cell->SetPlaceholder(!pageType.isCustom);
        auto* added = static_cast<Cell*>(AddCell(std::move(cell), heading));
        // The grid owns the cell and this list only points to it. Its order matters, because the
        // position here is the job index that a result comes back with.
        m_cells.push_back(added);
        if (pageType.isCustom && !m_customCell)
            m_customCell = added;
    }
    // A heading whose page types all went shows nothing.
    if (!heading->HasChildren())
        RemoveRow(heading);
}

void MivoPageTypeGrid::startThumbnails()
{
    m_startPending = false;
    std::vector<PageTypeThumbnailJob> jobs;
    jobs.reserve(m_cells.size());
    for (const Cell* cell : m_cells) {
        const PageTypeCellData& data = cell->GetPageTypeData();
        // Custom types still get a job, with an empty path, so that job and cell indexes stay
        // equal.
        jobs.push_back({data.pageType->isCustom ? QString() : GetTemplatePath(*data.pageType), data.documentType});
    }
    m_reading = true;
    const quint64 generation = m_generation;
    // Results travel as queued calls on this grid: the destructor joins the worker before the grid goes, and
    // calls still queued then go with it.
    m_thread = std::thread([this, jobs = std::move(jobs), generation] {
        ReadPageTypeThumbnails(jobs, m_cancel, false, [this, generation](int index, PageTypeThumbnail result) {
            // Runs on a reading thread, so it touches no cell and only queues the result for the
            // grid's thread.
            QMetaObject::invokeMethod(
                this, [this, generation, index, result = std::move(result)]() mutable {
                    thumbnailArrived(generation, index, std::move(result));
                },
                Qt::QueuedConnection);
        });
        // A cancelled run reports no end; StopThumbnails resets m_reading itself.
        if (m_cancel)
            return;
        // Queued after the parallel loop has finished, so this call arrives behind all the results
        // and the fallback selection is made last.
        QMetaObject::invokeMethod(
            this, [this, generation] {
                if (generation != m_generation)
                    return;
                m_reading = false;
                OnThumbnailReady(m_customCell, true);
            },
            Qt::QueuedConnection);
    });
}

void MivoPageTypeGrid::thumbnailArrived(quint64 generation, int index, PageTypeThumbnail result)
{
    if (generation != m_generation || index < 0 || index >= static_cast<int>(m_cells.size()))
        return;
    Cell* cell = m_cells[index];
    // The model and the path are set together here, so a cell whose read failed has neither and
    // can't be chosen.
    PageTypeCellData& data = cell->GetPageTypeData();
    data.docModel = std::move(result.docModel);
    data.templatePath = GetTemplatePath(*data.pageType);
    cell->SetBitmap(result.thumbnail);
    cell->SetPlaceholder(false);
    InvalidateCell(cell);
    OnThumbnailReady(cell, false);
}

void MivoPageTypeGrid::OnThumbnailReady(Cell* cell, bool done)
{
    if (preselected && cell) {
        // While results arrive, the cell with the preselected path is selected. At the end cell is
        // the first custom cell, or null if there is none, and it is selected only if nothing
        // matched, which also covers a preselected custom type.
        const bool isMatch = !done && cell->GetPageTypeData().pageType->relativePath == preselected->relativePath;
        if (isMatch || (done && !matched)) {
            FakeLastPressed(cell);
            SetCurSel(cell, true, false, true);
            matched = matched || isMatch;
        }
    }
    if (m_listener)
        m_listener(cell, done);
}

bool MivoPageTypeGrid::OnItemChanging(CGridCategoryCell* cell)
{
    return cell && !cell->IsCategory();
}

const PageTypeCellData* MivoPageTypeGrid::GetSelectedData() const
{
    // The cast gives null for a heading as well as for no selection, so callers need just one
    // check.
    const auto* cell = dynamic_cast<const Cell*>(GetCurSel());
    return cell ? &cell->GetPageTypeData() : nullptr;
}

const PageTypeCellData* MivoPageTypeGrid::GetFocusedData() const
{
    const auto* cell = dynamic_cast<const Cell*>(GetCurrentCell());
    return cell ? &cell->GetPageTypeData() : nullptr;
}

bool MivoPageTypeGrid::ScrollToCategory(const QString& name)
{
    if (name.isEmpty())
        return false;
    // The exact title comes first. A category shown only through its subcategories has no heading
    // of its own, so "Cards" then finds the first title such as "Cards - Folded".
    OrvexUiGdi::CGridCategoryInfo* heading = FindCategory(name);
    const QString prefix = name + QStringLiteral(" - ");
    for (int i = 0; !heading && i < GetNumOfItems(nullptr); ++i) {
        auto* category = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(GetAt(nullptr, i));
        if (category && category->GetTitle().startsWith(prefix))
            heading = category;
    }
    if (!heading)
        return false;
    // The row's top is measured from the visible area: at scroll position 200 with the heading at
    // 150, the new position is 350 and the heading moves to the top.
    SetScrollPos(GetScrollPos() + GetRowRect(heading).top());
    return true;
}
