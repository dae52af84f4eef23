#pragma once
// Records as JSON objects whose keys are the records' member names. Reading is strict: an unknown
// key, a value of the wrong type or a number outside its range is refused with a FieldError that
// names the key, so a file reader can name the file and the record as well. A key left out keeps
// the record's default.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "outside/bout.h"
#include "outside/record_fields.h"

namespace korvell {

// A problem with one key of one JSON object.
class FieldError : public std::runtime_error {
  public:
    FieldError(std::string key, std::string problem)
        : std::runtime_error("key \"" + key + "\": " + problem),
          key_(std::move(key)),
          problem_(std::move(problem)) {}
    const std::string& Key() const { return key_; }
    const std::string& Problem() const { return problem_; }
    // The same problem found inside the member `outer`.
    FieldError Within(const std::string& outer) const {
        return FieldError(outer + "." + key_, problem_);
    }

  private:
    std::string key_;
    std::string problem_;
};

// A saved or seed file that cannot be used; the message names the file and the problem.
class DataFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class R>
nlohmann::json RecordToJson(const R& record);
template <class R>
void RecordFromJson(const nlohmann::json& object, R& record);  // throws FieldError

nlohmann::json BoutToJson(const CBout& bout);
void BoutFromJson(const nlohmann::json& object, CBout& bout);  // throws FieldError

// Reads a whole JSON file that carries {"format": format, "version": n} with n from 1 to
// maxVersion; a missing, unreadable, truncated, foreign or newer file throws DataFileError.
nlohmann::json ReadVersionedJson(const std::string& path, const std::string& format,
                                 int maxVersion);

}  // namespace korvell
