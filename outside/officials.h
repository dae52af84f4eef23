#pragma once
// The stored officials, cornermen, sites, groups and titles. `Era` says under which of the two
// list tabs a record is listed; groups and titles have only a name.

#include <string>

#include "outside/basic_types.h"

namespace korvell {

// Fields every person record shares: its key, the name shown in lists, and the two name parts.
struct CPersonRecord {
    Long Id = 0;
    std::string Name;
    std::string FirstName;
    std::string LastName;
    Integer Era = 0;
};

struct CAnnouncer : CPersonRecord {
    void CopyTo(CAnnouncer& target) const { target = *this; }
};

struct CCornerman : CPersonRecord {
    Integer Discipline = 5;
    Integer Specialty = 0;  // 0 trainer, 1 cut man, 2 both
    Integer Motivate = 5;
    Integer Strategy = 5;
    Integer CloseCuts = 5;
    Integer ReduceSwelling = 5;
    Integer TrainingOffense = 5;
    Integer TrainingDefense = 5;
    Integer TrainingAverage = 6;
    void CopyTo(CCornerman& target) const { target = *this; }
};

struct CJudge : CPersonRecord {
    Integer Bias = 0;  // 0..5, the kind of bias the judge brings
    void CopyTo(CJudge& target) const { target = *this; }
};

struct CReferee : CPersonRecord {
    Integer Fouls = 1;      // strictness about fouls 0..2
    Integer Stoppage = 1;   // 0..2
    Integer Judgement = 5;  // percent: a possible referee error happens under this roll
    void CopyTo(CReferee& target) const { target = *this; }
};

struct CLocation {
    Long Id = 0;
    std::string Name;
    std::string Arena;
    std::string City;
    std::string Country;
    Integer Era = 0;
    Integer PriceIndex = 3;   // 1..5
    Integer SiteRating = 50;  // 5..100, steps of 5
    void CopyTo(CLocation& target) const { target = *this; }
};

struct CGroup {
    Long Id = 0;
    std::string Name;
    void CopyTo(CGroup& target) const { target = *this; }
};

struct CTitle {
    Long Id = 0;
    std::string Name;
    void CopyTo(CTitle& target) const { target = *this; }
};

}  // namespace korvell
