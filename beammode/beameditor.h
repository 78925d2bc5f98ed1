#pragma once

// The editor of any straight beam: a table of spans with the support at the
// far end of each (supports stand at the running sums of the lengths, so
// nobody types their places), the stiffness as EI, as E and I apart or as
// segments, hinges, a table of loads and the places values are wanted at.
// Every number is typed in the units of the chosen system and read by the
// program's number rule. A cell that cannot be read is marked with its
// sentence as its tool tip and on the status line under the tables, and so
// is the part of the beam that the request layer refuses; a mark goes as
// soon as its cell is put right.

#include "beammode/inputunits.h"
#include "request/beamrequest.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QResizeEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;

namespace beammode {

class RowTable;

class BeamEditor : public QWidget {
    Q_OBJECT
public:
    explicit BeamEditor(QWidget* parent = nullptr);
    ~BeamEditor() override;

    // The unit system the numbers are typed in ("consistent", "kN-m", ...):
    // the headers and labels follow it; the typed numbers stay as they are.
    void setUnits(const QString& preset);
    QString units() const { return m_units; }

    // The beam as typed. A cell that cannot be read gives nothing where the
    // request takes an optional number and zero where it needs one; ask
    // problem() first.
    request::BeamRequest request() const;
    // Shows a beam. Spans run between the ends and the distinct places of
    // the supports; a support outside the beam, or a second one at a place,
    // cannot stand in the table and is named on the status line.
    void setRequest(const request::BeamRequest& beam);

    // Marks what a refusal names (a load, a support, a segment, the
    // stiffness, the hinges, the places asked for) and puts its sentence on
    // the status line, until the next edit. For refusals found after
    // building, when solving: the editor builds every beam it holds itself.
    void showRefusal(const request::BeamRefusal& refusal);

    // The first sentence against the beam as it stands (a cell that cannot
    // be read, or the request layer's refusal); empty when the beam builds.
    QString problem() const { return m_problem; }
    // The beam as the request layer built it for the check, where it builds
    // and nothing marks it: the caller analyses this one rather than building
    // it again.
    const std::optional<request::Model>& model() const { return m_model; }

    // Below this width the loads stand under the spans rather than beside.
    static constexpr int sideBySideWidth = 900;

signals:
    // Every edit, and a beam or units set from outside.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_columns = nullptr;
    void buildSpans(QWidget* parent);
    void buildStiffness(QWidget* parent);
    void buildLoads(QWidget* parent);
    void setHeaders();

    void edited();
    void check();

    void fillSpans(const std::vector<QStringList>& rows);
    std::vector<QStringList> spanRows() const;
    void addSpan();
    void removeSpans();
    void updatePlaces();

    void fillLoads(const std::vector<QStringList>& rows);
    std::vector<QStringList> loadRows() const;
    void setLoadRow(int row, const QStringList& texts);
    void applyLoadType(int row);
    void addLoad();
    void removeLoads();
    void duplicateLoads();
    void moveLoads(int by);

    void fillSegments(const std::vector<QStringList>& rows);
    void addSegment();
    void removeSegments();
    void showStiffnessChoice();

    // Cell and field marks.
    void mark(QTableWidgetItem* item, const QString& sentence);
    void mark(QLineEdit* field, const QString& sentence);
    void markItem(const request::BeamRefusal& refusal);
    void setStatus(const QString& sentence);
    struct Marks;
    Marks* m_marks = nullptr; // the marks being gathered by check()

    // The running places of the span ends, as exact decimal sums.
    struct Places {
        std::vector<std::optional<double>> ends; // per span row, from row 1
        double length = 0;
    };
    Places places() const;

    QString m_units = QStringLiteral("consistent");
    InputUnits m_unitNames;
    request::BeamRequest m_kept; // the members this editor does not show
    bool m_filling = false;
    QString m_problem;
    std::optional<request::Model> m_model;
    QString m_note; // what setRequest could not show
    std::optional<request::BeamRefusal> m_outside; // from showRefusal

    RowTable* m_spans = nullptr;
    QPushButton* m_addSpan = nullptr;
    QPushButton* m_removeSpan = nullptr;
    QComboBox* m_stiffness = nullptr;
    QLabel* m_EILabel = nullptr;
    QLabel* m_ELabel = nullptr;
    QLabel* m_ILabel = nullptr;
    QLineEdit* m_EI = nullptr;
    QLineEdit* m_E = nullptr;
    QLineEdit* m_I = nullptr;
    QWidget* m_segmentsBox = nullptr;
    RowTable* m_segments = nullptr;
    QPushButton* m_addSegment = nullptr;
    QPushButton* m_removeSegment = nullptr;
    QLabel* m_hingesLabel = nullptr;
    QLineEdit* m_hinges = nullptr;
    RowTable* m_loads = nullptr;
    QPushButton* m_addLoad = nullptr;
    QPushButton* m_removeLoad = nullptr;
    QPushButton* m_duplicateLoad = nullptr;
    QPushButton* m_upLoad = nullptr;
    QPushButton* m_downLoad = nullptr;
    QLabel* m_atLabel = nullptr;
    QLineEdit* m_at = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace beammode
