#pragma once

#include "frontend/copytext.h"
#include "frontend/projecttexts.h"
#include "frontend/screencontrols.h"
#include "report/report.h"
#include "request/calcrequest.h"
#include "request/casefile.h"
#include "request/formanalysis.h"
#include "request/record.h"

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;

namespace frontend {

class BeamView;
class PopupHelp;
class PopupOutput;

// The one screen of the window. Its observable text fields are properties
// with change signals; the views of the layout follow them. The picture path
// fields start null (no picture), every other field as the empty text.
class SpanletScreen : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString A MEMBER m_A NOTIFY AChanged)
    Q_PROPERTY(QString B MEMBER m_B NOTIFY BChanged)
    Q_PROPERTY(QString W MEMBER m_W NOTIFY WChanged)
    Q_PROPERTY(QString x MEMBER m_x NOTIFY xChanged)
    Q_PROPERTY(QString w MEMBER m_w NOTIFY wChanged)
    Q_PROPERTY(QString Mo MEMBER m_Mo NOTIFY MoChanged)
    Q_PROPERTY(QString L1 MEMBER m_L1 NOTIFY L1Changed)
    Q_PROPERTY(QString L2 MEMBER m_L2 NOTIFY L2Changed)
    Q_PROPERTY(QString L3 MEMBER m_L3 NOTIFY L3Changed)
    Q_PROPERTY(QString Aw MEMBER m_Aw NOTIFY AwChanged)
    Q_PROPERTY(QString Z MEMBER m_Z NOTIFY ZChanged)
    Q_PROPERTY(QString I MEMBER m_I NOTIFY IChanged)
    Q_PROPERTY(QString E MEMBER m_E NOTIFY EChanged)
    Q_PROPERTY(QString L MEMBER m_L NOTIFY LChanged)
    Q_PROPERTY(QString R1 MEMBER m_R1 NOTIFY R1Changed)
    Q_PROPERTY(QString R2 MEMBER m_R2 NOTIFY R2Changed)
    Q_PROPERTY(QString Sx MEMBER m_Sx NOTIFY SxChanged)
    Q_PROPERTY(QString Mx MEMBER m_Mx NOTIFY MxChanged)
    Q_PROPERTY(QString Taux MEMBER m_Taux NOTIFY TauxChanged)
    Q_PROPERTY(QString Sgmx MEMBER m_Sgmx NOTIFY SgmxChanged)
    Q_PROPERTY(QString dx MEMBER m_dx NOTIFY dxChanged)
    Q_PROPERTY(QString Smax MEMBER m_Smax NOTIFY SmaxChanged)
    Q_PROPERTY(QString Mmax MEMBER m_Mmax NOTIFY MmaxChanged)
    Q_PROPERTY(QString Taumax MEMBER m_Taumax NOTIFY TaumaxChanged)
    Q_PROPERTY(QString Sgmmax MEMBER m_Sgmmax NOTIFY SgmmaxChanged)
    Q_PROPERTY(QString dmax MEMBER m_dmax NOTIFY dmaxChanged)
    Q_PROPERTY(QString source_mode MEMBER m_source_mode NOTIFY source_modeChanged)
    Q_PROPERTY(QString source_shea MEMBER m_source_shea NOTIFY source_sheaChanged)
    Q_PROPERTY(QString source_mome MEMBER m_source_mome NOTIFY source_momeChanged)
    Q_PROPERTY(QString source_diff MEMBER m_source_diff NOTIFY source_diffChanged)

public:
    explicit SpanletScreen(QWidget* parent = nullptr);

    // Formula texts of the last successful calculation, read by the report.
    QString R1_fmla;
    QString R2_fmla;
    QString Sx_fmla;
    QString Mx_fmla;
    QString Taux_fmla;
    QString Sgmx_fmla;
    QString dx_fmla;
    QString Smax_fmla;
    QString Mmax_fmla;
    QString Taumax_fmla;
    QString Sgmmax_fmla;
    QString dmax_fmla;
    QString c_fmla;
    QString cdash_fmla;
    QString M1_fmla;
    QString M2_fmla;
    QString M3_fmla;
    QString d1_fmla;
    QString d2_fmla;
    QString d3_fmla;

    // Input controls by name: "W" ... "E" (line edits), "A" and "B" (pickers);
    // nullptr for any other name or when the layout could not be loaded.
    QLineEdit* input(const QString& name) const;
    QComboBox* support(const QString& name) const;
    // An observable field by its property name; an unknown name is a fault
    // of the caller and stops the program.
    QString field(const char* name) const;
    QString result(request::Quantity q) const;

    // Where the handlers' diagnostic lines go; standard output by default.
    // The units stay those the screen has chosen.
    void setRequestOptions(const request::RequestOptions& options);
    // The units the inputs are read in and the results shown in; remembered
    // for the next run. The typed texts stay and are read anew.
    void setUnits(const request::Units& units);
    // The significant figures of the exact values (3 to 6), remembered.
    void setDigits(int digits);
    int digits() const { return options_.digits; }
    const request::Units& units() const { return options_.units; }
    // The controls that the last refusal named and that have not changed
    // since ("A", "L1"), in the form's order.
    QStringList markedFields() const;

    // False once the inputs have changed, or a request was refused, after
    // the results shown were calculated; true again after the next
    // calculation. The span likewise, while a length does not parse.
    bool resultsCurrent() const { return resultsCurrent_; }
    bool spanCurrent() const { return spanCurrent_; }

    // The inputs and the results of the last calculation with their formula
    // texts and the places of the maxima, one row per quantity, as
    // tab-separated text for a spreadsheet; empty before any calculation.
    QString resultsText() const;

    // The beam as a case file: supports, input texts as typed, units and
    // the project texts.
    request::CaseFile caseFile() const;
    // Sets every text of a case with the form rules held back, then runs
    // them once; the screen is then unmodified.
    void setCaseFile(const request::CaseFile& file);
    // Inputs, supports, units or project texts changed since the last
    // setCaseFile() or setModified(false); results do not count.
    bool isModified() const { return modified_; }
    void setModified(bool modified);
    // The project texts of the case; a change counts as a modification.
    const ProjectTexts& projectTexts() const { return texts_; }
    void setProjectTexts(const ProjectTexts& texts);
    void setProjectTexts(
        const QString& project, const QString& title, const QString& engineer, const QString& note);

    // Runs the calculate request as the report button does: a refusal opens
    // the error popup and gives nothing.
    std::optional<request::FormAnalysis> calculateForReport() { return calculate(); }
    // A record's report: the model picture, the drawing, the project texts.
    report::ReportData reportData(const request::FormAnalysis& analysis) const;

    // "Your beam", the drawing of the beam as entered; nullptr without a layout.
    BeamView* beamView() const { return beamView_; }

    // The record of the last successful calculation.
    const std::optional<request::CalcRecord>& lastRecord() const { return last_; }

public slots:
    // Calculate: the twelve labelled input texts on success; nothing after a
    // refusal, which has printed its reason and opened the error popup.
    std::optional<QStringList> CalBtnClicked();
    void ResetBtnClicked();
    PopupHelp* HelpBtnClicked();
    // Runs the calculation, then writes report.html and opens the message
    // popup, which it gives back; a refusal writes nothing and gives nullptr.
    PopupOutput* htmlBtnClicked();
    void on_text_L_change();
    // Puts resultsText() on the clipboard (the Copy results button).
    void copyResults();
    // Ctrl+C: the text selected in a result view, else the results.
    void copySelectionOrResults();
    void on_bound_change();

signals:
    void unitsChanged();
    void modifiedChanged(bool modified);
    void AChanged();
    void BChanged();
    void WChanged();
    void xChanged();
    void wChanged();
    void MoChanged();
    void L1Changed();
    void L2Changed();
    void L3Changed();
    void AwChanged();
    void ZChanged();
    void IChanged();
    void EChanged();
    void LChanged();
    void R1Changed();
    void R2Changed();
    void SxChanged();
    void MxChanged();
    void TauxChanged();
    void SgmxChanged();
    void dxChanged();
    void SmaxChanged();
    void MmaxChanged();
    void TaumaxChanged();
    void SgmmaxChanged();
    void dmaxChanged();
    void source_modeChanged();
    void source_sheaChanged();
    void source_momeChanged();
    void source_diffChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void syncViews();

private:
    struct ResultBinding;
    struct PictureBinding;
    static const std::array<ResultBinding, 12>& resultBindings();
    static const std::array<PictureBinding, 4>& pictureBindings();

    // The parts of setting up the loaded layout, in the constructor's order.
    // The exact values' and the maxima's places' colours and the case
    // pictures' white ground, as the style sheets they get later draw them.
    void showStartingLooks();
    void connectEdits();
    void readLabelBases();
    void setUpUnits();
    void restoreChoices();
    void setUpBeamView();
    void watchResultViews();
    void connectFormRules();
    void connectButtons();
    void orderTabs();
    void connectViews();

    void assign(QString SpanletScreen::*field, void (SpanletScreen::*changed)(), const QString& value);
    // The one place that maps a record onto the visible fields and the
    // formula members.
    void publish(const request::FormAnalysis& analysis);
    // Unmarks the fields the inputs' refusal no longer names.
    void keepMarksOf(const request::CalcRecord& record);
    // Runs the calculate request on the controls' texts; shows the span and,
    // on a refusal, the error popup.
    std::optional<request::FormAnalysis> calculate();
    QString text(request::Field f) const;
    QWidget* control(const QString& name) const;
    // Marks the named controls until they change, says why in their tool
    // tips, and gives the first one the focus when the popup closes.
    void markRefused(const request::Refusal& refusal, QDialog* popup);
    // The request's options with its diagnostic lines going nowhere.
    request::RequestOptions quietOptions() const;
    void unmark(QWidget* control);
    // The labels of L1, x, R1 and R2 in the reading of the case.
    void setReading(bool mirrored);
    void refreshLabels();
    void setResultsCurrent(bool current);
    void setSpanCurrent(bool current);
    // The live drawing: the request on the inputs as they stand, through a
    // silent sink, once after a burst of changes.
    void inputEdited();
    void scheduleLiveUpdate();
    void liveUpdate();
    request::CalcInputs currentInputs() const;
    void showMaximaPlaces();
    void showPicture(request::Picture p);
    void fitPicture(QLabel* view);

    std::optional<ScreenControls> controls_; // none when the layout could not be loaded
    request::RequestOptions options_;
    std::optional<request::CalcRecord> last_;
    request::CalcInputs lastInputs_; // the texts last_ was calculated from
    QHash<QLabel*, QPixmap> pictures_; // unscaled picture of each picture view
    std::array<QString, 4> shownPaths_;
    QList<QWidget*> marked_;
    MaximaPlaces lastPlaces_; // of the last calculation
    bool resultsCurrent_ = true;
    bool spanCurrent_ = true;
    bool livePending_ = false;
    bool holdRules_ = false; // while a case file's texts are set
    bool modified_ = false;
    ProjectTexts texts_;
    BeamView* beamView_ = nullptr;
    bool mirrored_ = false;
    std::array<QString, 11> fieldBase_;
    QString spanBase_;
    QString signNoteBase_;
    std::array<QString, 12> resultBase_;
    std::array<QString, 12> descriptions_; // the result views' own tool tips, by quantity

    QString m_A { QStringLiteral("") };
    QString m_B { QStringLiteral("") };
    QString m_W { QStringLiteral("") };
    QString m_x { QStringLiteral("") };
    QString m_w { QStringLiteral("") };
    QString m_Mo { QStringLiteral("") };
    QString m_L1 { QStringLiteral("") };
    QString m_L2 { QStringLiteral("") };
    QString m_L3 { QStringLiteral("") };
    QString m_Aw { QStringLiteral("") };
    QString m_Z { QStringLiteral("") };
    QString m_I { QStringLiteral("") };
    QString m_E { QStringLiteral("") };
    QString m_L { QStringLiteral("") };
    QString m_R1 { QStringLiteral("") };
    QString m_R2 { QStringLiteral("") };
    QString m_Sx { QStringLiteral("") };
    QString m_Mx { QStringLiteral("") };
    QString m_Taux { QStringLiteral("") };
    QString m_Sgmx { QStringLiteral("") };
    QString m_dx { QStringLiteral("") };
    QString m_Smax { QStringLiteral("") };
    QString m_Mmax { QStringLiteral("") };
    QString m_Taumax { QStringLiteral("") };
    QString m_Sgmmax { QStringLiteral("") };
    QString m_dmax { QStringLiteral("") };
    QString m_source_mode;
    QString m_source_shea;
    QString m_source_mome;
    QString m_source_diff;
};

} // namespace frontend
