// A merge sort for order predicates that may answer true for equal elements: it asks before(right, left)
// only for an element of the right run against one of the left run, and takes the right element first
// only on true. Stable for a strict order; for a predicate that answers true on equal elements it stays
// well defined (equal elements stay together, in an order of the merges' making), where the standard
// library's sorts need a strict order.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
template <class T, class Before>
void MergeSortRange(std::vector<T>& items, std::vector<T>& scratch, std::size_t first, std::size_t last,
                    Before& before) {
    if (last - first < 2) return;
    const std::size_t middle = first + (last - first) / 2;
    MergeSortRange(items, scratch, first, middle, before);
    MergeSortRange(items, scratch, middle, last, before);
    std::size_t left = first, right = middle, out = first;
    while (left < middle && right < last) {
        if (before(items[right], items[left]))
            scratch[out++] = std::move(items[right++]);
        else
            scratch[out++] = std::move(items[left++]);
    }
    while (left < middle) scratch[out++] = std::move(items[left++]);
    while (right < last) scratch[out++] = std::move(items[right++]);
    for (std::size_t i = first; i < last; ++i) items[i] = std::move(scratch[i]);
}
} // namespace detail

template <class T, class Before>
void MergeSort(std::vector<T>& items, Before before) {
    std::vector<T> scratch(items.size());
    detail::MergeSortRange(items, scratch, 0, items.size(), before);
}

} // namespace platform
