#pragma once
// A text that grows at its end, such as a bout's commentary log: appended to and read like a
// string, and able to hand out writable room past its end, so that a line can be copied into it
// in whole strides without being put together somewhere else first. Room may also be kept in
// front of the text, so that a heading known only at the end (the commentary file's) is written
// before it without copying the text.

#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace korvell {

class TextLog {
  public:
    // Room(n) always leaves this many writable characters past the n asked for.
    static constexpr std::size_t kSpare = 64;

    TextLog() = default;
    explicit TextLog(std::string_view text) { append(text); }
    TextLog(const TextLog& other);
    TextLog(TextLog&& other) noexcept
        : buffer_(std::move(other.buffer_)),
          text_(std::exchange(other.text_, nullptr)),
          capacity_(std::exchange(other.capacity_, 0)),
          size_(std::exchange(other.size_, 0)) {}
    TextLog& operator=(const TextLog& other);
    TextLog& operator=(TextLog&& other) noexcept {
        buffer_ = std::move(other.buffer_);
        text_ = std::exchange(other.text_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    TextLog& operator=(std::string_view text) {
        clear();
        return append(text);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool ends_with(std::string_view end) const { return view().ends_with(end); }

    void clear() { size_ = 0; }
    void reserve(std::size_t n) {
        if (n + kSpare > capacity_) Grow(n);
    }
    // Empties the text and keeps room for n characters and, in front of them, for a prepend of
    // up to front characters.
    void ClearKeepingFront(std::size_t n, std::size_t front);
    // Writes text in front of the text: into the room kept in front when it fits, else by
    // moving the text once.
    TextLog& prepend(std::string_view text);
    // Cuts the text to n characters, or pads it with NULs to n.
    void resize(std::size_t n) {
        if (n > size_) std::memset(Room(n - size_), 0, n - size_);
        size_ = n;
    }

    TextLog& append(std::string_view text) {
        if (!Fits(text.size())) [[unlikely]]
            return AppendGrowing(text);
        if (!text.empty()) std::memcpy(text_ + size_, text.data(), text.size());
        size_ += text.size();
        return *this;
    }
    TextLog& append(std::size_t count, char c) {
        std::memset(Room(count), c, count);
        size_ += count;
        return *this;
    }
    TextLog& operator+=(std::string_view text) { return append(text); }
    TextLog& operator+=(char c) {
        push_back(c);
        return *this;
    }
    void push_back(char c) {
        *Room(1) = c;
        ++size_;
    }

    // Writable room at the end for n characters and kSpare more; Commit(k) then takes in the
    // first k of them. Anything else that changes the text makes the room void.
    char* Room(std::size_t n) {
        if (!Fits(n)) [[unlikely]]
            Grow(size_ + n);
        return text_ + size_;
    }
    void Commit(std::size_t n) { size_ += n; }

    friend bool operator==(const TextLog& log, std::string_view text) { return log.view() == text; }

  private:
    // Whether n more characters and the spare ones fit (written so that nothing can wrap).
    bool Fits(std::size_t n) const {
        return capacity_ - size_ >= kSpare && n <= capacity_ - size_ - kSpare;
    }
    // Makes room for n characters and the spare ones, at least doubling; the room in front
    // stays.
    void Grow(std::size_t n);
    // Characters of room in front of the text.
    std::size_t Front() const { return static_cast<std::size_t>(text_ - buffer_.get()); }
    // Appends what may be a part of this very text, growing first.
    TextLog& AppendGrowing(std::string_view text);

    // The buffer holds the room in front, then from text_ on capacity_ characters, of which the
    // first size_ are the text; the rest are spare and left unset until written.
    std::unique_ptr<char[]> buffer_;
    char* text_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

std::ostream& operator<<(std::ostream& out, const TextLog& log);

}  // namespace korvell
