#pragma once

namespace legewort {

// The key codes the unseen clear box reacts to; the window maps its toolkit's keys onto them and
// every other key onto kOtherKey, so no character can pass for one of them.
inline constexpr int kOtherKey = 0;
inline constexpr int kEscapeKey = 27;
inline constexpr int kDeleteKey = 46;

}  // namespace legewort
