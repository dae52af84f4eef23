#pragma once
// A small two-key table of texts: reading a pair that was never stored gives an empty text, so a
// caller can treat "never set" and "false" alike (the commentary marks variants it may use only
// once per bout this way).

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace korvell {

class CKeyedTable {
  public:
    std::string Item(const std::string& key, const std::string& subkey) const {
        const auto it = items_.find({key, subkey});
        return it == items_.end() ? std::string() : it->second;
    }
    void SetItem(const std::string& key, const std::string& subkey, std::string value) {
        items_[{key, subkey}] = std::move(value);
    }
    // Numeric keys are stored as their decimal text, so 7 and "7" name the same entry.
    std::string Item(std::int64_t key, std::int64_t subkey) const {
        return Item(std::to_string(key), std::to_string(subkey));
    }
    void SetItem(std::int64_t key, std::int64_t subkey, std::string value) {
        SetItem(std::to_string(key), std::to_string(subkey), std::move(value));
    }
    std::size_t Size() const { return items_.size(); }

  private:
    std::map<std::pair<std::string, std::string>, std::string> items_;
};

}  // namespace korvell
