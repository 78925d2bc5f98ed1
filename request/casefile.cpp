/*
 * Writes the state of the one-load form as an indented JSON case file and reads such files back,
 * including version 2 files that hold a general beam. A path is encoded and opened by the two
 * readCaseFileAt overloads, which hand the bytes to readCaseFile. That checks size, syntax, format
 * and version before it looks at the inputs, and passes version 2 on to readBeamCase, where
 * formCaseOf tries to express the beam in the form's fields. Reading stops at the first check that
 * fails, and its error text comes back in the CaseFileRead.
 */
#include "request/casefile.h"

#include "calculate/catalogue.h"
#include "request/numberparse.h"
#include "request/units.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace request {

namespace {

const QString formatName = QStringLiteral("spanlet-case");
constexpr int formatVersion = 1;

// Paired by index with the members in projectText: both lists must keep the same order and length,
// and the loops over them run to 4.
const char* const projectKeys[] = { "project", "title", "engineer", "note" };

// Gives a pointer into f, so the same lookup serves to read and to write a text. The index is not
// checked: it must be 0 to 3.
QString* projectText(CaseFile& f, int i)
{
    QString* texts[] = { &f.project, &f.title, &f.engineer, &f.note };
    return texts[i];
}

CaseFileRead failed(const QString& why)
{
    return { std::nullopt, why, std::nullopt };
}

} // namespace

QByteArray caseFileBytes(const CaseFile& file)
{
    QJsonObject supports { { QStringLiteral("A"), file.inputs.A }, { QStringLiteral("B"), file.inputs.B } };
    QJsonObject inputs;
    // Each field is written, even an empty one, because readCaseFile refuses a file that lacks
    // one. The texts go out as typed, so one that is no number survives saving.
    for (Field f : fields) {
        inputs.insert(QString::fromLatin1(name(f)), file.inputs[f]);
    }
    QJsonObject root { { QStringLiteral("format"), formatName }, { QStringLiteral("version"), formatVersion },
        { QStringLiteral("supports"), supports }, { QStringLiteral("inputs"), inputs },
        { QStringLiteral("units"), QJsonArray::fromStringList(toNames(file.units)) } };
    // projectText needs a CaseFile it may change, and the argument is const.
    CaseFile copy = file;
    for (int i = 0; i < 4; ++i) {
        // An empty text is left out; on reading, the absent key gives an empty text again.
        if (!projectText(copy, i)->isEmpty()) {
            root.insert(QString::fromLatin1(projectKeys[i]), *projectText(copy, i));
        }
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {

QString shortest(double v)
{
    return QString::fromLatin1(shortestNumber(v));
}

// Can return a beam together with an error: the beam is valid but the form cannot show it. A
// caller must therefore look at beam as well as at error.
CaseFileRead readBeamCase(const QByteArray& bytes)
{
    // Read again by the beam's own reader, which names every key it refuses.
    const json::Parsed parsed =
        json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Qt has already accepted these bytes, so this catches only what the second parser refuses.
    if (!parsed.value) {
        return failed(QStringLiteral("The file is damaged: it is not JSON."));
    }
    auto read = beamRequestFromJson(*parsed.value, true);
    if (auto* refused = std::get_if<BeamRefusal>(&read)) {
        return failed(QStringLiteral("The case file's beam is not one Spanlet can take: %1 (%2).")
                          .arg(refused->reason, refused->item));
    }
    CaseFileRead out;
    out.beam = std::get<BeamRequest>(read);
    out.file = formCaseOf(*out.beam);
    if (!out.file) {
        out.error =
            QStringLiteral("This case holds a beam that the one-load form cannot show (supports inside "
                           "the span, springs, settlements, hinges, segments, a linear load or more than "
                           "one load): the Beam mode will take it.");
    }
    return out;
}

} // namespace

// Expresses a beam as form inputs, or gives nothing as soon as one part of it has no place in the
// form. Nothing is rounded to fit or dropped silently among the parts tested here.
std::optional<CaseFile> formCaseOf(const BeamRequest& b)
{
    const std::optional<Units> units = preset(b.units);
    // The form has one load and one x, so more than one of either is refused. Written as !(length
    // > 0), the test also refuses a NaN length.
    if (!units || !b.hinges.empty() || !b.segments.empty() || b.loads.size() != 1 || b.at.size() > 1
        || !(b.length > 0)) {
        return std::nullopt;
    }
    QString A = QStringLiteral("None");
    QString B = QStringLiteral("None");
    for (const SupportRequest& s : b.supports) {
        if (s.type == SupportType::Spring || s.k || s.kr || s.settlement) {
            return std::nullopt;
        }
        // A support at neither end is bound to A for the moment; the next test refuses it before
        // anything is written. Positions are compared exactly, so 9.999 on a length of 10 is not
        // an end. A second support at the same end is refused too, as that end no longer reads
        // None.
        QString& end = s.at == 0 ? A : s.at == b.length ? B : A;
        if ((s.at != 0 && s.at != b.length) || end != QLatin1String("None")) {
            return std::nullopt;
        }
        end = s.type == SupportType::Fixed ? QStringLiteral("Fix") : QStringLiteral("Pin");
    }
    const LoadRequest& l = b.loads.front();
    const auto letter = [](const QString& end) {
        return end == QLatin1String("None") ? "n" : end == QLatin1String("Pin") ? "p" : "f";
    };
    // The catalogue key is the letter of A, the letter of B and the load's digits: Pin, Pin and a
    // uniform load give pp10. Another load type leaves null, which must not reach the string
    // concatenation below.
    const char* code = l.type == LoadType::Point ? "1"
        : l.type == LoadType::Uniform            ? "10"
        : l.type == LoadType::Couple             ? "100"
                                                 : nullptr;
    const calculate::CaseEntry* entry =
        code == nullptr ? nullptr : calculate::findCase(std::string(letter(A)) + letter(B) + code);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Read from B where the case is: L1 and x from B, the couple clockwise.
    const bool fromB = entry->mirrored;
    const double L = b.length;
    // Turns a position from A into one from the end the case is read from: with L = 10, x = 3
    // becomes 7 when read from B.
    const auto reading = [&](double x) { return fromB ? L - x : x; };
    CaseFile file;
    file.inputs.A = A;
    file.inputs.B = B;
    for (Field f : fields) {
        // The load fields not set below stay at 0, which keeps the form to one load, and so does
        // L3 for a point load or couple.
        file.inputs[f] = QStringLiteral("0");
    }
    if (l.type == LoadType::Uniform) {
        // Seen from B, the load begins at its far end. With L = 10 and a load from 2 to 5, L1, L2,
        // L3 are 2, 3, 5 from A and 5, 3, 2 from B.
        const double start = fromB ? L - l.to : l.from;
        file.inputs[Field::w] = shortest(l.value);
        file.inputs[Field::L1] = shortest(start);
        file.inputs[Field::L2] = shortest(l.to - l.from);
        file.inputs[Field::L3] = shortest(L - (start + (l.to - l.from)));
    } else {
        // A couple changes sign when read from the other end; a point load does not.
        file.inputs[l.type == LoadType::Point ? Field::W : Field::Mo] =
            shortest(l.type == LoadType::Couple && fromB ? -l.value : l.value);
        file.inputs[Field::L1] = shortest(reading(l.at));
        file.inputs[Field::L2] = shortest(L - reading(l.at));
    }
    // Without a requested position x is 0 from the reading end, which is B for a mirrored case.
    file.inputs[Field::x] = shortest(b.at.empty() ? 0.0 : reading(b.at.front()));
    if (b.E && b.I) {
        file.inputs[Field::E] = shortest(*b.E);
        file.inputs[Field::I] = shortest(*b.I);
    } else if (b.EI) {
        // E I in the form's units: kip-ft reads E in ksi and I in in^4, so
        // one kip ft^2 is E = 1 with I = 144.
        file.inputs[Field::E] = shortest(*b.EI);
        file.inputs[Field::I] =
            b.units == QLatin1String("kip-ft") ? QStringLiteral("144") : QStringLiteral("1");
    } else {
        return std::nullopt;
    }
    // Blanks the 0 that the loop above put here, so these two lines must come after it.
    file.inputs[Field::Aw] = QString();
    file.inputs[Field::Z] = QString();
    file.units = *units;
    file.project = b.project;
    file.title = b.title;
    file.engineer = b.engineer;
    file.note = b.note;
    return file;
}

// Adds no keys of its own: the format name and version that readCaseFile looks for have to come
// from toJson.
QByteArray beamCaseFileBytes(const BeamRequest& beam)
{
    return QJsonDocument(toJson(beam)).toJson(QJsonDocument::Indented);
}

CaseFileRead readCaseFile(const QByteArray& bytes)
{
    if (bytes.size() > caseFileLimit) {
        return failed(QStringLiteral("The file is larger than 1 MiB: it is not a Spanlet case."));
    }
    // Bytes of whitespace alone count as empty too, and would otherwise be reported as damaged
    // JSON.
    if (bytes.trimmed().isEmpty()) {
        return failed(QStringLiteral("The file is empty."));
    }
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return failed(QStringLiteral("The file is damaged: it is not JSON (%1 at byte %2).")
                          .arg(error.errorString())
                          .arg(error.offset));
    }
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != formatName) {
        return failed(QStringLiteral("The file is not a Spanlet case."));
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    // A whole number from 1; one past what an int holds (2147483648, 1e308)
    // is no version to read as another.
    const double number = version.toDouble();
    if (!version.isDouble() || !std::isfinite(number) || number != std::floor(number) || number < 1
        || number > 2147483647.0) {
        return failed(QStringLiteral("The case file has no valid format version."));
    }
    // Must come before the comparison with formatVersion, which is 1 and would report version 2 as
    // newer.
    if (number == 2) {
        return readBeamCase(bytes);
    }
    if (number > formatVersion) {
        return failed(
            QStringLiteral("The case was saved by a newer Spanlet (format version %1); this one reads "
                           "versions %2 and 2.")
                .arg(static_cast<qint64>(number))
                .arg(formatVersion));
    }
    CaseFile file;
    const QJsonValue supports = root.value(QStringLiteral("supports"));
    const QJsonValue A = supports.toObject().value(QStringLiteral("A"));
    const QJsonValue B = supports.toObject().value(QStringLiteral("B"));
    if (!supports.isObject() || !A.isString() || !B.isString()) {
        return failed(QStringLiteral("The case file lacks the supports A and B as texts."));
    }
    // Matched exactly, case included: "pin" is refused.
    const QStringList choices = { QStringLiteral("None"), QStringLiteral("Pin"), QStringLiteral("Fix") };
    if (!choices.contains(A.toString()) || !choices.contains(B.toString())) {
        return failed(QStringLiteral("The supports must be None, Pin or Fix."));
    }
    file.inputs.A = A.toString();
    file.inputs.B = B.toString();
    const QJsonValue inputs = root.value(QStringLiteral("inputs"));
    if (!inputs.isObject()) {
        return failed(QStringLiteral("The case file lacks its inputs."));
    }
    for (Field f : fields) {
        // An absent key and a bare number both fail here: the file must hold "5", not 5.
        const QJsonValue text = inputs.toObject().value(QString::fromLatin1(name(f)));
        if (!text.isString()) {
            return failed(QStringLiteral("The case file lacks the input %1 as a text.")
                              .arg(QString::fromLatin1(name(f))));
        }
        file.inputs[f] = text.toString();
    }
    const QJsonValue units = root.value(QStringLiteral("units"));
    QStringList unitNames;
    for (const QJsonValue& u : units.toArray()) {
        unitNames << u.toString();
    }
    // toArray gives an empty list for anything that is no array, so the type is tested before the
    // names are read.
    const std::optional<Units> read = units.isArray() ? fromNames(unitNames) : std::nullopt;
    if (!read) {
        return failed(QStringLiteral("The case file's units are not ones Spanlet knows."));
    }
    file.units = *read;
    for (int i = 0; i < 4; ++i) {
        const QJsonValue v = root.value(QString::fromLatin1(projectKeys[i]));
        // An absent key is fine, but a JSON null is not undefined and is refused.
        if (!v.isUndefined() && !v.isString()) {
            return failed(
                QStringLiteral("The case file's %1 is not a text.").arg(QString::fromLatin1(projectKeys[i])));
        }
        *projectText(file, i) = v.toString();
    }
    // What the form can hold: one load, and L3 at 0 for a point load or a
    // couple. A field that holds no number is no load (nor a length): the
    // form keeps such a text as typed, and the calculation names it.
    const auto nonZero = [&](Field f) {
        const std::optional<double> v = parseNumber(file.inputs[f]);
        return v && *v != 0;
    };
    const int loads = int(nonZero(Field::W)) + int(nonZero(Field::w)) + int(nonZero(Field::Mo));
    if (loads > 1) {
        return failed(QStringLiteral("The case has more than one load (W, w, Mo); the form holds one."));
    }
    // W = 5 with L3 = 2 is refused, while w = 5 with L3 = 2 passes.
    if ((nonZero(Field::W) || nonZero(Field::Mo)) && !nonZero(Field::w) && nonZero(Field::L3)) {
        return failed(
            QStringLiteral("The case has L3 with a point load or a couple; the form holds L3 at 0 then."));
    }
    return { file, {}, std::nullopt };
}

CaseFileRead readCaseFileAt(const QString& path)
{
    return readCaseFileAt(QFile::encodeName(path));
}

// Works on the name's raw bytes; the decoded form serves only the messages, so a name that does
// not decode cleanly can still be opened.
CaseFileRead readCaseFileAt(const QByteArray& local)
{
    const QString name = QFileInfo(QFile::decodeName(local)).fileName();
    // Examined before it is opened: opening a FIFO waits for a writer and
    // opening a device can act on it. A link is followed (the user chose
    // the name), to a regular file only.
    struct stat before { };
    if (::stat(local.constData(), &before) != 0) {
        return failed(QStringLiteral("%1 cannot be opened: %2.")
                          .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!S_ISREG(before.st_mode)) {
        return failed(QStringLiteral("%1 is not a file.").arg(name));
    }
    if (before.st_size > caseFileLimit) {
        return failed(QStringLiteral("The file is larger than 1 MiB: it is not a Spanlet case."));
    }
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since stat, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return failed(QStringLiteral("%1 cannot be opened: %2.")
                          .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // The same file as examined, not one put in its place since.
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != before.st_dev
        || st.st_ino != before.st_ino) {
        ::close(fd);
        return failed(QStringLiteral("%1 is not a file.").arg(name));
    }
    // Measured again, since the same file may have grown after stat.
    if (st.st_size > caseFileLimit) {
        ::close(fd);
        return failed(QStringLiteral("The file is larger than 1 MiB: it is not a Spanlet case."));
    }
    QFile file;
    // Once open, the QFile owns the descriptor and closes it on leaving scope; the returns above
    // have to close it themselves.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(QStringLiteral("%1 cannot be read.").arg(name));
    }
    // One byte past the limit is asked for, so a file that grew after fstat is refused as too
    // large by readCaseFile instead of being parsed cut short.
    return readCaseFile(file.read(caseFileLimit + 1));
}

} // namespace request
