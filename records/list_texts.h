#pragma once
// The printable lists of the smaller stored records: what the list reports print, from the
// record editors' Print command or the terminal. One line per record ("\n" between lines), its
// name first, then its key fields, separated by tabs; the list templates head the columns.

#include <string>
#include <vector>

#include "outside/environment.h"
#include "outside/officials.h"

namespace korvell {

class Database;

std::string ListLine(const CAnnouncer& record);
std::string ListLine(const CCornerman& record);
std::string ListLine(const CJudge& record);
std::string ListLine(const CReferee& record);
std::string ListLine(const CLocation& record);
std::string ListLine(const CGroup& record);
std::string ListLine(const CTitle& record);

template <class R>
std::string ListText(const std::vector<R>& records) {
    std::string text;
    for (const R& r : records) text += (text.empty() ? "" : "\n") + ListLine(r);
    return text;
}

// The whole stored list of the kind a list report prints (Announcers to Titles; any other
// kind is refused with std::invalid_argument).
std::string ListText(Database& db, ReportTemplate kind);

}  // namespace korvell
