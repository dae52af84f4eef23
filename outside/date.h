#pragma once
// A calendar date without a time of day; 0/0/0 means "no date".

namespace korvell {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;

    bool IsValid() const;
    static Date Today();
    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;
};

}  // namespace korvell
