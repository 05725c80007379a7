#include "german_text.h"

#include <array>
#include <ctime>

namespace legewort::cli {

std::chrono::year_month currentMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year(local.tm_year + 1900) /
           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1));
}

std::string monthAndYear(std::chrono::year_month yearMonth) {
    static constexpr std::array<const char*, 12> kMonths = {
        "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const unsigned month = static_cast<unsigned>(yearMonth.month());
    return std::string(kMonths.at(month - 1)) + " " +
           std::to_string(static_cast<int>(yearMonth.year()));
}

std::string withThousandsPoints(std::size_t value) {
    std::string digits = std::to_string(value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, '.');
    }
    return digits;
}

}  // namespace legewort::cli
