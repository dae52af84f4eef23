/*
 * Converts records and bouts to and from JSON objects by walking the field tables, and reads whole
 * versioned JSON files. Writing puts each member under its name, with dates as text. Reading looks
 * up each key in the table, checks the JSON type against the member's type and the number against
 * its bounds, and throws a FieldError naming the key. A bout's nested officials are read with the
 * same routine, and their errors take the outer key as a prefix, as in "Referee.Fouls". The
 * templates are defined here and instantiated explicitly for each record kind.
 */
#include "outside/record_json.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "outside/files.h"

namespace korvell {
namespace {

using nlohmann::json;

// Turns RangeProblem's text into a FieldError keyed by the field's name, for example: key
// "Defense": 3 is not a step of 2.
template <class R>
void CheckRange(const FieldInfo<R>& field, double value) {
    if (auto problem = RangeProblem(field, value); !problem.empty()) {
        throw FieldError(field.Name, std::move(problem));
    }
}

// std::visit selects the member pointer's actual type. Dates become "yyyy-mm-dd", or "" for the
// empty date; every other member is passed to nlohmann's own conversion.
template <class R>
json FieldValue(const FieldInfo<R>& field, const R& record) {
    return std::visit(
        [&](auto member) -> json {
            using T = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, Date>) {
                return DateText(record.*member);
            } else {
                return record.*member;
            }
        },
        field.Where);
}

template <class R>
void ReadField(const FieldInfo<R>& field, const json& value, R& record) {
    // Each branch checks the JSON type before converting, and the member is written only after all
    // of its checks pass.
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) throw FieldError(field.Name, "expected a text");
                record.*member = value.get<std::string>();
            } else if constexpr (std::is_same_v<T, Date>) {
                Date date;
                // ParseDateText accepts "" as the empty date, so that value passes here.
                if (!value.is_string() || !ParseDateText(value.get<std::string>(), date)) {
                    throw FieldError(field.Name, "expected a date written yyyy-mm-dd");
                }
                record.*member = date;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean()) throw FieldError(field.Name, "expected true or false");
                record.*member = value.get<bool>();
            } else if constexpr (std::is_same_v<T, Single>) {
                if (!value.is_number()) throw FieldError(field.Name, "expected a number");
                // The bounds are checked on the double before it is narrowed to Single.
                const double v = value.get<double>();
                CheckRange(field, v);
                record.*member = static_cast<Single>(v);
            } else {
                // Only JSON integers are accepted for whole-number members, so 3.0 or "3" is
                // refused. The bounds are checked on the 64-bit value first. The limits test then
                // refuses values the member type cannot hold, which matters for fields whose range
                // check is switched off.
                if (!value.is_number_integer()) {
                    throw FieldError(field.Name, "expected a whole number");
                }
                const auto v = value.get<std::int64_t>();
                CheckRange(field, static_cast<double>(v));
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
                    throw FieldError(field.Name, std::to_string(v) + " does not fit");
                }
                record.*member = static_cast<T>(v);
            }
        },
        field.Where);
}

template <class R>
json FieldsToJson(const std::vector<FieldInfo<R>>& fields, const R& record) {
    // nlohmann's default object type keeps its keys sorted, so the output follows key order, not
    // table order.
    json object = json::object();
    for (const auto& field : fields) object[field.Name] = FieldValue(field, record);
    return object;
}

// Reads the keys of `object` that the table knows; other keys are left to the caller when
// `extraKeys` names them, and refused otherwise.
template <class R>
void FieldsFromJson(const std::vector<FieldInfo<R>>& fields, const json& object, R& record,
                    std::initializer_list<const char*> extraKeys = {}) {
    // Keys missing from the object leave the record's current values in place. Each key is
    // searched for linearly in the table. Reading stops at the first bad key, after the keys
    // before it have already been written into the record.
    if (!object.is_object()) throw FieldError("", "expected an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const auto& field : fields) {
            if (key == field.Name) {
                ReadField(field, value, record);
                known = true;
                break;
            }
        }
        // An extra key counts as known but is not read here; the caller reads it afterwards.
        for (const char* extra : extraKeys) known = known || key == extra;
        if (!known) throw FieldError(key, "unknown key");
    }
}

template <class R>
void NestedFromJson(const json& object, const char* key, R& record) {
    const auto it = object.find(key);
    // A missing nested key leaves the nested record as it is.
    if (it == object.end()) return;
    try {
        RecordFromJson(*it, record);
    } catch (const FieldError& e) {
        // Prefixes the outer key, so a bad Fouls value inside Referee is reported as
        // "Referee.Fouls".
        throw e.Within(std::string(key));
    }
}

}  // namespace

template <class R>
json RecordToJson(const R& record) {
    return FieldsToJson(RecordTraits<R>::Fields(), record);
}

template <class R>
void RecordFromJson(const json& object, R& record) {
    FieldsFromJson(RecordTraits<R>::Fields(), object, record);
}

// The templates are defined only in this file, so only the kinds instantiated here can be used
// from other files; any other kind fails at link time.
#define KORVELL_RECORD_JSON(Type)                  \
    template json RecordToJson<Type>(const Type&); \
    template void RecordFromJson<Type>(const json&, Type&);
KORVELL_RECORD_JSON(CFighter)
KORVELL_RECORD_JSON(CAnnouncer)
KORVELL_RECORD_JSON(CCornerman)
KORVELL_RECORD_JSON(CJudge)
KORVELL_RECORD_JSON(CReferee)
KORVELL_RECORD_JSON(CLocation)
KORVELL_RECORD_JSON(CGroup)
KORVELL_RECORD_JSON(CTitle)
KORVELL_RECORD_JSON(CHistoryEntry)
#undef KORVELL_RECORD_JSON

json BoutToJson(const CBout& bout) {
    json object = FieldsToJson(BoutFields(), bout);
    // Judge is indexed 1..3; JSON position 0 holds Judge[1], position 1 holds Judge[2] and
    // position 2 holds Judge[3].
    object["Judge"] = json::array(
        {RecordToJson(bout.Judge[1]), RecordToJson(bout.Judge[2]), RecordToJson(bout.Judge[3])});
    object["Referee"] = RecordToJson(bout.Referee);
    object["Announcer"] = RecordToJson(bout.Announcer);
    object["Location"] = RecordToJson(bout.Location);
    return object;
}

void BoutFromJson(const json& object, CBout& bout) {
    // The nested keys are passed as extras so that the scalar pass does not refuse them as
    // unknown.
    FieldsFromJson(BoutFields(), object, bout, {"Judge", "Referee", "Announcer", "Location"});
    if (const auto it = object.find("Judge"); it != object.end()) {
        if (!it->is_array() || it->size() != 3) {
            throw FieldError("Judge", "expected a list of three judges");
        }
        for (int i = 1; i <= 3; ++i) {
            try {
                RecordFromJson((*it)[i - 1], bout.Judge[i]);
            } catch (const FieldError& e) {
                // Uses the 1-based judge number, so an error in the second entry is reported as
                // "Judge.2.<key>".
                throw e.Within("Judge." + std::to_string(i));
            }
        }
    }
    NestedFromJson(object, "Referee", bout.Referee);
    NestedFromJson(object, "Announcer", bout.Announcer);
    NestedFromJson(object, "Location", bout.Location);
}

json ReadVersionedJson(const std::string& path, const std::string& format, int maxVersion) {
    // A folder opens as a stream on some systems and then fails inside the parser.
    std::error_code ec;
    // The error_code overload keeps a failed check from throwing; the open below then reports the
    // problem.
    if (std::filesystem::is_directory(path, ec)) {
        throw DataFileError(path + ": is a folder, not a " + format + " file");
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int error = errno;
        // A file that is there but cannot be read is the system's failure (permissions, the
        // disk), not a wrong name: the caller reports it as such.
        if (IsSystemFailure(error))
            throw FileError(path, SystemFailureText("cannot be read", error));
        throw DataFileError(path + ": the file cannot be opened" +
                            (error != 0 ? std::string(" (") + std::strerror(error) + ")" : ""));
    }
    json document;
    try {
        document = json::parse(in);
    } catch (const json::exception& e) {
        // A parse error on a stream that has gone bad is a read failure, not damaged content.
        if (in.bad()) throw FileError(path, SystemFailureText("cannot be read", errno));
        throw DataFileError(path + ": the file is damaged or incomplete (" + e.what() + ")");
    } catch (const std::ios_base::failure&) {
        throw FileError(path, SystemFailureText("cannot be read", errno));
    }
    // The "format" value must equal the given text exactly; an array or any other non-object
    // document is refused.
    if (!document.is_object() || !document.contains("format") || document["format"] != format) {
        throw DataFileError(path + ": not a " + format + " file");
    }
    const auto version = document.find("version");
    // The version must be an integer of at least 1, and at most maxVersion: a file of version 2
    // read with maxVersion 1 is refused as newer.
    if (version == document.end() || !version->is_number_integer() || *version < 1) {
        throw DataFileError(path + ": the file has no valid version");
    }
    if (*version > maxVersion) {
        throw DataFileError(path + ": written by a newer version of the program (file version " +
                            std::to_string(version->get<int>()) + ", this program reads up to " +
                            std::to_string(maxVersion) + ")");
    }
    return document;
}

}  // namespace korvell
