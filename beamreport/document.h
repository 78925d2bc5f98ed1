#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A report as a list of blocks (headings, paragraphs, tables, pictures) that
// is written out both as one self-contained HTML page and as PDF pages, so
// that the two say the same things in the same order.
namespace beamreport {

struct Table {
    QStringList header; // plain text
    std::vector<QStringList> rows; // plain text, one entry a cell
    // The columns that hold words rather than numbers (left-aligned).
    std::vector<int> textColumns = { 0 };
};

struct Picture {
    QSizeF size; // the drawing's own size; the page scales it to its column
    QString title; // what the picture shows, for the SVG's title
    double width = 1; // of the column
    std::function<void(QPainter&, const QRectF&)> paint;
};

struct Block {
    enum class Kind { Title, Heading, Paragraph, Table, Picture, PageBreak };
    Kind kind = Kind::Paragraph;
    QString text; // plain text: heading, paragraph, a table's caption
    Table table;
    Picture picture;
    // Printing starts a new page before the block when it does not fit, and
    // keeps a heading on the page of the block that follows it.
};

struct Document {
    QString title; // the page's title: the browser's tab and the PDF's metadata
    QString running; // the project and title, printed at the head of every PDF page
    std::vector<Block> blocks;

    void heading(const QString& text);
    void paragraph(const QString& text);
    void table(const QString& caption, Table table);
    void picture(Picture picture);
};

// Text for HTML: markup written as text, control characters but the line
// end shown as U+FFFD, line ends as <br>, isolated for right-to-left text.
QString escapedText(const QString& text);

// The document as one HTML page, one entry a line: the stylesheet inside
// it, the pictures as inline SVG, tables and pictures kept whole on a page.
QStringList htmlLines(const Document& document);

enum class PageSize { A4, Letter };

// The document as PDF: numbered pages ("page 2 of 3") with the running
// title on each, no table row or picture split across pages, a table's
// header repeated where it goes on, the text selectable with its fonts
// embedded. Gives the error where Qt could not make the PDF.
QByteArray pdfBytes(const Document& document, PageSize size, QString* error = nullptr);

} // namespace beamreport
