/*
 * Converts between tick counts and calendar dates, does checked date arithmetic, and moves values
 * between UTC, local time and a packed 64-bit form. DaysFromCivil turns a date into a day number
 * and Civil reverses it; the calendar getters and AddMonths are built on this pair. The fractional
 * Add methods round to whole ticks and then pass through AddTicks, which checks the range. Time
 * zone work rests on LocalOffsetAtUtc, which asks the C library for the offset at a given instant.
 */
#include "Engine/Core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "Engine/Core/Exceptions.h"

namespace Engine {

namespace {
constexpr std::int64_t KindUtcBit = std::int64_t{1} << 62;
// Unsigned because bit 63 is the sign bit of a signed 64-bit value.
constexpr std::uint64_t KindLocalBit = std::uint64_t{1} << 63;
// MaxTicks is about 3.16e18 and 2^62 about 4.61e18, so a valid tick count fits below the two kind
// bits.
constexpr std::int64_t TicksMask = (std::int64_t{1} << 62) - 1;
constexpr std::int64_t TicksCeiling = std::int64_t{1} << 62;

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    static const int cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Full years before y give 365 days each plus their leap days; cumulative adds the days before
    // the month in a common year. For 1970-01-01, 1969 years give 718685 + 492 - 19 + 4 = 719162
    // days, which matches UnixEpochTicks.
    std::int64_t yy = y - 1;
    std::int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cumulative[m - 1] + (d - 1);
    if (m > 2 && DateTime::IsLeapYear(y)) days += 1;
    return days;
}

// Rounds half away from zero. The negated comparison also rejects NaN, which must not reach the
// integer cast.
std::int64_t RoundToTicks(double value, std::int64_t scale) {
    double ticks = value * static_cast<double>(scale);
    ticks = ticks >= 0 ? std::floor(ticks + 0.5) : std::ceil(ticks - 0.5);
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks))) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
    return static_cast<std::int64_t>(ticks);
}
}  // namespace

// Rounds to whole milliseconds, not ticks: 0.0006 s becomes 1 ms (10,000 ticks) and 0.0004 s
// becomes zero.
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * 1000.0)) * TicksPerMillisecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(milliseconds)) * TicksPerMillisecond);
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The month is tested before DaysInMonth is called, because that function throws its own
    // message for a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return DateTime(UnixEpochTicks + RoundToTicks(seconds, TimeSpan::TicksPerSecond), kind);
}

// Reads the ticks as they stand, whatever the kind. A double is exact only up to 2^53 ticks, about
// 28.5 years from 1970, so later results may lose the last tick digits.
double DateTime::ToUnixSeconds() const {
    return static_cast<double>(_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Peels off whole cycles of 400, 100, 4 and 1 years (146097, 36524, 1461 and 365 days), leaving n
// as the zero-based day of the year, from which whole months are then subtracted.
void DateTime::Civil(int& year, int& month, int& day) const {
    std::int64_t n = _ticks / TimeSpan::TicksPerDay;
    std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // The last day of a 400-year cycle would count as a fifth century, and the last day of a leap
    // year as a fifth year, hence both caps. Day 146096 gives y100 = 4, capped to 3, then y4 = 24,
    // y1 = 4, capped to 3, and n = 365: 31 December of year 400.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    int m = 1;
    while (n >= DaysInMonth(year, m)) {
        n -= DaysInMonth(year, m);
        ++m;
    }
    month = m;
    day = static_cast<int>(n) + 1;
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    // Day numbers count from zero, hence the 1: for 2024-03-01 the difference is 60 and the result
    // 61.
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // For a positive amount the limit is compared with MaxTicks - ticks, so the sum is not formed
    // until it is known to fit.
    if ((ticks > 0 && _ticks > MaxTicks - ticks) || (ticks < 0 && _ticks < -ticks)) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(_ticks + ticks, _kind);
}
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(RoundToTicks(ms, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double s) const { return AddTicks(RoundToTicks(s, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(RoundToTicks(m, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double h) const { return AddTicks(RoundToTicks(h, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double d) const { return AddTicks(RoundToTicks(d, TimeSpan::TicksPerDay)); }

// Counts months from year 0, then splits the total again. The day is cut to the length of the new
// month and the time of day is kept: 2024-01-31 plus 1 gives total 24289, so year 2024, month 2,
// day 29.
DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw ArgumentOutOfRangeException("Months value must be in range.");
    int y, m, d;
    Civil(y, m, d);
    int total = (y * 12 + (m - 1)) + months;
    int ny = total / 12;
    int nm = total % 12 + 1;
    // A negative total can make nm less than 1, but ny is then below 1 too, so this check must
    // come before DaysInMonth.
    if (ny < 1 || ny > 9999) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
    int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + _ticks % TimeSpan::TicksPerDay, _kind);
}
DateTime DateTime::AddYears(int years) const {
    // 10000 years are 120000 months, the limit of AddMonths. Going through months also turns 29
    // February into the 28th in a common year.
    if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("Years value must be in range.");
    return AddMonths(years * 12);
}

// Positive east of Greenwich. If the C library cannot convert the instant, the offset is zero.
TimeSpan DateTime::LocalOffsetAtUtc(std::int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return TimeSpan();
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The offset of a local wall time: try the offset at the instant read as UTC, then correct once.
    std::int64_t guess = _ticks - LocalOffsetAtUtc(_ticks).Ticks();
    // Matters near a clock change. If +1 h becomes +2 h at 01:00 UTC, local 01:30 first reads +2 h
    // and guesses 23:30 the day before; the offset there is +1 h, which gives 00:30 UTC.
    std::int64_t utc = _ticks - LocalOffsetAtUtc(guess).Ticks();
    if (utc < 0) utc = 0;
    if (utc > MaxTicks) utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    std::int64_t local = _ticks + LocalOffsetAtUtc(_ticks).Ticks();
    // Near either end of the calendar the offset can push the result out of range; it is clamped
    // because the constructor would throw.
    if (local < 0) local = 0;
    if (local > MaxTicks) local = MaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    switch (_kind) {
        case DateTimeKind::Utc:
            return _ticks | KindUtcBit;
        case DateTimeKind::Local: {
            std::int64_t utc = _ticks - LocalOffsetAtUtc(ToUniversalTime().Ticks()).Ticks();
            if (utc < 0) utc += TicksCeiling;
            // The kind bit is set in unsigned arithmetic, so the packed local value is a negative
            // number.
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | KindLocalBit);
        }
        default:
            return _ticks;
    }
}

DateTime DateTime::FromBinary(std::int64_t data) {
    std::uint64_t bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = data & TicksMask;
    // The local bit is tested first, so data with both kind bits set reads as local.
    if (bits & KindLocalBit) {
        if (ticks > TicksCeiling - TimeSpan::TicksPerDay) ticks -= TicksCeiling;
        if (ticks < 0 || ticks > MaxTicks) throw ArgumentException("The binary data must result in a DateTime value.");
        std::int64_t local = ticks + LocalOffsetAtUtc(ticks).Ticks();
        if (local < 0) local += TimeSpan::TicksPerDay;
        if (local < 0 || local > MaxTicks) throw ArgumentException("The binary data must result in a DateTime value.");
        return DateTime(local, DateTimeKind::Local);
    }
    // The 62 tick bits can hold more than MaxTicks, so the range needs checking even after
    // masking.
    if (ticks > MaxTicks) throw ArgumentException("The binary data must result in a DateTime value.");
    return DateTime(ticks, (bits & static_cast<std::uint64_t>(KindUtcBit)) ? DateTimeKind::Utc
                                                                           : DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[48];
    // The fraction is the tick count within the second, padded to seven digits: 1 ms is 10,000
    // ticks and prints as .0010000. Local and unspecified values look alike, as only UTC gets a
    // suffix.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", y, m, d, Hour(), Minute(), Second(),
                  static_cast<long long>(_ticks % TimeSpan::TicksPerSecond), _kind == DateTimeKind::Utc ? "Z" : "");
    return buf;
}

}  // namespace Engine
