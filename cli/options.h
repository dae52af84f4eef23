#pragma once
// The option values of every korvell-cli command are read here, so each number is checked
// against its range in one way and every refusal reads alike.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "competitions/card_bouts.h"
#include "outside/text_services.h"

namespace korvell::cli {

// Reads the value after the option args[i] as a whole number within min..max and steps past
// it. Returns the problem, worded for the user, when the value is missing, not a number or out
// of range.
template <class T>
std::optional<std::string> ReadNumberOption(const std::vector<std::string>& args, std::size_t& i,
                                            T min, T max, T& value) {
    const std::string& name = args[i];
    const std::string needs =
        name + " needs a number from " + std::to_string(min) + " to " + std::to_string(max);
    if (i + 1 >= args.size()) return needs;
    const std::string& text = args[++i];
    const auto parsed = ParseWholeNumber<T>(text, min, max);
    if (!parsed) return needs + ", not '" + text + "'";
    value = *parsed;
    return std::nullopt;
}

// The same for an optional that holds the value once given.
template <class T>
std::optional<std::string> ReadNumberOption(const std::vector<std::string>& args, std::size_t& i,
                                            T min, T max, std::optional<T>& value) {
    T read{};
    auto problem = ReadNumberOption(args, i, min, max, read);
    if (!problem) value = read;
    return problem;
}

// Reads the fighter named after --fighter1 / --fighter2 (an id or a name, never empty).
std::optional<std::string> ReadFighterOption(const std::vector<std::string>& args, std::size_t& i,
                                             std::string& value);

// The rounds a bout from the command line may be scheduled for.
inline constexpr int kMinCliRounds = kMinRounds;
inline constexpr int kMaxCliRounds = kMaxRounds;

// A refused input of a command: one line on the error stream and exit status 2.
struct Refusal {
    std::string Message;
};

// "1,2,,3" as {"1", "2", "", "3"}; a trailing comma gives a last empty part.
std::vector<std::string> SplitCommas(const std::string& text);

// A saved file's title for its Name: the file name without the folder and the last extension.
std::string FileTitle(const std::string& path);

// A JSON document as one line. A text that is not UTF-8 (a name typed in another encoding) is
// written with replacement characters: the output comes after the work, which may already be
// in the store, so it must not fail.
template <class Json>
std::string JsonLine(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace korvell::cli
