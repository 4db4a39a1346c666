#pragma once

#include <QImage>
#include <QString>
#include <functional>

// The part of the application object that needs no window: the consistency check, the
// quantity operations and the small text helpers the data model relies on. `App`
// derives from this class, so the shell writes App::DecimalToFraction(...) and every
// layer below it writes AppCore::DecimalToFraction(...) for the same function.
class AppCore
{
public:
    // Records the codes of a failed check (also in the globals errorCode, procCode and
    // crashingProc) and hands them to the installed handler (the application opens the
    // crash report). Returns the condition so the caller can stop its step:
    // `if (!AppCore::appAssert(p != nullptr, 60, 8)) return;`
    static bool appAssert(bool condition, int errorCode, int procedureCode);

    using AssertHandler = std::function<void(int errorCode, int procedureCode)>;
    static void setAssertHandler(AssertHandler handler);

    // The codes of the last failed check.
    static int lastErrorCode();
    static int lastProcedureCode();
    static int failedAssertions();
    static void resetAssertions();

    // --- Quantities -------------------------------------------------------------------
    // An amount of 0 or more written as a whole number, fraction or mixed number ("1-1/2").
    // Negative amounts are written with a leading "-"; huge ones are clamped.
    static QString DecimalToFraction(float value);
    // An amount text read as a number ("2 to 3" gives 3, "1-1/2" 1.5, "1½" 1.5).
    static double fractionToDecimal(const QString &amount);
    // An amount written out as the readers of amounts read it: the fraction characters
    // ("½", "⅔", the fraction slash "⁄") as "1/2", and a mixed number, whether written
    // "1½", "1 ½", "1 1/2", "1 - 1/2" or "1 and 1/2", as the "1-1/2" the editor stores;
    // what a mixed number is, the amount rule's scanner decides (AmountNumber::at).
    // Everything else is kept.
    // Every reader of an amount starts with this, so "1 1/2" and "1 ½" typed, pasted or
    // imported are the one and a half they show (and the list shows "1-1/2").
    static QString plainFractions(const QString &amount);
    // The amount as the readers of amounts read it: plainFractions, each number typed
    // with a comma written with the point the readers know ("1,5" as "1.5", "1,500" as
    // "1500"; AmountNumber::decimalEnd tells the two apart), and each en or em dash as the "-" it
    // stands for ("1 – 1/2" is one and a half). The editor and the import keep what the
    // cook typed; only the readings of a value go through this.
    static QString plainNumbers(const QString &amount);
    // The value of an amount split into its whole part and the rest: "1" and "1/2" give
    // 1.5; a rest without a fraction bar gives the larger of the two; a zero
    // denominator leaves the whole part alone.
    static double mixedNumber(const QString &whole, const QString &rest);
    // Multiplies the fractional part of an amount and its denominator (starting at 1) by
    // ten until the part is whole; past a denominator of 100 both are rounded instead.
    static void scaleFraction(float *fraction, float *denominator);
    // Whether the character at the 1-based position stands between two runs of digits
    // (blanks allowed in between).
    static bool isNumericRange(const QString &text, qint64 position);
    // 1-based position of the last occurrence of `search` ignoring case; 0 when absent.
    static qint64 lastOccurence(const QString &text, const QString &search);
    static qint64 pin(qint64 value, qint64 low, qint64 high);
    // Whether a line of the LF-separated list equals the text ignoring case.
    static bool stringInList(const QString &text, const QString &list);
    // Course codes of old books: 0 "", 1 "Appetizer" ... 10 "Other"; others fail the
    // consistency check and give "".
    static QString getCourseName(qint64 code);

    // --- Reading numbers out of text ---------------------------------------------------
    // The decimal number at the start of a text (leading blanks skipped, optional sign,
    // digits with at most one point); 0 when there is none. Always finite.
    static double leadingNumber(const QString &text);
    // Whether the whole text is such a number (no blanks around it).
    static bool isDecimalNumber(const QString &text);
    // A real value stored into a 64-bit integer: truncated toward zero, clamped to the
    // integer's range, 0 for NaN.
    static qint64 toInteger(double value);
    // Rounded to the nearest integer, halves away from zero, clamped as toInteger.
    static qint64 roundToInteger(double value);

    // --- Pictures -----------------------------------------------------------------------
    // A Base64 photo text decoded into a picture in memory; a null image when the text
    // is empty or holds no readable picture.
    static QImage convertStringToPicture(const QString &photo);
};
