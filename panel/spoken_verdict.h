#pragma once

#include <string>

#include "panel/check_panel_state.h"

namespace legewort {

// The verdict of the check run just made, as a screen reader says it. It starts with the verdict
// line as shown; for several words it names those not allowed, which the window shows only by
// colour, and the stop for a word that cannot be checked is put in words. Meant for the state
// right after a check run: later operations may empty the entries it reads.
std::string spokenVerdict(const CheckPanelState& state);

}  // namespace legewort
