#pragma once

// How the benchmarks print: every figure on a line of its own with the target it is
// measured against, and the machine's load average, since the figures are only worth
// comparing from a quiet machine. Nothing is asserted: a figure over its target is
// printed as such.

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace BenchReport {

// The most memory this process has held so far (VmHWM), in KiB; -1 when unknown.
inline long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return QString::fromLatin1(fields.mid(0, 3).join(' '));
}

inline void printLoad(const char *when)
{
    std::printf("load average %s: %s\n", when, qPrintable(loadAverage()));
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "name   figure unit   (target: ≤ limit unit, met|over)"
inline void figure(const char *name, double value, const char *unit, double limit)
{
    std::printf("%-46s %9.2f %-3s (target <= %.2f %s: %s)\n", name, value, unit, limit, unit,
                value <= limit ? "met" : "over");
}

// A figure without a target of its own.
inline void info(const char *name, double value, const char *unit)
{
    std::printf("%-46s %9.2f %s\n", name, value, unit);
}

// "name   min / median / max unit", with a target the median is measured against when
// `limit` is above 0.
inline void spread(const char *name, std::vector<double> values, const char *unit, double limit = 0)
{
    if (values.empty()) {
        std::printf("%-46s not measured\n", name);
        return;
    }
    std::sort(values.begin(), values.end());
    const double middle = median(values);
    std::printf("%-46s %8.2f / %8.2f / %8.2f %-3s", name, values.front(), middle, values.back(), unit);
    if (limit > 0)
        std::printf(" (target median <= %.2f %s: %s)", limit, unit, middle <= limit ? "met" : "over");
    std::printf("\n");
}

} // namespace BenchReport
