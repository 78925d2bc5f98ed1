/*
 * Writes one list of blocks in two forms: as lines of HTML, where the stylesheet leaves the page
 * breaks to the browser, and as a PDF, whose pages are laid out here. For the PDF a first pass
 * measures the blocks and assigns them to pages, dividing long tables between rows, and a second
 * pass paints each piece at the place found. The two passes must agree on fonts, widths and
 * paddings, or texts would overlap or be cut. Pictures are paint functions, run into inline SVG
 * for the one form and straight onto the page for the other.
 */
#include "beamreport/document.h"

#include "userbeam/inlinesvg.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "beamreport/picture.h"

#include <algorithm>
#include <optional>

namespace beamreport {

// Like the three methods below, appends one block at the end, so the order of the calls is the
// order of the output. Fields that the kind does not use keep their defaults.
void Document::heading(const QString& text)
{
    Block b;
    b.kind = Block::Kind::Heading;
    b.text = text;
    blocks.push_back(std::move(b));
}

void Document::paragraph(const QString& text)
{
    Block b;
    b.kind = Block::Kind::Paragraph;
    b.text = text;
    blocks.push_back(std::move(b));
}

void Document::table(const QString& caption, Table table)
{
    Block b;
    b.kind = Block::Kind::Table;
    b.text = caption;
    b.table = std::move(table);
    blocks.push_back(std::move(b));
}

void Document::picture(Picture picture)
{
    Block b;
    b.kind = Block::Kind::Picture;
    b.picture = std::move(picture);
    blocks.push_back(std::move(b));
}

QString escapedText(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        // Control characters, tabs and carriage returns among them, become the replacement
        // character; only the line feed is kept, for the step below.
        plain += c.unicode() < 0x20 && c != QLatin1Char('\n') ? QChar(0xfffd) : c;
    }
    // Escaping comes before the line breaks are put in, or the <br> tags would be escaped too:
    // "a<b" and "c" on two lines give "a&lt;b<br>c".
    QString html = plain.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // The bdi element isolates the text's direction, so a right-to-left name does not reorder what
    // stands around it.
    return QStringLiteral("<bdi>") + html + QStringLiteral("</bdi>");
}

namespace {

// The page's own stylesheet: a plain printed look, nothing fetched. Tables,
// their rows and the pictures are kept whole on a printed page, and a
// heading stays with what follows it.
const char* const stylesheet =
    "body{font-family:\"DejaVu Sans\",Arial,Helvetica,sans-serif;color:#111;margin:2em auto;"
    "max-width:48em;padding:0 1em;font-size:11pt;line-height:1.35}"
    "h1{font-size:18pt;margin:0 0 .3em}"
    "h2{font-size:13pt;margin:1.2em 0 .4em;border-bottom:1px solid #bbb;break-after:avoid;"
    "page-break-after:avoid}"
    "p{margin:.3em 0}"
    "table{border-collapse:collapse;margin:.3em 0 1em;break-inside:avoid;page-break-inside:avoid;"
    "font-size:10pt}"
    "caption{text-align:left;font-weight:bold;padding:.2em 0}"
    "th,td{border:1px solid #999;padding:2px 8px;text-align:right;vertical-align:top}"
    "th{background:#eee}td.text,th.text{text-align:left}"
    "thead{display:table-header-group}tr{break-inside:avoid;page-break-inside:avoid}"
    "figure{margin:.5em 0 1em;break-inside:avoid;page-break-inside:avoid}"
    "figure svg{display:block;max-width:100%;height:auto}"
    ".break{break-before:page;page-break-before:always}"
    "@page{size:auto;margin:15mm}"
    // Printed, the page is set tighter, so that the beam, its reactions and
    // the governing values share the first page.
    "@media print{body{margin:0;max-width:none;font-size:9.5pt;line-height:1.25}h1{font-size:15pt}"
    "h2{font-size:11.5pt;margin:.8em 0 .3em}table{font-size:8.5pt;margin:.2em 0 .6em}"
    "figure{margin:.2em 0 .5em}}";

bool isText(const Table& t, int column)
{
    return std::find(t.textColumns.begin(), t.textColumns.end(), column) != t.textColumns.end();
}

QStringList pictureSvg(const Picture& picture)
{
    return userbeam::inlineSvg(picture.size, picture.title, QString(), picture.paint);
}

} // namespace

QStringList htmlLines(const Document& document)
{
    QStringList lines;
    // The title is escaped directly and not through escapedText, because a title element holds
    // plain text and would show the bdi tags as characters.
    lines << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"en\">")
          << QStringLiteral("<head>") << QStringLiteral("<meta charset=\"utf-8\">")
          << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")
          << QStringLiteral("<title>") + document.title.toHtmlEscaped() + QStringLiteral("</title>")
          << QStringLiteral("<style>") + QString::fromLatin1(stylesheet) + QStringLiteral("</style>")
          << QStringLiteral("</head>") << QStringLiteral("<body>");
    for (const Block& b : document.blocks) {
        switch (b.kind) {
        case Block::Kind::Title:
            lines << QStringLiteral("<h1>") + escapedText(b.text) + QStringLiteral("</h1>");
            break;
        case Block::Kind::Heading:
            lines << QStringLiteral("<h2>") + escapedText(b.text) + QStringLiteral("</h2>");
            break;
        case Block::Kind::Paragraph:
            lines << QStringLiteral("<p>") + escapedText(b.text) + QStringLiteral("</p>");
            break;
        case Block::Kind::PageBreak:
            lines << QStringLiteral("<div class=\"break\"></div>");
            break;
        case Block::Kind::Picture:
            // The width is a share of the page's: 0.5 gives "max-width:50%", and from 1 up no
            // limit is written.
            lines << (b.picture.width < 1
                    ? QStringLiteral("<figure style=\"max-width:%1%\">").arg(qRound(b.picture.width * 100))
                    : QStringLiteral("<figure>"));
            lines << pictureSvg(b.picture);
            lines << QStringLiteral("</figure>");
            break;
        case Block::Kind::Table: {
            lines << QStringLiteral("<table>");
            if (!b.text.isEmpty()) {
                lines << QStringLiteral("<caption>") + escapedText(b.text) + QStringLiteral("</caption>");
            }
            QString head = QStringLiteral("<thead><tr>");
            for (int c = 0; c < b.table.header.size(); ++c) {
                head += (isText(b.table, c) ? QStringLiteral("<th class=\"text\">") : QStringLiteral("<th>"))
                    + escapedText(b.table.header[c]) + QStringLiteral("</th>");
            }
            lines << head + QStringLiteral("</tr></thead>") << QStringLiteral("<tbody>");
            for (const QStringList& row : b.table.rows) {
                QString tr = QStringLiteral("<tr>");
                // Cells follow the row's own length, so a short row gets fewer cells here, while
                // the PDF draws empty boxes for the rest.
                for (int c = 0; c < row.size(); ++c) {
                    tr +=
                        (isText(b.table, c) ? QStringLiteral("<td class=\"text\">") : QStringLiteral("<td>"))
                        + escapedText(row[c]) + QStringLiteral("</td>");
                }
                lines << tr + QStringLiteral("</tr>");
            }
            lines << QStringLiteral("</tbody>") << QStringLiteral("</table>");
            break;
        }
        }
    }
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

// The PDF is drawn with Qt's own PDF writer: it is in Qt Gui, which the
// report already needs for the drawing, it embeds the fonts it uses as
// subsets and keeps text as text, and it needs no browser or other program
// on the machine. Its HTML support (QTextDocument) cannot hold SVG nor
// keep a table row whole, so the pages are laid out here from the same
// blocks the HTML page is written from, and the drawing is painted onto
// the page as vectors with the very code that paints the window.
namespace {

constexpr double resolution = 72; // device units are points
constexpr double bandHeight = 16; // the running title above, the page number below

struct Fonts {
    QFont body, bold, title, heading, small, cell, cellBold;
};

Fonts fontsFor()
{
    // Each font starts as a copy of an earlier one, so family and style hint are set once, on
    // body, before any copy is made. Where the family is not installed, the hint asks for another
    // sans serif font.
    Fonts f;
    f.body = QFont(QStringLiteral("DejaVu Sans"));
    f.body.setStyleHint(QFont::SansSerif);
    f.body.setPointSizeF(10);
    f.bold = f.body;
    f.bold.setBold(true);
    f.title = f.bold;
    f.title.setPointSizeF(16);
    f.heading = f.bold;
    f.heading.setPointSizeF(12);
    f.small = f.body;
    f.small.setPointSizeF(8);
    f.cell = f.body;
    f.cell.setPointSizeF(8.5);
    f.cellBold = f.cell;
    f.cellBold.setBold(true);
    return f;
}

// One piece of a block on one page: a whole block, or rows of a table.
struct Placed {
    // Index into the document's blocks and, alike, into the table layouts.
    std::size_t block = 0;
    // Measured from the top of the page's printable area, in the coordinates the painter uses.
    double y = 0, height = 0;
    // The end row is not included: 3 and 7 mean rows 3 to 6. Pieces that are not tables leave both
    // at 0.
    std::size_t firstRow = 0, endRow = 0; // a table's rows here
    bool withHeader = true; // a table's caption and header row
};

struct TableLayout {
    // Widths and row heights include the padding on both sides; the caption's height includes a
    // small gap below it.
    std::vector<double> widths;
    double headerHeight = 0, captionHeight = 0;
    std::vector<double> rowHeights;
};

// Room on each side of a cell's text. Measuring and painting both take it off twice, so a column
// 60 wide wraps its text at 54.
constexpr double cellPad = 3;

class Layout {
public:
    // The device is not owned and must outlive the layout, which measures fonts against it.
    Layout(QPaintDevice* device, QRectF body)
        : device_(device)
        , body_(body)
    {
    }

    double textHeight(const QFont& font, double width, const QString& text) const
    {
        const QFontMetricsF m(font, device_);
        // The height of the rectangle is set far beyond any page, so only the width limits the
        // text. The wrapping flag must be the one used for painting, or the lines would break
        // elsewhere.
        return m.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    TableLayout table(const Block& b) const
    {
        const Table& t = b.table;
        TableLayout out;
        // The header decides the number of columns: cells beyond it are neither measured nor
        // drawn, and missing cells count as nothing.
        const std::size_t n = static_cast<std::size_t>(t.header.size());
        out.widths.assign(n, 0);
        const QFontMetricsF cell(fonts_.cell, device_);
        const QFontMetricsF bold(fonts_.cellBold, device_);
        for (std::size_t c = 0; c < n; ++c) {
            // The width the text takes on one line, with one unit to spare so that rounding does
            // not wrap it.
            out.widths[c] = bold.horizontalAdvance(t.header[static_cast<qsizetype>(c)]) + 2 * cellPad + 1;
            for (const QStringList& row : t.rows) {
                if (c < static_cast<std::size_t>(row.size())) {
                    out.widths[c] = std::max(out.widths[c],
                        cell.horizontalAdvance(row[static_cast<qsizetype>(c)]) + 2 * cellPad + 1);
                }
            }
        }
        double total = 0;
        for (double w : out.widths) {
            total += w;
        }
        if (total > body_.width()) {
            // Too wide: the columns wrap their words, each keeping room for
            // its longest word, and give up the rest alike.
            std::vector<double> least(n, 0);
            // Only plain spaces separate words, so texts joined by no-break spaces count as one.
            const auto longestWord = [](const QFontMetricsF& m, const QString& text) {
                double w = 0;
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    w = std::max(w, m.horizontalAdvance(word));
                }
                return w + 2 * cellPad + 1;
            };
            double leastTotal = 0;
            for (std::size_t c = 0; c < n; ++c) {
                least[c] = longestWord(bold, t.header[static_cast<qsizetype>(c)]);
                for (const QStringList& row : t.rows) {
                    if (c < static_cast<std::size_t>(row.size())) {
                        least[c] = std::max(least[c], longestWord(cell, row[static_cast<qsizetype>(c)]));
                    }
                }
                // The least width stays within the full one, so the difference shared out below is
                // never negative.
                least[c] = std::min(least[c], out.widths[c]);
                leastTotal += least[c];
            }
            // With a body of 500, full widths of 700 and least widths of 300, the share is 200 /
            // 400 = 0.5: a column between 100 and 200 becomes 150, and the columns together fill
            // 500.
            const double share = leastTotal < body_.width() && total > leastTotal
                ? (body_.width() - leastTotal) / (total - leastTotal)
                : 0;
            // If even the longest words do not fit, the columns shrink in proportion: least widths
            // of 600 in a body of 500 make a column of 120 become 100.
            const double squeeze = leastTotal > body_.width() ? body_.width() / leastTotal : 1;
            for (std::size_t c = 0; c < n; ++c) {
                out.widths[c] = (least[c] + (out.widths[c] - least[c]) * share) * squeeze;
            }
        }
        // The tallest cell sets the height of the row. The text is wrapped at the final column
        // widths, so this may run only after they are settled.
        const auto rowHeight = [&](const QStringList& row, const QFont& font) {
            double h = 0;
            for (std::size_t c = 0; c < n && c < static_cast<std::size_t>(row.size()); ++c) {
                h = std::max(
                    h, textHeight(font, out.widths[c] - 2 * cellPad, row[static_cast<qsizetype>(c)]));
            }
            return h + 2 * cellPad;
        };
        out.headerHeight = rowHeight(t.header, fonts_.cellBold);
        // The caption wraps at the width of the page body, not of its table, which may be
        // narrower.
        out.captionHeight = b.text.isEmpty() ? 0 : textHeight(fonts_.bold, body_.width(), b.text) + 3;
        for (const QStringList& row : t.rows) {
            out.rowHeights.push_back(rowHeight(row, fonts_.cell));
        }
        return out;
    }

    QSizeF pictureSize(const Picture& p) const
    {
        double w = body_.width() * p.width;
        double h = w * p.size.height() / p.size.width();
        // A picture too tall for a page is fitted by height and keeps its proportions: 640 by 860
        // in a body of 500 by 600 would be 672 high, so it becomes 600 high and about 447 wide.
        // Neither side of its size may be 0, as both are divided by.
        if (h > body_.height()) {
            h = body_.height();
            w = h * p.size.width() / p.size.height();
        }
        return { w, h };
    }

    // The amounts added are the gaps the painting relies on: a heading's 14 are 8 above its text
    // and 6 below, where its line is drawn; a picture's 8 are 4 above and 4 below.
    double blockHeight(const Block& b) const
    {
        switch (b.kind) {
        case Block::Kind::Title:
            return textHeight(fonts_.title, body_.width(), b.text) + 8;
        case Block::Kind::Heading:
            return textHeight(fonts_.heading, body_.width(), b.text) + 14;
        case Block::Kind::Paragraph:
            return textHeight(fonts_.body, body_.width(), b.text) + 4;
        case Block::Kind::Picture:
            return pictureSize(b.picture).height() + 8;
        // Tables and page breaks have no height here; the paging deals with them itself.
        case Block::Kind::Table:
        case Block::Kind::PageBreak:
            break;
        }
        return 0;
    }

    // The pages, each a list of the pieces on it.
    std::vector<std::vector<Placed>> pages(const Document& d, std::vector<TableLayout>& tables) const
    {
        // Starts with one page, so there is always a last page to add to and an empty document
        // still gives a page.
        std::vector<std::vector<Placed>> pages(1);
        double y = body_.top();
        const auto newPage = [&] {
            pages.emplace_back();
            y = body_.top();
        };
        const auto room = [&] { return body_.bottom() - y; };
        // One entry per block keeps the indices the same as the document's; those of other blocks
        // stay empty.
        tables.assign(d.blocks.size(), {});
        for (std::size_t i = 0; i < d.blocks.size(); ++i) {
            const Block& b = d.blocks[i];
            if (b.kind == Block::Kind::PageBreak) {
                // A break on a page that is still empty does nothing, so it leaves no blank page,
                // even when two breaks follow each other.
                if (!pages.back().empty()) {
                    newPage();
                }
                continue;
            }
            if (b.kind != Block::Kind::Table) {
                double h = blockHeight(b);
                // A heading stays with the first piece of what follows.
                double needed = h;
                if (b.kind == Block::Kind::Heading && i + 1 < d.blocks.size()) {
                    const Block& next = d.blocks[i + 1];
                    if (next.kind == Block::Kind::Table) {
                        // The table is measured here just for its height; its layout is made again
                        // and kept when its own turn comes.
                        const TableLayout t = table(next);
                        // For a table, the caption, the header and one row are enough to hold the
                        // heading, since the rest can go on overleaf.
                        needed += t.captionHeight + t.headerHeight
                            + (t.rowHeights.empty() ? 0 : t.rowHeights.front());
                    } else {
                        needed += blockHeight(next);
                    }
                    needed = std::min(needed, body_.height());
                }
                // A piece too tall for any page stays on an empty one, as a new page would give it
                // no more room.
                if (needed > room() && !pages.back().empty()) {
                    newPage();
                }
                pages.back().push_back({ i, y, h });
                y += h;
                continue;
            }
            tables[i] = table(b);
            const TableLayout& t = tables[i];
            // Includes the gap of 8 that is left below a table, the same one added at the end of
            // its turn.
            double whole = t.captionHeight + t.headerHeight + 8;
            for (double r : t.rowHeights) {
                whole += r;
            }
            // A table that fits on a page starts on a new one rather than
            // be split; a longer one goes on between rows.
            const bool afterHeading =
                !pages.back().empty() && d.blocks[pages.back().back().block].kind == Block::Kind::Heading;
            if (whole > room() && whole <= body_.height() && !pages.back().empty()) {
                // Its heading goes along.
                std::optional<Placed> heading;
                if (afterHeading) {
                    heading = pages.back().back();
                    pages.back().pop_back();
                }
                if (!pages.back().empty() || !heading) {
                    newPage();
                }
                if (heading) {
                    heading->y = y;
                    pages.back().push_back(*heading);
                    y += heading->height;
                }
            }
            std::size_t row = 0;
            bool first = true;
            // The second condition gives a table without rows one pass, so that its caption and
            // header still appear; first then ends the loop.
            while (row < t.rowHeights.size() || (first && t.rowHeights.empty())) {
                // The header is repeated on each page the table reaches, the caption stands only
                // above the first piece.
                const double top = (first ? t.captionHeight : 0) + t.headerHeight;
                // On a page that holds other pieces, a table begins only where its header and at
                // least one row fit, so no header is left alone at the foot.
                if (top + (t.rowHeights.empty() ? 0 : t.rowHeights[row]) > room() && !pages.back().empty()) {
                    // Move a heading left alone at the foot along with it.
                    std::optional<Placed> heading;
                    if (first && d.blocks[pages.back().back().block].kind == Block::Kind::Heading) {
                        heading = pages.back().back();
                        pages.back().pop_back();
                    }
                    newPage();
                    if (heading) {
                        heading->y = y;
                        pages.back().push_back(*heading);
                        y += heading->height;
                    }
                }
                Placed p { i, y, top, row, row, true };
                double h = top;
                // Takes rows as long as they fit: from y = 700 with a header of 20, rows of 15 and
                // the bottom at 760, two rows end at 750 and the third would reach 765.
                while (row < t.rowHeights.size() && y + h + t.rowHeights[row] <= body_.bottom()) {
                    h += t.rowHeights[row];
                    ++row;
                }
                // Each pass has to take at least one row, or the outer loop would open pages
                // without end.
                if (row == p.firstRow && row < t.rowHeights.size()) {
                    // A row taller than a page: it goes alone, clipped.
                    h += t.rowHeights[row];
                    ++row;
                }
                p.endRow = row;
                p.height = h;
                pages.back().push_back(p);
                y += h;
                first = false;
                if (row < t.rowHeights.size()) {
                    newPage();
                }
            }
            y += 8;
        }
        return pages;
    }

    const Fonts& fonts() const { return fonts_; }
    const QRectF& body() const { return body_; }

private:
    QPaintDevice* device_;
    QRectF body_;
    Fonts fonts_ = fontsFor();
};

void paintTable(QPainter& p, const Layout& layout, const Block& b, const TableLayout& t, const Placed& piece)
{
    const Fonts& f = layout.fonts();
    double y = piece.y;
    const double left = layout.body().left();
    // Only the first piece begins at row 0, so the caption is drawn exactly where the layout left
    // room for it.
    if (piece.firstRow == 0 && !b.text.isEmpty()) {
        p.setFont(f.bold);
        p.drawText(QRectF(left, y, layout.body().width(), t.captionHeight), Qt::TextWordWrap, b.text);
        y += t.captionHeight;
    }
    // Draws one row and moves y down by its height, so the calls must run from top to bottom, the
    // header first.
    const auto row = [&](const QStringList& cells, double h, bool header) {
        double x = left;
        p.setFont(header ? f.cellBold : f.cell);
        // Runs over the columns and not the cells, so a short row still gets its empty boxes.
        for (std::size_t c = 0; c < t.widths.size(); ++c) {
            const QRectF box(x, y, t.widths[c], h);
            if (header) {
                // The background goes on before the border, which it would otherwise cover in
                // part.
                p.fillRect(box, QColor(0xee, 0xee, 0xee));
            }
            p.setPen(QPen(QColor(0x99, 0x99, 0x99), 0.5));
            p.drawRect(box);
            p.setPen(Qt::black);
            const int align =
                std::find(b.table.textColumns.begin(), b.table.textColumns.end(), static_cast<int>(c))
                    != b.table.textColumns.end()
                ? Qt::AlignLeft
                : Qt::AlignRight;
            if (c < static_cast<std::size_t>(cells.size())) {
                // Insetting by the padding leaves the very width at which the row's height was
                // measured.
                p.drawText(box.adjusted(cellPad, cellPad, -cellPad, -cellPad),
                    align | Qt::AlignTop | Qt::TextWordWrap, cells[static_cast<qsizetype>(c)]);
            }
            x += t.widths[c];
        }
        y += h;
    };
    row(b.table.header, t.headerHeight, true);
    for (std::size_t r = piece.firstRow; r < piece.endRow; ++r) {
        row(b.table.rows[r], t.rowHeights[r], false);
    }
}

} // namespace

// Returns the whole file in memory. On failure the result is empty and the reason is written to
// error, which may be null; on success error is left untouched.
QByteArray pdfBytes(const Document& document, PageSize size, QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Set before anything is measured, since font metrics and page size both depend on it.
    writer.setResolution(static_cast<int>(resolution));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Spanlet"));
    writer.setPageLayout(QPageLayout(QPageSize(size == PageSize::Letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait, QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter));
    const QRectF paint = writer.pageLayout().paintRectPixels(static_cast<int>(resolution));
    // The painter's origin is the corner inside the margins, so the page begins at 0, 0 and not at
    // the margins.
    const QRectF page(0, 0, paint.width(), paint.height());
    // The bands take 16 + 6 = 22 points at top and bottom: A4 less its margins is about 774 points
    // high, which leaves about 730 for the blocks.
    const QRectF body = page.adjusted(0, bandHeight + 6, 0, -(bandHeight + 6));
    const Layout layout(&writer, body);
    std::vector<TableLayout> tables;
    // All pages are laid out before any is painted, because each foot states the total number of
    // pages.
    const std::vector<std::vector<Placed>> pages = layout.pages(document, tables);

    QPainter p;
    if (!p.begin(&writer)) {
        if (error) {
            *error = QStringLiteral("Qt could not start the PDF");
        }
        return {};
    }
    p.setRenderHint(QPainter::Antialiasing);
    const Fonts& f = layout.fonts();
    for (std::size_t n = 0; n < pages.size(); ++n) {
        // The writer already has its first page when painting begins, so a new one is asked for
        // only from the second on.
        if (n > 0) {
            writer.newPage();
        }
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.setFont(f.small);
        const QFontMetricsF small(f.small, &writer);
        p.drawText(QRectF(0, 0, page.width(), bandHeight), Qt::AlignLeft | Qt::AlignBottom,
            small.elidedText(document.running, Qt::ElideRight, page.width()));
        p.drawLine(QPointF(0, bandHeight + 2), QPointF(page.width(), bandHeight + 2));
        p.drawText(QRectF(0, page.height() - bandHeight, page.width(), bandHeight),
            Qt::AlignRight | Qt::AlignTop, QStringLiteral("page %1 of %2").arg(n + 1).arg(pages.size()));
        // The text at the foot is cut at 70 percent of the width, which keeps it clear of the page
        // number at the right.
        p.drawText(QRectF(0, page.height() - bandHeight, page.width() * 0.7, bandHeight),
            Qt::AlignLeft | Qt::AlignTop,
            small.elidedText(document.running, Qt::ElideRight, page.width() * 0.7));
        p.setPen(Qt::black);
        for (const Placed& piece : pages[n]) {
            const Block& b = document.blocks[piece.block];
            const QRectF box(body.left(), piece.y, body.width(), piece.height);
            switch (b.kind) {
            case Block::Kind::Title:
                p.setFont(f.title);
                p.drawText(box, Qt::TextWordWrap, b.text);
                break;
            case Block::Kind::Heading:
                p.setFont(f.heading);
                // Starts below the 8 points of space that blockHeight counts above a heading.
                p.drawText(box.adjusted(0, 8, 0, 0), Qt::TextWordWrap, b.text);
                p.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), 0.5));
                p.drawLine(QPointF(box.left(), box.bottom() - 3), QPointF(box.right(), box.bottom() - 3));
                p.setPen(Qt::black);
                break;
            case Block::Kind::Paragraph:
                p.setFont(f.body);
                p.drawText(box, Qt::TextWordWrap, b.text);
                break;
            case Block::Kind::Picture: {
                const QSizeF s = layout.pictureSize(b.picture);
                p.save();
                // Centres the picture across the body. Moving comes before scaling, so these
                // distances are in page units and not in the picture's.
                p.translate(box.left() + (body.width() - s.width()) / 2, box.top() + 4);
                // From here the paint function works in its own units: a picture 640 wide shown
                // 480 wide is drawn at a factor of 0.75.
                p.scale(s.width() / b.picture.size.width(), s.height() / b.picture.size.height());
                // Keeps strokes that run past the picture's edge off the blocks around it.
                p.setClipRect(QRectF(QPointF(0, 0), b.picture.size));
                b.picture.paint(p, QRectF(QPointF(0, 0), b.picture.size));
                p.restore();
                p.setPen(Qt::black);
                break;
            }
            case Block::Kind::Table:
                p.save();
                // One unit wider on each side, so that the outer border lines are not cut through
                // the middle.
                p.setClipRect(box.adjusted(-1, -1, 1, 1));
                paintTable(p, layout, b, tables[piece.block], piece);
                p.restore();
                break;
            case Block::Kind::PageBreak:
                break;
            }
        }
    }
    // Ending the painter writes the closing part of the PDF, so the buffer is complete, and may be
    // returned, only after this.
    if (!p.end()) {
        if (error) {
            *error = QStringLiteral("Qt could not finish the PDF");
        }
        return {};
    }
    return buffer.data();
}

} // namespace beamreport
