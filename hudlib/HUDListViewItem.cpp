/*
 * Walks a row's links; zero or negative n returns the start cell.
 */
#include "hudlib/HUDListViewItem.h"

CHUDListViewItem* CHUDListViewItem::GetNext(CHUDListViewItem* cell, int n) {
    for (int i = 0; cell && i < n; ++i) cell = static_cast<CHUDListViewItem*>(cell->CHUDItem::GetNext());
    return cell;
}
