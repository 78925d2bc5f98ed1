/*
 * Turns one form analysis into a report in two shapes: HTML lines built by
 * report::selfContainedLines from a filled ReportData, and a Document of blocks for the PDF. Both
 * start from analysis.table and draw the beam from the whole analysis through userbeam::Drawing,
 * leaving the drawing out when none can be made. A record that is not ok gives no lines, but still
 * gives a document with its title, facts and the reason. Formula and auxiliary texts may hold HTML
 * markup, so the block path reduces them to plain text first.
 */
#include "beamreport/formreport.h"

#include "userbeam/drawing.h"

#include <QImage>
#include <QRegularExpression>

#include <memory>

namespace beamreport {

namespace {

// A formula text as the report's HTML holds it, as plain text.
QString plain(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // A break becomes a space before the tags go, or the words on either side of it would run
    // together.
    html.replace(QStringLiteral("<br>"), QStringLiteral(" "));
    // Tags go while the entities are still encoded, so "a &lt; b" keeps its sign and is not cut as
    // the start of a tag.
    html.remove(tag);
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Decoded last, so that "&amp;lt;" ends as the text "&lt;" and is not decoded a second time
    // into "<".
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.trimmed();
}

} // namespace

QStringList formReportLines(
    const request::FormAnalysis& analysis, const ProjectTexts& texts, const report::EmbeddedAssets& assets)
{
    const request::CalcRecord& record = analysis.table;
    if (!record.ok()) {
        return {};
    }
    report::ReportData data;
    data.record = record;
    data.modelPicture = record.picture(request::Picture::Model);
    data.project = texts.project;
    data.title = texts.title;
    data.engineer = texts.engineer;
    data.note = texts.note;
    if (const std::optional<userbeam::Drawing> drawing = userbeam::Drawing::of(analysis)) {
        data.diagrams = drawing->svg();
    }
    return report::selfContainedLines(data, assets);
}

Document formDocument(const FormReport& in)
{
    const request::CalcRecord& record = in.analysis.table;
    Document d;
    d.title = in.texts.title.isEmpty() ? QStringLiteral("Calculation report")
                                       : QStringLiteral("Calculation report: ") + in.texts.title;
    QStringList running;
    for (const QString* t : { &in.texts.project, &in.texts.title }) {
        if (!t->trimmed().isEmpty()) {
            running << t->simplified();
        }
    }
    d.running =
        running.isEmpty() ? QStringLiteral("Calculation report") : running.join(QStringLiteral(" \u2014 "));

    // Document has no helper for a Title block, so it is pushed by hand.
    Block title;
    title.kind = Block::Kind::Title;
    title.text = in.texts.title.isEmpty() ? QStringLiteral("Calculation report") : in.texts.title;
    d.blocks.push_back(title);
    Table facts;
    facts.header = { QStringLiteral("Project"), QStringLiteral("Engineer"), QStringLiteral("Date"),
        QStringLiteral("Program") };
    facts.textColumns = { 0, 1, 2, 3 };
    facts.rows.push_back({ in.texts.project, in.texts.engineer, in.date.toString(Qt::ISODate),
        QStringLiteral("Spanlet ") + in.version });
    d.table({}, facts);
    if (!in.texts.note.isEmpty()) {
        d.paragraph(in.texts.note);
    }
    // The sections below read the record's results, so a refused record stops here, with a general
    // sentence when it carries no refusal to quote.
    if (!record.ok()) {
        d.paragraph(
            record.refusal ? record.refusal->reason : QStringLiteral("The inputs do not form a beam."));
        return d;
    }

    if (!in.assets.modelPicture.isEmpty()) {
        // The picture is painted after this function has returned, so the lambda shares ownership
        // of the decoded image. Bytes that do not decode as PNG give a null image, and then the
        // heading is left out too.
        auto image = std::make_shared<QImage>(QImage::fromData(in.assets.modelPicture, "PNG"));
        if (!image->isNull()) {
            d.heading(QStringLiteral("The model"));
            Picture model;
            model.size = QSizeF(image->size());
            model.title = QStringLiteral("The beam model");
            model.width = 0.6;
            model.paint = [image](QPainter& p, const QRectF& r) { p.drawImage(r, *image); };
            d.picture(model);
        }
    }

    d.heading(QStringLiteral("Inputs"));
    Table inputs;
    inputs.header = { QStringLiteral("Input"), QStringLiteral("Unit") };
    inputs.textColumns = { 0, 1 };
    for (request::Labelled l : request::labelledInputs) {
        inputs.rows.push_back({ record.labelled(l), record.unit(l) });
    }
    d.table(QStringLiteral("Units: ") + record.unitSystem, inputs);

    d.heading(QStringLiteral("Results"));
    Table results;
    results.header = { QStringLiteral("Result"), QStringLiteral("Value"), QStringLiteral("Unit"),
        QStringLiteral("Formula") };
    // Column 1, the value, is the one left out, so it is set as numbers.
    results.textColumns = { 0, 2, 3 };
    for (request::Quantity q : request::quantities) {
        const request::Result& r = record.result(q);
        results.rows.push_back(
            { request::readingLabel(q, record.mirrored), r.text, record.unit(q), plain(r.formula) });
    }
    d.table({}, results);

    // Gathered first, so that the heading appears only when at least one auxiliary has text.
    QStringList notes;
    for (request::Auxiliary a : request::auxiliaries) {
        if (const QString& text = record.auxiliary(a); !text.isEmpty()) {
            notes << plain(text);
        }
    }
    if (!notes.isEmpty()) {
        d.heading(QStringLiteral("Note"));
        for (const QString& n : notes) {
            d.paragraph(n);
        }
    }
    // Set with the first exact value, so the heading and its explanation are written once, and not
    // at all when no result has one.
    bool exactHeading = false;
    for (request::Quantity q : request::quantities) {
        const request::Result& r = record.result(q);
        if (!r.exactText.isEmpty()) {
            if (!exactHeading) {
                d.heading(QStringLiteral("Exact values"));
                d.paragraph(
                    QStringLiteral("The formulas round to two or three decimal places in the units as "
                                   "typed; these results keep fewer than three significant figures of "
                                   "their exact values:"));
                exactHeading = true;
            }
            d.paragraph(request::readingLabel(q, record.mirrored) + QStringLiteral(" = ") + r.text
                + QStringLiteral(", exact value ") + r.exactText);
        }
    }

    if (std::optional<userbeam::Drawing> drawing = userbeam::Drawing::of(in.analysis)) {
        Block page;
        page.kind = Block::Kind::PageBreak;
        d.blocks.push_back(page);
        d.heading(QStringLiteral("The beam and its diagrams"));
        // std::function needs a callable that can be copied; copies of paint share this one
        // drawing. Moving it out is why the optional is not const here.
        auto shared = std::make_shared<userbeam::Drawing>(std::move(*drawing));
        Picture all;
        all.size = QSizeF(600, 800);
        all.title = QStringLiteral("The beam and its shear, moment and deflection diagrams");
        all.paint = [shared](QPainter& p, const QRectF& r) {
            // The ground is filled first; after draw() it would cover the diagrams.
            p.fillRect(r, Qt::white);
            shared->draw(p, r);
        };
        d.picture(all);
    }
    return d;
}

} // namespace beamreport
