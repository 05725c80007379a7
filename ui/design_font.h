#pragma once

#include <QFont>

namespace legewort {

// The typefaces of the design, each with the look-alikes a Linux desktop usually has.
enum class Face { Arial, MsSansSerif };

QFont designFont(Face face, double pointSize, bool bold = false);

}  // namespace legewort
