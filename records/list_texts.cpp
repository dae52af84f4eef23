/*
 * Builds the list-report text of each small record kind. Each ListLine overload joins one record's
 * fields with tabs, the ListText template joins the lines with newlines, and ListText(db, kind)
 * reads the whole stored list for a report kind and hands it to that template.
 */
#include "records/list_texts.h"

#include <stdexcept>

#include "outside/collections.h"
#include "outside/lookup_tables.h"

namespace korvell {

namespace {

// Some lookup captions start with spaces that centre them on the screens' labels.
std::string Trimmed(const std::string& text) {
    // Only leading spaces are removed; trailing ones stay.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Fields(std::initializer_list<std::string> fields) {
    std::string line;
    // A tab goes before each field once the line holds text, so the fields A and B give "A\tB".
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    return line;
}

}  // namespace

std::string ListLine(const CAnnouncer& r) {
    return Fields({r.Name, Trimmed(OfficialTabCaption(r.Era))});
}

std::string ListLine(const CCornerman& r) {
    std::string line = Fields({r.Name, Trimmed(SpecialtyName(r.Specialty))});
    // After the name and specialty come eight ratings in this fixed order, each written as a whole
    // number after its own tab.
    for (const Integer value : {r.Discipline, r.Motivate, r.Strategy, r.CloseCuts, r.ReduceSwelling,
                                r.TrainingOffense, r.TrainingDefense, r.TrainingAverage}) {
        line += "\t" + std::to_string(value);
    }
    return line;
}

std::string ListLine(const CJudge& r) {
    return Fields({r.Name, Trimmed(JudgeBiasTypeName(r.Bias))});
}

std::string ListLine(const CReferee& r) {
    return Fields({r.Name, Trimmed(RefereeFoulsName(r.Fouls)),
                   Trimmed(RefereeStoppageName(r.Stoppage)), std::to_string(r.Judgement)});
}

// Arena, city and country, then the price index and site rating as numbers.
std::string ListLine(const CLocation& r) {
    return Fields(
        {r.Arena, r.City, r.Country, std::to_string(r.PriceIndex), std::to_string(r.SiteRating)});
}

std::string ListLine(const CGroup& r) {
    return r.Name;
}

std::string ListLine(const CTitle& r) {
    return r.Name;
}

std::string ListText(Database& db, ReportTemplate kind) {
    switch (kind) {
        case ReportTemplate::Announcers:
            return ListText(NAnnouncers(db).All());
        case ReportTemplate::Cornermen:
            return ListText(NCornermen(db).All());
        case ReportTemplate::Judges:
            return ListText(NJudges(db).All());
        case ReportTemplate::Referees:
            return ListText(NReferees(db).All());
        case ReportTemplate::Locations:
            return ListText(NLocations(db).All());
        case ReportTemplate::Groups:
            return ListText(NGroups(db).All());
        case ReportTemplate::Titles:
            return ListText(NTitles(db).All());
        // Any other report kind is refused, with its numeric value in the message.
        default:
            throw std::invalid_argument("not a list of records: report " +
                                        std::to_string(static_cast<int>(kind)));
    }
}

}  // namespace korvell
