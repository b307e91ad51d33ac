#pragma once
// Pairs up the items two sequences share, in order, leaving out as few as it
// can (a shortest edit between them, found in time that grows with the number
// of edits, so two nearly equal frames cost little).
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Fills `pairs` with (i, j), i of the first sequence (n items) and j of the
// second (m items), same(i, j) true, both increasing, as many as a shortest
// edit keeps. False (pairs left empty) when more than maxEdits insertions and
// deletions would be needed.
template <class Same>
bool MatchInOrder(size_t n, size_t m, Same&& same, size_t maxEdits,
                  std::vector<std::pair<size_t, size_t>>& pairs) {
    pairs.clear();
    const long most = static_cast<long>(std::min(n + m, maxEdits));
    const long ln = static_cast<long>(n), lm = static_cast<long>(m);
    // front[d][k + d]: how far along the first sequence the furthest reach on
    // diagonal k (x - y) gets with d edits.
    std::vector<std::vector<long>> front;
    for (long d = 0; d <= most; ++d) {
        std::vector<long> reach(static_cast<size_t>(2 * d + 1));
        const std::vector<long>* last = d > 0 ? &front.back() : nullptr;
        auto lastAt = [&](long k) { return (*last)[static_cast<size_t>(k + d - 1)]; };
        for (long k = -d; k <= d; k += 2) {
            long x;
            if (d == 0)
                x = 0;
            else if (k == -d || (k != d && lastAt(k - 1) < lastAt(k + 1)))
                x = lastAt(k + 1);  // an item of the second sequence left out
            else
                x = lastAt(k - 1) + 1;  // an item of the first left out
            long y = x - k;
            while (x < ln && y < lm && same(static_cast<size_t>(x), static_cast<size_t>(y))) {
                ++x;
                ++y;
            }
            reach[static_cast<size_t>(k + d)] = x;
            if (x < ln || y < lm) continue;
            // Found: walk back through the fronts, taking each diagonal run.
            front.push_back(std::move(reach));
            long cx = ln, cy = lm;
            for (long e = d; e >= 0; --e) {
                const long ck = cx - cy;
                long sx = 0, sy = 0;  // where this front's diagonal run starts
                long px = 0, py = 0;  // the point before the edit
                if (e > 0) {
                    const std::vector<long>& before = front[static_cast<size_t>(e - 1)];
                    auto at = [&](long kk) { return before[static_cast<size_t>(kk + e - 1)]; };
                    const bool down = ck == -e || (ck != e && at(ck - 1) < at(ck + 1));
                    const long pk = down ? ck + 1 : ck - 1;
                    px = at(pk);
                    py = px - pk;
                    sx = down ? px : px + 1;
                    sy = down ? py + 1 : py;
                }
                for (long i = cx - sx; i-- > 0;)
                    pairs.emplace_back(static_cast<size_t>(sx + i), static_cast<size_t>(sy + i));
                cx = px;
                cy = py;
            }
            std::reverse(pairs.begin(), pairs.end());
            return true;
        }
        front.push_back(std::move(reach));
    }
    return false;
}

}  // namespace platform
