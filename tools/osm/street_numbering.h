// The house numbers along one street of an import (a chain of joined ways),
// as the numbers its segments' ends carry. The map gives a segment one
// number at each end and the address search finds a number by straight
// interpolation between them, on the first segment whose range holds it;
// so the numbers must grow steadily along the street, or a number would
// be found twice. They are fitted so: the positions of the houses, taken
// in the order of their numbers, are made to move steadily along the
// street (least squares), and the numbers between fitted houses run
// straight from one to the next. Houses on both sides of a street numbered
// odd and even share the one range each segment has; where the two sides'
// numbers disagree the fit goes between them.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace osmimport {

// How a street's two sides are numbered, as its houses show: both along
// the street at one rate, odd and even interleaved (a house stands within
// kSidesAgree metres, in the median, of where the other side's numbers
// reach its own give or take one); up one side and back down the other;
// both along the street but at different rates (or one side's numbers
// ahead of the other's), which the one range a segment holds for both
// sides cannot follow; one side only, or too few houses to tell (fewer
// than two, or a single number, on a side).
enum class StreetSides { OneRate, UpAndBack, DifferentRates, OneSide };
inline constexpr int kStreetSidesKinds = 4;
inline constexpr double kSidesAgree = 8;  // metres

// Numbers fitted to one set of a street's houses.
class NumberRun {
public:
    // Fits the numbers to `houses` (position, value) on a street `length`
    // metres long. Beyond the last houses at either end the numbers stay
    // as they are there: a street often goes on as another way of the map,
    // whose own houses must be found there and not here. `endSpread`: how
    // far in from an end of the street the houses standing beyond that end
    // are spread.
    void fit(const std::vector<std::pair<double, double>>& houses, double length, double endSpread);

    // The number at `pos`.
    double at(double pos) const;
    // How far `pos` lies from the stretch where the numbers are between
    // `low` and `high`; 0 inside it.
    double distanceTo(double pos, double low, double high) const;
    // The positions where the numbers change their rate: where a segment
    // would have to end for the numbers between to lie straight.
    const std::vector<std::pair<double, double>>& knots() const { return knots_; }
    // The position of the knot a few metres in from an end where houses
    // beyond that end are spread; -1 when there is none.
    double endKnot(bool atStart) const { return atStart ? startKnot_ : endKnot_; }

private:
    std::vector<std::pair<double, double>> knots_;  // (position, u), positions rising
    double sense_ = 1;                              // -1 when the numbers fall along the street; u = sense x value
    double startKnot_ = -1, endKnot_ = -1;
};

class StreetNumbering {
public:
    // Numbers in the street's second direction (E where the first is W)
    // are given negative: the street is numbered through zero.
    std::string direction, otherDirection;
    std::map<std::string, int> zips;  // the postcodes of its house numbers, with their counts

    // A house at `pos` metres along the street, on its left or right.
    void add(double pos, double value, bool left) { houses_.push_back({pos, value, left}); }
    bool empty() const { return houses_.empty(); }

    // A run over all the houses; and where the two sides' numbers do not
    // overlap (a street numbered up one side and back down the other), a
    // run for each side after it, for the street's segments given twice,
    // once with each.
    void fit(double length, double endSpread);
    const std::vector<NumberRun>& runs() const { return runs_; }
    // How its two sides are numbered, after fit.
    StreetSides sides() const { return sides_; }

    std::string directionOf(double value) const;

private:
    struct House {
        double pos, value;
        bool left;
    };
    std::vector<House> houses_;
    std::vector<NumberRun> runs_;
    StreetSides sides_ = StreetSides::OneSide;
};

}  // namespace osmimport
