/*
 * Lets a Qt scroll bar, whose positions run 0..32767, stand for a logical value of the full 32-bit
 * range. Attach resets the bar and connects its valueChanged to Change. SetValue, SetMin and
 * SetMax clamp the value and write the bar through PositionFor and WriteClientPosition. Change
 * turns a move of the bar back into a value, either as one logical step or in proportion. cache_
 * holds the bar's last-read state, and its value field is the baseline Change measures each move
 * from. recursing_ is raised around every write this object makes, so its own writes never
 * re-enter Change.
 */
#include "shell/scroll_bar_ex.h"

#include <QScrollBar>
#include <cmath>
#include <cstdlib>

namespace korvell::ui {

namespace {

// Round half to even, as every rounding of the program.
std::int64_t RoundEven(double value) {
    // nearbyint follows the current rounding mode, by default round-to-nearest-even: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace

// Without this the lambda, which captures this, could still run from a bar that outlives the
// object.
CScrollBarEx1::~CScrollBarEx1() {
    QObject::disconnect(connection_);
}

void CScrollBarEx1::Attach(QObject* client) {
    auto* bar = qobject_cast<QScrollBar*>(client);
    if (!bar) {
        // Thrown before any member changes, so the previous client and its connection stay in
        // place.
        throw HugeScrollError(HugeScrollError::kNotAScrollBar, "CHugeScroll",
                              "Client object must be a scrollbar.");
    }
    // Only one bar at a time may drive Change.
    QObject::disconnect(connection_);
    client_ = bar;
    recursing_ = true;
    bar->setRange(0, 32767);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setValue(0);
    recursing_ = false;
    // Starts the cache from the freshly reset bar, so the first move is measured from position 0.
    ReadClient();
    connection_ = QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] {
        if (!recursing_) Change();
    });
}

void CScrollBarEx1::ReadClient() {
    if (!client_) return;
    cache_ = {client_->value(), client_->minimum(), client_->maximum(), client_->singleStep(),
              client_->pageStep()};
}

// Example with range 0..1,000,000 on a bar of 0..32767: value 250,000 gives 32767 × 0.25 =
// 8191.75, rounded to 8192. With the range reversed it gives 32767 − 8191.75 = 24575.25, rounded
// to 24575. An empty range gives the bar's minimum.
int CScrollBarEx1::PositionFor(Long value) const {
    const double span = std::abs(double(max_) - double(min_));
    const double clientSpan = double(cache_.max) - double(cache_.min);
    const double distance = span == 0 ? 0 : clientSpan * std::abs(double(value) - Bottom()) / span;
    return int(RoundEven(max_ < min_ ? cache_.max - distance : cache_.min + distance));
}

void CScrollBarEx1::SetValue(Long value) {
    ReadClient();
    // Bottom and Top order the ends, so the clamp also works for a reversed range.
    value_ = std::clamp(value, Bottom(), Top());
    WriteClientPosition(PositionFor(value_));
}

void CScrollBarEx1::SetMax(Long max) {
    max_ = max;
    if (min_ == max_) {
        value_ = max_;
    } else if (value_ > Top()) {
        value_ = Top();
    }
    SetValue(value_);
}

void CScrollBarEx1::SetMin(Long min) {
    min_ = min;
    if (max_ == min_) {
        value_ = min_;
    } else if (max_ > min_ ? value_ < min_ : value_ < max_) {
        value_ = min_;
    }
    SetValue(value_);
}

void CScrollBarEx1::Change() {
    if (!client_) return;
    const int position = client_->value();
    // In a reversed range, moving the thumb up lowers the value, so the sign is flipped.
    int movement = position - cache_.value;
    if (max_ < min_) movement = -movement;
    // Read after the movement is taken, because it overwrites the cached position with the new
    // one.
    ReadClient();
    const int size = std::abs(movement);
    // A move exactly as long as the bar's page or single step counts as a track or arrow click.
    // The page step is tested first. With the Attach steps, a one-position arrow move changes the
    // value by SmallChange.
    if (size != 0 && (size == cache_.largeStep || size == cache_.smallStep)) {
        const Long step = size == cache_.largeStep ? largeChange_ : smallChange_;
        // The sum is formed in 64 bits, so value plus step cannot overflow before the clamp.
        const std::int64_t next =
            std::int64_t(value_) + (movement > 0 ? step : -std::int64_t(step));
        value_ = Long(std::clamp<std::int64_t>(next, Bottom(), Top()));
    } else {
        // A drag maps in proportion: position 8192 of 0..32767 over 0..1,000,000 gives about
        // 250,007.6, rounded to 250,008.
        const double span = std::abs(double(max_) - double(min_));
        const double clientSpan = std::abs(double(cache_.max) - double(cache_.min));
        const double amount =
            clientSpan == 0 ? 0 : span * std::abs(double(position) - cache_.min) / clientSpan;
        const std::int64_t next =
            max_ < min_ ? RoundEven(Top() - amount) : RoundEven(Bottom() + amount);
        value_ = Long(std::clamp<std::int64_t>(next, Bottom(), Top()));
    }
    // The thumb snaps to where the new value maps, so cache_ and the bar agree.
    WriteClientPosition(PositionFor(value_));
}

void CScrollBarEx1::WriteClientPosition(int position) {
    if (!client_) return;
    // The thumb sits at an end only when the value is at the end that the thumb position stands
    // for; one step in from it otherwise, so a value near an end never looks like the end.
    const Long valueAtMinEnd = min_;  // the client minimum stands for Min in either direction
    const Long valueAtMaxEnd = max_;
    // Example: over 0..1,000,000, value 10 maps to position 0, so the thumb is set to 1. A bar
    // with no span is left alone.
    if (position == cache_.min && value_ != valueAtMinEnd && cache_.max > cache_.min) {
        position = cache_.min + 1;
    } else if (position == cache_.max && value_ != valueAtMaxEnd && cache_.max > cache_.min) {
        position = cache_.max - 1;
    }
    recursing_ = true;
    client_->setValue(position);
    recursing_ = false;
    // The value is read back because setValue keeps it inside the bar's range; this becomes the
    // baseline for the next Change.
    cache_.value = client_->value();
}

}  // namespace korvell::ui
