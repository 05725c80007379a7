#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace legewort::cli {

// The month of the local date today.
std::chrono::year_month currentMonth();

// "Dezember 2026": the month's German name and the year, as UTF-8.
std::string monthAndYear(std::chrono::year_month yearMonth);

// The system's reason for a failed file operation (an errno value), in German.
std::string systemReason(int error);

// 123456 as "123.456".
std::string withThousandsPoints(std::size_t value);

}  // namespace legewort::cli
