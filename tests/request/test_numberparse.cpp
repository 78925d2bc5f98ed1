/*
 * Checks how request::parseNumber turns typed text into a double, or into no value when the text
 * is malformed. Tables of texts feed two of the tests: one compares the number read, the other
 * wants a refusal. The remaining tests look at what a plain comparison misses, the sign of zero
 * and NaN, and at whether a leading blank changes any bit of the result. Numbers out of range are
 * not malformed: they become an infinity or a zero.
 */
#include "request/numberparse.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, so the two have to be renamed together.
class NumberParseTest : public QObject {
    Q_OBJECT
private slots:
    void accepted_texts_give_the_nearest_double_data();
    void accepted_texts_give_the_nearest_double();
    void malformed_texts_are_format_errors_data();
    void malformed_texts_are_format_errors();
    void special_values_keep_their_sign();
    void plain_decimals_read_as_the_general_reading_does();
};

void NumberParseTest::accepted_texts_give_the_nearest_double_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addRow("integer") << "5" << 5.0;
    QTest::addRow("blanks around") << "  2 \t" << 2.0;
    QTest::addRow("unicode blanks around") << QString::fromUtf8("\u3000\u00a02\u2003") << 2.0;
    QTest::addRow("trailing point") << "5." << 5.0;
    QTest::addRow("leading point") << ".5" << 0.5;
    QTest::addRow("fraction") << "0.25" << 0.25;
    QTest::addRow("plus sign") << "+3" << 3.0;
    QTest::addRow("minus sign") << "-1.5" << -1.5;
    QTest::addRow("exponent") << "1e2" << 100.0;
    QTest::addRow("capital exponent with sign") << "2.5E-3" << 0.0025;
    QTest::addRow("underscore in the integer part") << "1_5" << 15.0;
    // An underscore is allowed only between two digits, in each part of the number; this reads as
    // 1000.25e10.
    QTest::addRow("underscores everywhere allowed") << "1_000.2_5e1_0" << 1000.25e10;
    QTest::addRow("arabic-indic digits") << QString::fromUtf8("\u0663\u0664") << 34.0;
    QTest::addRow("devanagari digits") << QString::fromUtf8("\u0967\u0968") << 12.0;
    QTest::addRow("fullwidth digits") << QString::fromUtf8("\uff15.\uff15") << 5.5;
    QTest::addRow("shortest text of a double") << "0.30000000000000004" << 0.1 + 0.2;
    // The text is 2^53 + 1, halfway between two doubles, and goes to the one with the even last
    // bit.
    QTest::addRow("tie goes to even") << "9007199254740993" << 9007199254740992.0;
    QTest::addRow("overflow to infinity") << "1e400" << inf;
    QTest::addRow("negative overflow") << "-1e400" << -inf;
    QTest::addRow("huge exponent") << "1e99999999999999999999" << inf;
    QTest::addRow("underflow to zero") << "1e-400" << 0.0;
    QTest::addRow("long mantissa underflow") << "0.000000000000000000001e-400" << 0.0;
    QTest::addRow("subnormal") << "5e-324" << 5e-324;
    QTest::addRow("inf") << "inf" << inf;
    QTest::addRow("Infinity any case") << "-InFiNiTy" << -inf;
}

void NumberParseTest::accepted_texts_give_the_nearest_double()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto parsed = request::parseNumber(text);
    QVERIFY2(parsed.has_value(), qPrintable(text));
    QCOMPARE(*parsed, value);
}

void NumberParseTest::malformed_texts_are_format_errors_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : { "", "   ", "1,5", "1 000", "0x10", "--5", "+-5", "5m", "abc", "1e", "1e+", ".",
             "-.", "e5", "1_", "_1", "1__0", "1_.5", "1._5", "1e_5", "1.2.3", "infinit", "nana", "in f",
             "5 kN", "1e5.5", "++1" }) {
        // The text goes through "%s" because addRow takes a printf format.
        QTest::addRow("%s", text) << QString::fromLatin1(text);
    }
    QTest::addRow("superscript digit") << QString::fromUtf8("2\u00b2");
    QTest::addRow("arabic decimal separator") << QString::fromUtf8("\u0663\u066b\u0664");
    QTest::addRow("roman numeral") << QString::fromUtf8("\u2167");
    // The ASCII information separators are not white space.
    for (char16_t sep : { u'\x1c', u'\x1d', u'\x1e', u'\x1f' }) {
        QTest::addRow("separator U+%04X after the number", unsigned(sep)) << QString("5") + QChar(sep);
        QTest::addRow("separator U+%04X before the number", unsigned(sep)) << QChar(sep) + QString("5");
    }
}

void NumberParseTest::malformed_texts_are_format_errors()
{
    QFETCH(QString, text);
    QVERIFY2(!request::parseNumber(text).has_value(), qPrintable(text));
}

void NumberParseTest::special_values_keep_their_sign()
{
    // A comparison would not do here, since -0.0 == 0.0 holds; only the sign bit tells them apart.
    // The second text gets to its negative zero by underflow.
    QVERIFY(std::signbit(request::parseNumber("-0").value()));
    QVERIFY(std::signbit(request::parseNumber("-1e-400").value()));
    QVERIFY(std::isnan(request::parseNumber("nan").value()));
    QVERIFY(std::isnan(request::parseNumber("-NaN").value()));
    QVERIFY(!std::signbit(request::parseNumber("0.0").value()));
}

// A plain decimal ("-12.50") and the same numeral with blanks around it give
// the same double, bit for bit, with and without a unit's power of ten.
void NumberParseTest::plain_decimals_read_as_the_general_reading_does()
{
    QStringList texts { "0", "-0", "-0.0", "5.", ".5", "+3", "-.25", "007", "00012.5000",
        "0.30000000000000004", "9007199254740993", "1234567890123456789012345678901234567890",
        "12345678901234567890123456789012345678901", "179769313486231570000000000000000000000" };
    // The fixed seed repeats the same sequence on every run, so a failing text can be found again.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> places(0, 6);
    std::uniform_real_distribution<double> magnitude(-6, 9);
    for (int i = 0; i < 20000; ++i) {
        // Sizes run from 1e-6 to 1e9 with alternating signs. Written with 0 to 6 places, the
        // smallest may round to a zero.
        const double v = std::pow(10.0, magnitude(random)) * (i % 2 == 0 ? 1 : -1);
        texts << QString::number(v, 'f', places(random));
    }
    for (const QString& text : texts) {
        // The shift is the power of ten applied to the number. With 300 the longer texts overflow,
        // and both readings must still give a value.
        for (int shift : { 0, 3, -3, 6, -9, 300 }) {
            const auto plain = request::parseNumber(text, shift);
            const auto general = request::parseNumber(QLatin1Char(' ') + text, shift);
            QVERIFY2(plain.has_value() && general.has_value(), qPrintable(text));
            // Comparing bytes also catches a zero of the wrong sign, which == would let pass.
            QVERIFY2(std::memcmp(&*plain, &*general, sizeof(double)) == 0,
                qPrintable(QStringLiteral("%1 shifted by %2").arg(text).arg(shift)));
        }
    }
}

QTEST_APPLESS_MAIN(NumberParseTest)
#include "test_numberparse.moc"
