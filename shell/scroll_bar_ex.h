#pragma once
// CScrollBarEx1 lets an ordinary scroll bar, whose positions run 0..32767, drive a value of the
// full 32-bit range. The bar becomes a proportional view of the value: a drag of the thumb sets
// the value in proportion, while an arrow or track click moves it by the logical SmallChange or
// LargeChange, so fine steps still work across a range of millions. Min may be above Max (a
// reversed range). The thumb reaches an end of the bar only when the value is at that end.

#include <QMetaObject>
#include <QPointer>
#include <cstdint>
#include <stdexcept>
#include <string>

class QObject;
class QScrollBar;

namespace korvell::ui {

// Attach was given something other than a scroll bar.
class HugeScrollError : public std::runtime_error {
  public:
    static constexpr std::uint32_t kNotAScrollBar = 0x80040401;
    HugeScrollError(std::uint32_t number, std::string source, const std::string& description)
        : std::runtime_error(description), number_(number), source_(std::move(source)) {}
    std::uint32_t Number() const { return number_; }
    const std::string& Source() const { return source_; }

  private:
    std::uint32_t number_;
    std::string source_;
};

class CScrollBarEx1 {
  public:
    using Long = std::int32_t;

    CScrollBarEx1() = default;
    ~CScrollBarEx1();
    CScrollBarEx1(const CScrollBarEx1&) = delete;
    CScrollBarEx1& operator=(const CScrollBarEx1&) = delete;

    // Takes the scroll bar as the client: its range becomes 0..32767, small step 1, large step
    // 10, position 0, and its moves call Change. Anything else throws HugeScrollError and keeps
    // the previous client.
    void Attach(QObject* client);
    QScrollBar* Client() const { return client_; }

    Long Value() const { return value_; }
    void SetValue(Long value);
    Long Min() const { return min_; }
    void SetMin(Long min);
    Long Max() const { return max_; }
    void SetMax(Long max);
    Long SmallChange() const { return smallChange_; }
    void SetSmallChange(Long step) { smallChange_ = step; }
    Long LargeChange() const { return largeChange_; }
    void SetLargeChange(Long step) { largeChange_ = step; }
    // True only while this object itself moves the client.
    bool Recursing() const { return recursing_; }

    // The client moved (by the user): follow it. Attach connects this to the client's moves.
    void Change();

  private:
    struct ClientState {
        int value = 0, min = 0, max = 32767, smallStep = 1, largeStep = 10;
    };
    void ReadClient();
    Long Bottom() const { return std::min(min_, max_); }
    Long Top() const { return std::max(min_, max_); }
    int PositionFor(Long value) const;
    void WriteClientPosition(int position);

    QPointer<QScrollBar> client_;
    QMetaObject::Connection connection_;
    ClientState cache_;
    Long value_ = 0;
    Long min_ = 0;
    Long max_ = 32767;
    Long smallChange_ = 1;
    Long largeChange_ = 1;
    bool recursing_ = false;
};

}  // namespace korvell::ui
