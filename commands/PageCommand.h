#pragma once
// PageCommand: the base of the commands that change which page sits where. Inserting, moving and re-laying
// pages changes which pages share a spread and on which side a page lies, so the content of every page that
// moves is stored page by page, taken off its spread and put back on the spread and side where its page now
// lies, shifted by one page width when the page changes side.
#include "commands/Command.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <optional>
#include <vector>

class CBaseDo;
class CLayer;
class CPage;
class CSpread;
class CVantilDoc;

class PageCommand : public Command {
public:
    explicit PageCommand(CVantilDoc* document);
    PageCommand(const PageCommand& other);
    ~PageCommand() override;

    // The content of one page: per layer of its spread (in the spread's order), an empty copy of the layer
    // and the top-level objects of that layer lying on the page, lowest first.
    struct LayerContent {
        CPtr<CLayer> layer;
        std::vector<CPtr<CBaseDo>> objects;
    };
    struct PageRecord {
        CPtr<CPage> page;
        int pageId = -1;
        std::vector<LayerContent> layers;
        bool IsEmpty() const;
    };

    CVantilDoc* GetDocument() const { return m_document; }
    const std::vector<PageRecord>& GetPageRecords() const { return m_records; }

protected:
    // Appends the records of every page of the spreads from the one holding firstPage to the last, or to the
    // one holding firstPage + count. On a two-page spread of facing pages an object goes with the right page
    // when the centre of its bounds lies right of the left page. Nothing leaves the spreads.
    void StorePages(int firstPage, std::optional<int> count = std::nullopt);
    // Takes every object of the stored records out of its layer.
    void EmptyStoredPages();
    // Puts a record's objects onto the spread that holds the page id: the first layer's onto that spread's
    // first layer, every other layer's as a new layer named like its source (" - Copy" appended while the name
    // is taken), or with sameName onto the spread's layer of the source's name when it has one. False, with
    // nothing placed, when the page id has no spread.
    bool PlaceRecord(const PageRecord& record, int pageId, bool sameName = false);
    // A layer PlaceRecord made on a spread, with the name of the layer its content came from.
    struct MadeLayer {
        CPtr<CSpread> spread;
        CPtr<CLayer> layer;
        QString sourceName;
    };
    const std::vector<MadeLayer>& GetMadeLayers() const { return m_madeLayers; }
    void ForgetMadeLayers();
    // Moves every object of the record one page width right (direction 0) or left (direction 1).
    void ShiftRecord(const PageRecord& record, int direction);
    // The document's current page model's width of a page.
    int PageWidth() const;
    void ClearRecords();
    std::vector<PageRecord>& Records() { return m_records; }

private:
    CVantilDoc* m_document;   // not owned: commands live on the document's own stack
    std::vector<PageRecord> m_records;
    std::vector<MadeLayer> m_madeLayers;
};
