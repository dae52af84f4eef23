/*
 * Keeps a growable character buffer with optional room before the text, and reallocates it only
 * when growing, clearing or prepending runs out of room.
 */
#include "outside/text_log.h"

#include <algorithm>
#include <ostream>

namespace korvell {

// Copies only the characters, so the copy keeps no room in front.
TextLog::TextLog(const TextLog& other) {
    append(other.view());
}

TextLog& TextLog::operator=(const TextLog& other) {
    if (this != &other) *this = other.view();
    return *this;
}

void TextLog::Grow(std::size_t n) {
    const std::size_t front = Front();
    // At least doubles: capacity 100 asked for n = 150 gets max(214, 200) = 214.
    const std::size_t capacity = std::max(n + kSpare, 2 * capacity_);
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(front + capacity);
    if (size_ != 0) std::memcpy(buffer.get() + front, text_, size_);
    buffer_ = std::move(buffer);
    text_ = buffer_.get() + front;
    capacity_ = capacity;
}

void TextLog::ClearKeepingFront(std::size_t n, std::size_t front) {
    const std::size_t whole = Front() + capacity_;
    // Reuses the buffer when front, n and the spare all fit in it; otherwise the old buffer is
    // dropped.
    if (front + n + kSpare > whole) {
        buffer_ = std::make_unique_for_overwrite<char[]>(front + n + kSpare);
        text_ = buffer_.get() + front;
        capacity_ = n + kSpare;
    } else {
        text_ = buffer_.get() + front;
        capacity_ = whole - front;
    }
    size_ = 0;
}

TextLog& TextLog::prepend(std::string_view text) {
    if (text.size() <= Front()) {
        text_ -= text.size();
        capacity_ += text.size();
        size_ += text.size();
        if (!text.empty()) std::memcpy(text_, text.data(), text.size());
        return *this;
    }
    // Without enough front room, the text moves once into a new buffer that keeps no room in
    // front.
    const std::size_t size = text.size() + size_;
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(size + kSpare);
    std::memcpy(buffer.get(), text.data(), text.size());
    if (size_ != 0) std::memcpy(buffer.get() + text.size(), text_, size_);
    buffer_ = std::move(buffer);
    text_ = buffer_.get();
    capacity_ = size + kSpare;
    size_ = size;
    return *this;
}

TextLog& TextLog::AppendGrowing(std::string_view text) {
    // The text may view this log's own buffer, which Grow frees, so it is copied before growing.
    const std::string copy(text);
    Grow(size_ + copy.size());
    return append(copy);
}

std::ostream& operator<<(std::ostream& out, const TextLog& log) {
    return out << log.view();
}

}  // namespace korvell
