#include "Tamber/UserData/DateText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Kovrin::Tamber::Core::Internal {

std::string FormatInvariantDate(const Engine::DateTime& date) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(),
                  date.Hour(), date.Minute(), date.Second());
    return buffer;
}

namespace {

// Reads 1 to `maxDigits` digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool TryParseInvariantDate(std::string_view text, Engine::DateTime& date) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, year)) {
        return false;
    }
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ')) return false;
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute)) {
            return false;
        }
        if (pos < text.size() && (!Expect(text, pos, ':') || !ReadNumber(text, pos, 2, second))) return false;
        if (pos != text.size()) return false;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > Engine::DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    date = Engine::DateTime(year, month, day, hour, minute, second, 0, Engine::DateTimeKind::Utc);
    return true;
}

std::string FormatTimeSpan(const Engine::TimeSpan& span) {
    const bool negative = span.Ticks() < 0;
    const std::int64_t ticks = negative ? -span.Ticks() : span.Ticks();
    const long long days = static_cast<long long>(ticks / Engine::TimeSpan::TicksPerDay);
    const int hours = static_cast<int>(ticks / Engine::TimeSpan::TicksPerHour % 24);
    const int minutes = static_cast<int>(ticks / Engine::TimeSpan::TicksPerMinute % 60);
    const int seconds = static_cast<int>(ticks / Engine::TimeSpan::TicksPerSecond % 60);
    const int fraction = static_cast<int>(ticks % Engine::TimeSpan::TicksPerSecond);
    char dayPart[32] = "";
    if (days > 0) std::snprintf(dayPart, sizeof dayPart, "%lld.", days);
    char fractionPart[16] = "";
    if (fraction > 0) std::snprintf(fractionPart, sizeof fractionPart, ".%07d", fraction);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s%s%02d:%02d:%02d%s", negative ? "-" : "", dayPart, hours, minutes, seconds,
                  fractionPart);
    return buffer;
}

std::string ToLowerInvariant(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace Kovrin::Tamber::Core::Internal
