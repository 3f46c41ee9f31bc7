#pragma once
// Small PDF files made in the tests: pages drawn with Cairo, a file without pages, and an encrypted copy.
#include <QByteArray>
#include <QSizeF>

#include <functional>
#include <vector>

typedef struct _cairo cairo_t;

namespace PdfFixtures {

// One page: its size in points and what is drawn on it (Cairo's PDF coordinates: points, y down).
struct Page {
    QSizeF size;
    std::function<void(cairo_t*)> draw;
};

QByteArray MakePdf(const std::vector<Page>& pages);
// A sound file whose page tree holds no page.
QByteArray MakePdfWithoutPages();
// The file encrypted (AES-256) with the passwords; allowExtract grants taking out the content.
QByteArray Encrypt(const QByteArray& pdf, const char* user, const char* owner, bool allowExtract);

} // namespace PdfFixtures
