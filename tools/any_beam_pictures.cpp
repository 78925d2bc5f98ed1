// Writes pictures of the drawing of any beam into the folder given as the only argument, for
// looking at: for the three-span and the ten-span beam at 1024x640, 1280x720 and 1920x1080,
// the four views one above the other (<beam>-<size>.png) and each view filling the picture
// (<beam>-<size>-<view>.png), with each span labelled; and every beam of the table of any
// beams at 1280x720 (<tag>.png).

#include "beam/solution.h"
#include "diagram/diagram.h"
#include "tools/any_beam_cases.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: any_beam_pictures <output folder>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "any_beam_pictures: cannot make %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const struct {
        const char* name;
        beam::BeamModel model;
    } beams[] = { { "three-spans", pictures::threeSpansTwelveLoads() },
        { "ten-spans", pictures::tenSpansFiftyLoads() } };
    const diagram::View views[] = { diagram::View::Model, diagram::View::Shear, diagram::View::Moment,
        diagram::View::Deflection };
    const char* viewNames[] = { "model", "shear", "moment", "deflection" };
    int written = 0;
    for (const auto& b : beams) {
        const beam::Solution s(b.model);
        for (const QSize size : { QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080) }) {
            const QString stem = QString("%1-%2x%3").arg(b.name).arg(size.width()).arg(size.height());
            diagram::Options o;
            o.spanLabels = true;
            QImage stacked(size, QImage::Format_RGB32);
            {
                QPainter painter(&stacked);
                const double h = size.height() / 4.0;
                o.style = diagram::Style::forSize(QSizeF(size.width(), h));
                for (int i = 0; i < 4; ++i) {
                    diagram::draw(painter, QRectF(0, i * h, size.width(), h), s, views[i], o);
                }
            }
            written += stacked.save(out.filePath(stem + ".png")) ? 1 : 0;
            o.style = diagram::Style::forSize(QSizeF(size));
            for (int i = 0; i < 4; ++i) {
                QImage image(size, QImage::Format_RGB32);
                QPainter painter(&image);
                diagram::draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), s, views[i], o);
                painter.end();
                written += image.save(out.filePath(stem + '-' + viewNames[i] + ".png")) ? 1 : 0;
            }
        }
    }
    // Every beam of the table once, at the middle size.
    for (const pictures::AnyBeamCase& c : pictures::anyBeamCases()) {
        const beam::Solution s(c.model);
        const QSize size(1280, 720);
        diagram::Options o;
        o.spanLabels = true;
        o.style = diagram::Style::forSize(QSizeF(size.width(), size.height() / 4.0));
        QImage stacked(size, QImage::Format_RGB32);
        {
            QPainter painter(&stacked);
            const double h = size.height() / 4.0;
            for (int i = 0; i < 4; ++i) {
                diagram::draw(painter, QRectF(0, i * h, size.width(), h), s, views[i], o);
            }
        }
        written += stacked.save(out.filePath(QString::fromStdString(c.tag) + ".png")) ? 1 : 0;
    }
    std::printf("any_beam_pictures: %d pictures in %s\n", written, qPrintable(out.absolutePath()));
    return 0;
}
