#pragma once

#include <QTabWidget>

namespace frontend {

class BeamScreen;
class SpanletScreen;

// The window's two modes as tabs: the single-load form ("Formula sheet (one
// load)") and any beam ("Beam"). The Beam mode is built when it is first
// shown or asked for, so that a start in the form pays nothing for it; the
// window starts in the mode last used.
class Modes : public QTabWidget {
    Q_OBJECT
public:
    Modes(SpanletScreen* form, QWidget* parent = nullptr);

    SpanletScreen* form() const { return form_; }
    // The Beam mode's screen, built on the first call.
    BeamScreen* beam();
    // The Beam mode if it was built, else none.
    BeamScreen* builtBeam() const { return beam_; }
    bool beamActive() const { return beam_ != nullptr && currentWidget() == beamPage_; }

    void showForm();
    void showBeam();
    // The mode of the last run.
    void restoreMode();

signals:
    void beamBuilt(BeamScreen* beam);

private:
    SpanletScreen* form_;
    QWidget* beamPage_;
    BeamScreen* beam_ = nullptr;
};

} // namespace frontend
