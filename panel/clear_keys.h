#pragma once

namespace legewort {

// The keys the unseen clear box reacts to; the window maps its toolkit's keys onto them and every
// other key onto Other, so no character can pass for one of them.
enum class ClearKey { Other, Escape, Delete };

}  // namespace legewort
