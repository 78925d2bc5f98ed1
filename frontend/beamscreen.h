#pragma once

#include "frontend/projecttexts.h"
#include "request/beamrequest.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace beammode {
class BeamEditor;
class BeamResults;
} // namespace beammode

namespace frontend {

class BeamDiagramView;

// The Beam mode: any straight beam typed as tables of spans, supports and
// loads, solved and drawn at every valid edit, its results as a table. An
// edit that the beam cannot stand keeps the last good drawing and results,
// marked not current, and marks the cell at fault.
class BeamScreen : public QWidget {
    Q_OBJECT
public:
    explicit BeamScreen(QWidget* parent = nullptr);

    // The beam as typed, with its units and project texts, and back. Setting
    // a beam solves it at once and counts as no change.
    request::BeamRequest request() const;
    void setRequest(const request::BeamRequest& beam);
    // An empty beam in the given units (File > New).
    void clearBeam(const QString& units);

    void setProjectTexts(const ProjectTexts& texts);
    const ProjectTexts& projectTexts() const { return texts_; }

    bool isModified() const { return modified_; }
    void setModified(bool modified);

    // The last good analysis and its results (none before the first), and
    // whether they are those of the beam as typed.
    const std::optional<request::Analysis>& analysis() const { return analysis_; }
    const std::optional<request::Shown>& shown() const { return shown_; }
    bool current() const { return current_; }

    // The results as tab-separated rows with units; empty before the first.
    QString resultsText() const;
    void copyResults();

    // Solves the beam as typed now rather than at the next turn of the
    // event loop.
    void solveNow();

    beammode::BeamEditor* editor() const { return editor_; }
    BeamDiagramView* drawing() const { return drawing_; }
    beammode::BeamResults* results() const { return results_; }

signals:
    void modifiedChanged(bool modified);
    void reportAsked();

private:
    void scheduleSolve();
    void edited();

    QComboBox* units_ = nullptr;
    beammode::BeamEditor* editor_ = nullptr;
    beammode::BeamResults* results_ = nullptr;
    BeamDiagramView* drawing_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* report_ = nullptr;
    ProjectTexts texts_;
    std::optional<request::Analysis> analysis_;
    std::optional<request::Shown> shown_;
    bool current_ = true;
    bool modified_ = false;
    bool solvePending_ = false;
    bool filling_ = false;
};

} // namespace frontend
