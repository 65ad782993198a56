#include "street_numbering.h"

#include <algorithm>
#include <cmath>

namespace osmimport {
namespace {

constexpr double kSpread = 1;           // metres each side: houses fitted to one place are spread over this
constexpr double kTypicalRate = 0.1;    // numbers per metre where a street has a single house number
constexpr double kSamePosition = 1e-6;  // metres
// The two sides of a street are numbered each on its own when their
// numbers overlap by less than this part of the narrower side's.
constexpr double kSidesApart = 0.1;
// A house is left out of the fit when leaving it out moves the others'
// fitted positions by this many metres in all: one number standing far out
// of its sequence (a 137 among the 14s, a second 3 down the street, a house
// whose foot falls on the far end of a ring) would otherwise pull its
// neighbours in number to it.
constexpr double kOutOfSequence = 150;

// The houses (u, position; u rising) but `without` (none when out of
// range), their positions pooled until they rise with the numbers (pool
// adjacent violators): blocks of consecutive houses fitted to one place,
// the mean of their positions; houses of one number always in one block.
struct Block {
    double uLow, uHigh, sum, weight;
    size_t first;  // the block's first house, counted without `without`
    double pos() const { return sum / weight; }
};
std::vector<Block> pooled(const std::vector<std::pair<double, double>>& byNumber, size_t without) {
    std::vector<Block> blocks;
    size_t kept = 0;
    for (size_t i = 0; i < byNumber.size(); ++i) {
        if (i == without) continue;
        const auto [u, pos] = byNumber[i];
        if (!blocks.empty() && blocks.back().uHigh == u)
            blocks.back().sum += pos, blocks.back().weight += 1;
        else
            blocks.push_back({u, u, pos, 1, kept});
        ++kept;
        while (blocks.size() >= 2 && blocks[blocks.size() - 2].pos() >= blocks.back().pos() - kSamePosition) {
            const Block b = blocks.back();
            blocks.pop_back();
            Block& a = blocks.back();
            a.sum += b.sum, a.weight += b.weight, a.uHigh = b.uHigh;
        }
    }
    return blocks;
}

// How far the houses but `without` stand in all from the positions the
// pooling gives them.
double poolingCost(const std::vector<std::pair<double, double>>& byNumber, size_t without) {
    const std::vector<Block> blocks = pooled(byNumber, without);
    double cost = 0;
    size_t k = 0, kept = 0;
    for (size_t i = 0; i < byNumber.size(); ++i) {
        if (i == without) continue;
        if (k + 1 < blocks.size() && blocks[k + 1].first == kept) ++k;
        cost += std::abs(byNumber[i].second - blocks[k].pos());
        ++kept;
    }
    return cost;
}

}  // namespace

void NumberRun::fit(const std::vector<std::pair<double, double>>& houses, double length, double endSpread) {
    knots_.clear();
    startKnot_ = endKnot_ = -1;
    if (houses.empty()) return;
    // Whether the numbers rise or fall along the street: the sign of the
    // least-squares line through the houses.
    double mx = 0, my = 0;
    for (auto [x, y] : houses) mx += x, my += y;
    mx /= static_cast<double>(houses.size());
    my /= static_cast<double>(houses.size());
    double sxy = 0;
    for (auto [x, y] : houses) sxy += (x - mx) * (y - my);
    sense_ = sxy < 0 ? -1 : 1;

    // The houses in the order of their numbers (u rises), one number at
    // the mean of its houses (12 and 12a), then the positions pooled until
    // they rise with the numbers (pool adjacent violators).
    std::vector<std::pair<double, double>> byNumber;
    for (auto [pos, value] : houses) byNumber.push_back({sense_ * value, pos});
    std::sort(byNumber.begin(), byNumber.end());
    // The houses out of sequence moved to their neighbour in number, one at
    // a time, the one whose leaving out moves the others most first; at most
    // a quarter of them. Their numbers stay in the street's range.
    for (size_t left = byNumber.size() / 4; left > 0 && byNumber.size() > 2; --left) {
        const double cost = poolingCost(byNumber, byNumber.size());
        size_t worst = byNumber.size();
        double best = cost - kOutOfSequence;
        for (size_t i = 0; i < byNumber.size(); ++i)
            if (const double c = poolingCost(byNumber, i); c < best) best = c, worst = i;
        if (worst == byNumber.size()) break;
        byNumber[worst].second = worst > 0 ? byNumber[worst - 1].second : byNumber[worst + 1].second;
    }
    const std::vector<Block> blocks = pooled(byNumber, byNumber.size());

    if (blocks.size() == 1 && blocks[0].uLow == blocks[0].uHigh) {
        // One number: one number less and more a little way either side.
        const double u = blocks[0].uLow, pos = blocks[0].pos(), d = 1 / kTypicalRate;
        const double from = std::max(0.0, pos - d), to = std::min(length, pos + d);
        if (from < pos) knots_.push_back({from, u - 1});
        knots_.push_back({pos, u});
        if (to > pos) knots_.push_back({to, u + 1});
    } else {
        // A block of several numbers at one place is spread a little along
        // the street, those beyond an end inward from it.
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            if (b.uLow == b.uHigh) {
                knots_.push_back({b.pos(), b.uLow});
                continue;
            }
            const double before = i > 0 ? (b.pos() - blocks[i - 1].pos()) / 4 : 1e300;
            const double after = i + 1 < blocks.size() ? (blocks[i + 1].pos() - b.pos()) / 4 : 1e300;
            if (b.pos() <= kSamePosition) {
                const double in = std::min({endSpread, 2 * after, length});
                knots_.push_back({0, b.uLow});
                knots_.push_back({in, b.uHigh});
                startKnot_ = in;
            } else if (b.pos() >= length - kSamePosition) {
                const double in = std::min({endSpread, 2 * before, length});
                knots_.push_back({length - in, b.uLow});
                knots_.push_back({length, b.uHigh});
                endKnot_ = length - in;
            } else {
                const double h = std::min({kSpread, before, after, b.pos(), length - b.pos()});
                knots_.push_back({b.pos() - h, b.uLow});
                knots_.push_back({b.pos() + h, b.uHigh});
            }
        }
    }
}

double NumberRun::at(double pos) const {
    if (knots_.empty()) return 0;
    if (pos <= knots_.front().first) return sense_ * knots_.front().second;
    if (pos >= knots_.back().first) return sense_ * knots_.back().second;
    const auto hi = std::upper_bound(knots_.begin(), knots_.end(), std::pair{pos, 1e300});
    const auto lo = hi - 1;
    const double u = hi->first > lo->first
                         ? lo->second + (hi->second - lo->second) * (pos - lo->first) / (hi->first - lo->first)
                         : hi->second;
    return sense_ * u;
}

double NumberRun::distanceTo(double pos, double low, double high) const {
    if (knots_.empty()) return 0;
    const double uLow = std::min(sense_ * low, sense_ * high), uHigh = std::max(sense_ * low, sense_ * high);
    // The u of the knots rises along the street: the stretch runs from
    // where u first reaches uLow to where it last is at most uHigh.
    double from = knots_.front().first, to = knots_.back().first;
    if (knots_.front().second < uLow) {
        from = 1e300;
        for (size_t k = 1; k < knots_.size(); ++k)
            if (const auto& a = knots_[k - 1], &b = knots_[k]; b.second >= uLow) {
                from = a.first + (b.first - a.first) * (uLow - a.second) / (b.second - a.second);
                break;
            }
    }
    if (knots_.back().second > uHigh) {
        to = -1e300;
        for (size_t k = knots_.size() - 1; k > 0; --k)
            if (const auto& a = knots_[k - 1], &b = knots_[k]; a.second <= uHigh) {
                to = a.first + (b.first - a.first) * (uHigh - a.second) / (b.second - a.second);
                break;
            }
    }
    return pos < from ? from - pos : pos > to ? pos - to : 0;
}

std::string StreetNumbering::directionOf(double value) const {
    const std::string& d = value >= 0 ? direction : otherDirection;
    return d.empty() ? "." : d;
}

void StreetNumbering::fit(double length, double endSpread) {
    runs_.clear();
    if (houses_.empty()) return;
    std::vector<std::pair<double, double>> all, side[2];
    double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
    for (const House& h : houses_) {
        all.push_back({h.pos, h.value});
        side[h.left].push_back({h.pos, h.value});
        low[h.left] = std::min(low[h.left], h.value);
        high[h.left] = std::max(high[h.left], h.value);
    }
    const double overlap = std::min(high[0], high[1]) - std::max(low[0], low[1]);
    const double narrower = std::min(high[0] - low[0], high[1] - low[1]);
    runs_.emplace_back().fit(all, length, endSpread);
    sides_ = StreetSides::OneSide;
    if (side[0].size() < 2 || side[1].size() < 2 || narrower <= 0) return;
    if (overlap < kSidesApart * narrower) {
        sides_ = StreetSides::UpAndBack;
        for (const auto& houses : side) runs_.emplace_back().fit(houses, length, endSpread);
        return;
    }
    // Each side's houses against the other side's own numbers, where they
    // reach that far.
    NumberRun own[2];
    for (int s = 0; s < 2; ++s) own[s].fit(side[s], length, endSpread);
    std::vector<double> off;
    for (int s = 0; s < 2; ++s)
        for (auto [pos, value] : side[s])
            if (value >= low[1 - s] && value <= high[1 - s])
                off.push_back(own[1 - s].distanceTo(pos, value - 1, value + 1));
    std::nth_element(off.begin(), off.begin() + static_cast<long>(off.size() / 2), off.end());
    sides_ = !off.empty() && off[off.size() / 2] > kSidesAgree ? StreetSides::DifferentRates : StreetSides::OneRate;
}

}  // namespace osmimport
