#pragma once

// The results of any beam as tables: the supports, the spans and the values
// at the places asked for, with the units in the headers. When the beam on
// screen cannot be analysed the caller marks the results not current: the
// last good ones stay, greyed, under a line that says so.

#include "request/beamrequest.h"
#include "request/precision.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace beammode {

class BeamResults : public QWidget {
    Q_OBJECT
public:
    explicit BeamResults(QWidget* parent = nullptr);

    // Shows the results and makes them current.
    void setShown(const request::Shown& shown);
    const request::Shown& shown() const { return m_shown; }
    bool hasResults() const { return m_has; }
    // Empties the tables.
    void clear();

    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

    // Significant figures of the numbers shown.
    void setDigits(int digits);
    int digits() const { return m_digits; }

    // What Copy results puts on the clipboard: the tables as tab-separated
    // rows, empty while there are none.
    QString text() const;

private:
    void fill();

    request::Shown m_shown;
    bool m_has = false;
    bool m_current = true;
    int m_digits = request::defaultDigits;
    QLabel* m_state = nullptr;
    QLabel* m_pointsTitle = nullptr;
    QTableWidget* m_supports = nullptr;
    QTableWidget* m_spans = nullptr;
    QTableWidget* m_points = nullptr;
};

} // namespace beammode
