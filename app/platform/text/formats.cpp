/*
 * Turns byte counts and times into text for the user. `byteCountText` divides by 1000 until the
 * rounded figure fits below 1000 in its unit. `dateText` and `dateTimeText` each keep one
 * `DateFormat` per thread, so its cached state needs no lock.
 */
#include "platform/text/formats.h"

#include <QLocale>

#include <unicode/udat.h>

#include <array>
#include <cmath>
#include <memory>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

/// Qt has no abbreviated date style, so ICU writes these. Opening a format is slow; one is kept per locale.
class DateFormat {
public:
    explicit DateFormat(UDateFormatStyle timeStyle) : timeStyle_(timeStyle) {}

    QString text(std::chrono::sys_seconds time) {
        UErrorCode status = U_ZERO_ERROR;
        // A failed open leaves `format_` null, so the next call tries again. This call then
        // returns an empty string, since ICU does nothing when given a failed status.
        if (const QLocale locale; !format_ || locale != locale_) {
            locale_ = locale;
            const std::string name = locale.language() == QLocale::C ? "en_US" : locale.name().toStdString();
            format_.reset(udat_open(timeStyle_, UDAT_MEDIUM, name.c_str(), nullptr, 0, nullptr, 0, &status));
        }
        std::array<char16_t, 128> buffer{};
        const UDate milliseconds = static_cast<double>(time.time_since_epoch().count()) * 1000;
        const int length =
            udat_format(format_.get(), milliseconds, buffer.data(), buffer.size(), nullptr, &status);
        return U_SUCCESS(status) ? QString::fromUtf16(buffer.data(), length) : QString();
    }

private:
    UDateFormatStyle timeStyle_;
    QLocale locale_;
    std::unique_ptr<UDateFormat, void (*)(UDateFormat*)> format_{nullptr, udat_close};
};

} // namespace

QString byteCountText(std::int64_t bytes) {
    if (bytes == 0) {
        return u"Zero KB"_s;
    }
    // The magnitude is taken as a double, since that of the lowest 64-bit value does not fit the
    // integer type.
    auto amount = static_cast<double>(bytes);
    if (std::abs(amount) < 1000) {
        return counted(bytes, u"byte", u"bytes");
    }

    struct Unit {
        QStringView name;
        double steps; ///< How finely one unit is divided when shown.
    };
    static constexpr std::array units{Unit{u"KB", 1},   Unit{u"MB", 10},  Unit{u"GB", 100},
                                      Unit{u"TB", 100}, Unit{u"PB", 100}, Unit{u"EB", 100}};
    for (const Unit& unit : units) {
        // Rounding comes before the test, so 999,999 bytes never show as "1000 KB": that figure is
        // refused, and the next unit gives round(999.999 * 10 / 1000) / 10, "1 MB".
        const double rounded = std::round(amount * unit.steps / 1000) / unit.steps;
        if (std::abs(rounded) < 1000) {
            return QLocale()
                .toString(rounded, 'f', QLocale::FloatingPointShortest)
                .append(u' ')
                .append(unit.name);
        }
        amount /= 1000;
    }
    // The largest 64-bit amount is about 9.22 EB, so the last unit accepts whatever reaches it.
    Q_UNREACHABLE();
}

QString dateText(std::chrono::sys_seconds time) {
    thread_local DateFormat format(UDAT_NONE);
    return format.text(time);
}

QString dateTimeText(std::chrono::sys_seconds time) {
    thread_local DateFormat format(UDAT_SHORT);
    return format.text(time);
}

} // namespace korvane::platform
