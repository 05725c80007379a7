/*
 * Builds the default items; every item not set here stays empty.
 */
#include "ini_items.h"

namespace legewort {

IniItems IniItems::defaults() {
    IniItems items;
    items[kTitle] = "Legewort-Check";
    items[kViewSize] = "-";
    items[kEntryCount] = "0";
    return items;
}

}  // namespace legewort
