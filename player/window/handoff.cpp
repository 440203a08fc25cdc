/*
 * Creates the registry on first call, independent of static initialisation order.
 */
#include "handoff.h"

namespace player {

HandOffs& handOffs() {
    static HandOffs registry;
    return registry;
}

}  // namespace player
