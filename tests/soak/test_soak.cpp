// The real window under a long run of random user actions from a fixed seed:
// support changes, typing and pasting any kind of text into any input, and
// clicks on every button and every popup's controls. Afterwards the form
// state must be what one run of the form rules gives for the final inputs,
// every popup that opened must have closed through its close control, and
// the resident size must have settled.
#include "support/gui_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <random>

namespace {

// SPANLET_SOAK_ACTIONS may ask for a longer run.
int actionCountFromEnvironment()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("SPANLET_SOAK_ACTIONS", &ok);
    return ok && n >= 100 ? n : 10000;
}
constexpr std::uint32_t seed = 20240611;

const char* const inputNames[] = { "W", "x", "w", "Mo", "L1", "L2", "L3", "Aw", "Z", "I", "E" };
const char* const supportOptions[] = { "None", "Pin", "Fix" };
const char* const mainButtons[] = { "CalBtn", "ResetBtn", "htmlBtn", "HelpBtn" };
const char* const observedFields[] = { "W", "x", "w", "Mo", "L1", "L2", "L3", "Aw", "Z", "I", "E", "L",
    "source_mode", "source_shea", "source_mome", "source_diff" };

// Every input keeps an undo step for each key typed into it, without bound, as
// any line edit does: tens of thousands of random keys hold megabytes there.
// That memory is the user's undo, not the program's; the figures below are
// taken without it (setting a text starts a new history).
void forgetUndoHistories()
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const QSignalBlocker quiet(edit);
            const QString text = edit->text();
            const int cursor = edit->cursorPosition();
            const bool modified = edit->isModified();
            edit->setText(text + QLatin1Char(' '));
            edit->setText(text);
            edit->setCursorPosition(cursor);
            edit->setModified(modified);
        }
    }
}

// Resident pages of the process, after objects waiting for deletion are gone
// and the allocator has handed its free pages back, so that the figure counts
// memory in use rather than the allocator's free lists.
long residentPages()
{
    forgetUndoHistories();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}

// Bytes the program holds from the allocator: a leak shows here, while the
// resident size also counts pages that freed blocks keep from going back.
std::size_t heapInUse()
{
    forgetUndoHistories();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Everything the form rules decide: the input texts, which inputs are
// enabled, the span and the four picture paths.
struct FormState {
    QStringList texts;
    QList<bool> enabled;
    QStringList fields;
    bool operator==(const FormState&) const = default;
};

FormState formState(const Window& win)
{
    FormState s;
    for (const char* name : inputNames) {
        s.texts << win.edit(name)->text();
        s.enabled << win.edit(name)->isEnabled();
    }
    for (const char* name : observedFields) {
        s.fields << win.screen->field(name);
    }
    return s;
}

QString describe(const FormState& s)
{
    QStringList parts;
    for (int i = 0; i < s.texts.size(); ++i) {
        parts << QStringLiteral("%1=\"%2\"%3")
                     .arg(inputNames[i], s.texts[i].left(40), s.enabled[i] ? "" : "(off)");
    }
    return parts.join(' ') + " | " + s.fields.join(' ');
}

// Random texts of every kind a user may type or paste.
class TextSource {
public:
    explicit TextSource(std::mt19937& rng)
        : rng_(rng)
    {
    }

    QString next()
    {
        switch (pick(12)) {
        case 0:
            return {};
        case 1:
            return QString::number(pick(2001) - 1000);
        case 2:
            return QStringLiteral("%1.%2").arg(pick(100)).arg(pick(1000));
        case 3:
            return QStringLiteral("%1,%2").arg(pick(100)).arg(pick(10)); // decimal comma
        case 4:
            return QString::fromLatin1(letters[pick(std::size(letters))]);
        case 5: {
            QString digits = pick(2) ? QStringLiteral("-") : QString();
            const int n = 30 + pick(300);
            for (int i = 0; i < n; ++i) {
                digits += QChar(u'0' + pick(10));
            }
            return digits;
        }
        case 6:
            return QString::fromUtf16(unicode[pick(std::size(unicode))]);
        case 7:
            return QStringLiteral("%1e%2").arg(pick(10)).arg(pick(700) - 350);
        case 8:
            return QString::fromLatin1(specials[pick(std::size(specials))]);
        case 9:
            return QStringLiteral("0");
        case 10:
            return QStringLiteral(" %1 ").arg(pick(20));
        default:
            return QString::number(pick(10) + 1);
        }
    }

    int pick(std::size_t n) { return static_cast<int>(rng_() % n); }

private:
    static constexpr const char* letters[] = { "abc", "x", "1a", "e", "1e", "--1", "1.2.3", "0x1F", "_1",
        "1__2" };
    static constexpr const char16_t* unicode[] = { u"\u0663.\u0665", u"\uff11\uff12", u"\u096a\u0968",
        u"\u2212\u0033", u"1\u00a0000", u"\u00bd", u"\U0001d7d9" };
    static constexpr const char* specials[] = { "inf", "-Infinity", "nan", "1e400", "-1e-400", "+.5", "5.",
        " ", "1_000", "-0" };
    std::mt19937& rng_;
};

// Clicks a button of the main window the way the window system delivers a
// click, so that a popup's window modality applies.
void clickInWindow(const Window& win, const char* button)
{
    auto* b = win.main.findChild<QPushButton*>(QString::fromLatin1(button));
    if (b == nullptr || win.main.windowHandle() == nullptr) {
        qFatal("no button %s", button);
    }
    QTest::mouseClick(win.main.windowHandle(), Qt::LeftButton, {}, b->mapTo(&win.main, b->rect().center()));
}

// Replaces an input's text by typing it, one key per character; characters
// beyond Latin-1 come as key events that carry their text, as from an input
// method.
void typeInto(const Window& win, const char* name, const QString& text)
{
    QLineEdit* e = win.edit(name);
    e->setFocus();
    e->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(e, Qt::Key_Delete);
        return;
    }
    for (const uint cp : text.toUcs4()) {
        if (cp < 0x7f) {
            QTest::keyClick(e, static_cast<char>(cp));
        } else {
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown,
                QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1), {});
        }
    }
}

// Sends standard output to a file for its lifetime, so that a failed check
// still reports on the test's own output.
class StdoutToFile {
public:
    explicit StdoutToFile(const QString& path)
    {
        std::fflush(stdout);
        saved_ = dup(1);
        file_ = std::fopen(QFile::encodeName(path).constData(), "w");
        if (file_ != nullptr) {
            dup2(fileno(file_), 1);
        }
    }
    ~StdoutToFile()
    {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    StdoutToFile(const StdoutToFile&) = delete;
    StdoutToFile& operator=(const StdoutToFile&) = delete;
    bool ok() const { return file_ != nullptr; }

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void random_user_actions_leave_a_consistent_window();

public slots:
    void openReport(const QUrl& url) { openedUrls << url; }

private:
    QList<QUrl> openedUrls;
};

void SoakTest::random_user_actions_leave_a_consistent_window()
{
    Window win;
    // The report's Open button would start the desktop's browser; the
    // handler keeps it in the test and records what it was asked to open.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openReport");

    const auto unsetHandler = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    // The program prints a line for most changes: they go to a file.
    std::optional<StdoutToFile> quiet(std::in_place, QDir(win.dir.path()).filePath("stdout.log"));
    QVERIFY(quiet->ok());

    const int actionCount = actionCountFromEnvironment();
    QList<long> checkpoints; // resident pages after each tenth of the run
    std::mt19937 rng(seed);
    TextSource texts(rng);
    // Checked once standard output is back: a failed check reports there.
    QString problem;
    QString lastAction;
    int opened = 0;
    QMap<QString, int> openedByTitle;
    int closed = 0;
    int blockedClicks = 0;
    long afterFirstHalf = 0;
    std::size_t heapAfterFirstHalf = 0;
    QPointer<ModalPopup> current;

    for (int step = 1; step <= actionCount; ++step) {
        const QList<ModalPopup*> open = Window::popups();
        if (open.size() > 1) {
            problem = QStringLiteral("step %1: %2 popups open at once: %3 / %4, last action %5")
                          .arg(step)
                          .arg(open.size())
                          .arg(open[0]->windowTitle(), open[1]->windowTitle(), lastAction);
            break;
        }
        if (!open.isEmpty()) {
            if (open[0] != current) {
                ++opened;
                ++openedByTitle[open[0]->windowTitle()];
                current = open[0];
            }
            const int choice = texts.pick(10);
            if (choice < 7) {
                QPointer<ModalPopup> popup = open[0];
                if (auto* openBtn = popup->findChild<QPushButton*>("openBtn");
                    openBtn != nullptr && choice == 0) {
                    QTest::mouseClick(openBtn, Qt::LeftButton);
                }
                QTest::mouseClick(popup->findChild<QPushButton*>("closeBtn"), Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                if (!popup.isNull() && popup->isVisible()) {
                    problem = QStringLiteral("step %1: the popup did not close").arg(step);
                    break;
                }
                ++closed;
            } else {
                // The window behind a popup takes no clicks.
                lastAction = QString::fromLatin1(mainButtons[texts.pick(std::size(mainButtons))]);
                clickInWindow(win, lastAction.toLatin1().constData());
                ++blockedClicks;
            }
        } else {
            switch (texts.pick(20)) {
            case 10: {
                // A user who fills in the whole form in order.
                win.choose("A", QString::fromLatin1(supportOptions[texts.pick(3)]));
                win.choose("B", QString::fromLatin1(supportOptions[1 + texts.pick(2)]));
                const int load = texts.pick(3);
                for (int i = 0; i < 3; ++i) {
                    const char* name = std::array { "W", "w", "Mo" }[i];
                    if (i != load && win.edit(name)->isEnabled()) {
                        typeInto(win, name, QStringLiteral("0"));
                    }
                }
                typeInto(win, std::array { "W", "w", "Mo" }[load], QString::number(1 + texts.pick(50)));
                for (const char* name : { "L1", "L2", "L3", "x", "Aw", "Z", "I", "E" }) {
                    if (win.edit(name)->isEnabled()) {
                        typeInto(win, name, QString::number(1 + texts.pick(9)));
                    }
                }
                break;
            }
            case 0:
                win.choose(texts.pick(2) ? "A" : "B", QString::fromLatin1(supportOptions[texts.pick(3)]));
                break;
            case 1:
            case 2:
            case 3:
            case 4:
                typeInto(win, inputNames[texts.pick(std::size(inputNames))], texts.next());
                break;
            case 5: {
                QLineEdit* e = win.edit(inputNames[texts.pick(std::size(inputNames))]);
                QApplication::clipboard()->setText(texts.next());
                e->setFocus();
                if (texts.pick(2)) {
                    e->selectAll();
                }
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                break;
            }
            case 6:
            case 7:
            case 8:
            case 9:
                lastAction = QString::fromLatin1(mainButtons[texts.pick(std::size(mainButtons))]);
                clickInWindow(win, lastAction.toLatin1().constData());
                break;
            default:
                typeInto(win, inputNames[texts.pick(std::size(inputNames))], texts.next());
                break;
            }
        }
        if (step == actionCount / 2) {
            afterFirstHalf = residentPages();
            heapAfterFirstHalf = heapInUse();
        }
        if (step % (actionCount / 10) == 0) {
            checkpoints << residentPages();
        }
    }
    // Whatever is still open closes through its control.
    for (ModalPopup* p : Window::popups()) {
        if (p != current) {
            ++opened;
            ++openedByTitle[p->windowTitle()];
        }
        QPointer<ModalPopup> popup = p;
        QTest::mouseClick(p->findChild<QPushButton*>("closeBtn"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!popup.isNull() && popup->isVisible()) {
            problem = QStringLiteral("the last popup did not close");
        }
        ++closed;
    }
    const long afterSecondHalf = residentPages();
    const std::size_t heapAfterSecondHalf = heapInUse();

    // One more run of the form rules on the final inputs changes nothing.
    const FormState before = formState(win);
    win.screen->on_bound_change();
    win.screen->on_text_L_change();
    const FormState after = formState(win);

    quiet.reset();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const long page = sysconf(_SC_PAGESIZE);
    std::printf(
        "soak: %d actions, %d popups opened, %d closed, %d clicks behind a popup, %lld reports opened\n",
        actionCount, opened, closed, blockedClicks, static_cast<long long>(openedUrls.size()));
    for (auto it = openedByTitle.cbegin(); it != openedByTitle.cend(); ++it) {
        std::printf("soak: popup \"%s\" opened %d times\n", qPrintable(it.key()), it.value());
    }
    std::printf("soak: resident size %ld KiB after the first half, %ld KiB after the second (%+.2f %%)\n",
        afterFirstHalf * page / 1024, afterSecondHalf * page / 1024,
        100.0 * static_cast<double>(afterSecondHalf - afterFirstHalf) / static_cast<double>(afterFirstHalf));
    QStringList tenths;
    for (const long pages : checkpoints) {
        tenths << QString::number(pages * page / 1024);
    }
    std::printf("soak: resident size after each tenth (KiB): %s\n", qPrintable(tenths.join(' ')));
    std::printf("soak: heap in use %zu KiB after the first half, %zu KiB after the second (%+.2f %%)\n",
        heapAfterFirstHalf / 1024, heapAfterSecondHalf / 1024,
        100.0 * (static_cast<double>(heapAfterSecondHalf) - static_cast<double>(heapAfterFirstHalf))
            / static_cast<double>(heapAfterFirstHalf));
    std::printf("soak: final state %s\n", qPrintable(describe(after)));

    QVERIFY2(before == after, qPrintable("before: " + describe(before) + "\nafter:  " + describe(after)));
    QCOMPARE(Window::popups().size(), 0);
    QCOMPARE(closed, opened);
    QVERIFY(opened > 0);
    for (const QUrl& url : openedUrls) {
        QCOMPARE(url, QUrl::fromLocalFile(PopupMenu3::html_path()));
    }
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory in its quarantine and keeps shadow
    // memory, so the resident size measures its allocator rather than the
    // program; LeakSanitizer checks for lost memory at exit instead.
    qInfo("resident size not checked under AddressSanitizer");
#else
    QVERIFY2(afterSecondHalf <= afterFirstHalf + afterFirstHalf / 20, "resident size grew by more than 5 %");
#endif
}

SPANLET_GUI_TEST_MAIN(SoakTest)
#include "test_soak.moc"
