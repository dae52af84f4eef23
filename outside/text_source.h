#pragma once
// Where a bout's commentary texts come from. The program hands it the loaded string table, which
// serves texts by reference, with their counts and their parsed pieces ready; tests and tools
// may hand it any function from id to text instead, which serves copies and leaves the parsing
// to the caller. Either way a missing id reads as an empty text.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "outside/string_table.h"

namespace korvell {

class TextSource {
  public:
    TextSource() = default;
    // The table must outlive every copy of the source.
    TextSource(const StringTable& table) : table_(&table) {}  // NOLINT(google-explicit-constructor)
    TextSource(const StringTable&&) = delete;
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, TextSource> &&
             !std::same_as<std::remove_cvref_t<F>, StringTable> &&
             std::is_invocable_r_v<std::string, F&, std::int32_t>)
        TextSource(F&& lookup)  // NOLINT(google-explicit-constructor)
        : lookup_(std::forward<F>(lookup)) {}

    // Whether there is anything to read from.
    explicit operator bool() const { return table_ != nullptr || static_cast<bool>(lookup_); }
    // The text at id, copied.
    std::string operator()(std::int32_t id) const {
        if (table_) return table_->Text(id);
        return lookup_ ? lookup_(id) : std::string();
    }
    // The loaded table behind the source, when it is one.
    const StringTable* Table() const { return table_; }

  private:
    const StringTable* table_ = nullptr;
    std::function<std::string(std::int32_t)> lookup_;
};

}  // namespace korvell
