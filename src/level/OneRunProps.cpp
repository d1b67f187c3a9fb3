/*
 * One pass changes only marked rows, so a second call finds nothing to do.
 */
#include "level/OneRunProps.h"

namespace game {

void LockOneRunProps(GameData& data) {
    for (Prop& row : data.unlockProps) {
        if (!row.freeForOneRun) continue;
        row.unlock = false;
        row.freeForOneRun = false;
    }
}

}  // namespace game
