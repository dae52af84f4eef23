#include "outside/text_log.h"

#include <algorithm>
#include <ostream>

namespace korvell {

TextLog::TextLog(const TextLog& other) {
    append(other.view());
}

TextLog& TextLog::operator=(const TextLog& other) {
    if (this != &other) *this = other.view();
    return *this;
}

void TextLog::Grow(std::size_t n) {
    const std::size_t capacity = std::max(n + kSpare, 2 * capacity_);
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0) std::memcpy(buffer.get(), buffer_.get(), size_);
    buffer_ = std::move(buffer);
    capacity_ = capacity;
}

TextLog& TextLog::AppendGrowing(std::string_view text) {
    const std::string copy(text);
    Grow(size_ + copy.size());
    return append(copy);
}

std::ostream& operator<<(std::ostream& out, const TextLog& log) {
    return out << log.view();
}

}  // namespace korvell
