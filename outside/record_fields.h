#pragma once
// Every stored record described once as a table of its members: the name (the C++ member name,
// which is also the database column and the key in roster and saved files), where the member
// lives, and the range a loaded value must keep. The store, the roster loader and the saved
// files all walk these tables, so a member added to a record is added here and nowhere else.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "outside/basic_types.h"
#include "outside/bout.h"
#include "outside/date.h"
#include "outside/fighter.h"
#include "outside/history_entry.h"
#include "outside/officials.h"

namespace korvell {

template <class R>
struct FieldInfo {
    using Member =
        std::variant<Long R::*, Integer R::*, Single R::*, bool R::*, std::string R::*, Date R::*>;
    const char* Name;
    Member Where;
    // Numbers a file may hold: Min..Max (checked when Min <= Max) in multiples of Step above Min
    // (checked when Step > 0).
    double Min = 0;
    double Max = -1;
    double Step = 0;
};

// One specialisation per stored record. Kind is the collection's name (also the roster file's
// stem and its array key), Table the database table; the first field is the record's key.
template <class R>
struct RecordTraits;

#define KORVELL_RECORD_TRAITS(Type)                          \
    template <>                                              \
    struct RecordTraits<Type> {                              \
        static const char* const Kind;                       \
        static const char* const Table;                      \
        static const std::vector<FieldInfo<Type>>& Fields(); \
        static Long& Key(Type& r);                           \
        static Long Key(const Type& r);                      \
    };

KORVELL_RECORD_TRAITS(CFighter)
KORVELL_RECORD_TRAITS(CAnnouncer)
KORVELL_RECORD_TRAITS(CCornerman)
KORVELL_RECORD_TRAITS(CJudge)
KORVELL_RECORD_TRAITS(CReferee)
KORVELL_RECORD_TRAITS(CLocation)
KORVELL_RECORD_TRAITS(CGroup)
KORVELL_RECORD_TRAITS(CTitle)
KORVELL_RECORD_TRAITS(CHistoryEntry)
#undef KORVELL_RECORD_TRAITS

// The scalar members of a bout (its officials are nested records and handled by the bout's own
// reader and writer).
const std::vector<FieldInfo<CBout>>& BoutFields();

// What is wrong with a number for a field of range min..max (checked when min <= max) and step
// (checked when step > 0): "<value> is outside <min>..<max>" or "<value> is not a step of
// <step>"; empty when the number fits. Not-a-number never fits.
std::string RangeProblem(double value, double min, double max, double step);
template <class R>
std::string RangeProblem(const FieldInfo<R>& field, double value) {
    return RangeProblem(value, field.Min, field.Max, field.Step);
}
// A number as the messages above write it.
std::string NumberText(double value);

// "yyyy-mm-dd"; the empty text for the empty date.
std::string DateText(const Date& date);
// Reads "yyyy-mm-dd" (or the empty text as the empty date); false when the text is no date.
bool ParseDateText(const std::string& text, Date& date);

}  // namespace korvell
