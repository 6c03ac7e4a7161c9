/*
 * Holds the one shared table, built on the first call.
 */
#include "game/common/DialogLinks.h"

DialogLinks& DialogLinks::Get() {
    static DialogLinks links;
    return links;
}
