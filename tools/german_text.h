#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace legewort::cli {

// The month of the local date today.
std::chrono::year_month currentMonth();

// "Dezember 2026": the month's German name and the year, as UTF-8.
std::string monthAndYear(std::chrono::year_month yearMonth);

// 123456 as "123.456".
std::string withThousandsPoints(std::size_t value);

}  // namespace legewort::cli
