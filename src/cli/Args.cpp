/*
 * Parses one subcommand's arguments by consuming them. Each take, takeAll, flag and positional
 * call erases the tokens it matched, so finish, called last, names the first token no call
 * claimed. Order matters: positional skips only tokens starting with "--", so the value of an
 * option not yet taken counts as positional. The free functions turn option text into integers,
 * ranges and number lists, and report each fault as UsageError.
 */
#include "Args.h"

#include <charconv>
#include <tuple>

namespace dvx::cli {

// Goes through takeAll, so every repeat of the option is consumed and none is left for finish to
// reject; the loop keeps the last value.
std::optional<std::string> Args::take(std::string_view name) {
    std::optional<std::string> value;
    for (auto v : takeAll(name)) {
        value = std::move(v);
    }
    return value;
}

// i does not advance after an erase, because the next token has moved into slot i. The value is
// whatever token follows, even one starting with "--".
std::vector<std::string> Args::takeAll(std::string_view name) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < tokens_.size();) {
        if (tokens_[i] != name) {
            ++i;
            continue;
        }
        // The name is the last token, so no value follows it; this throws even when earlier
        // occurrences had values.
        if (i + 1 >= tokens_.size()) {
            throw UsageError(std::string(name) + " needs a value");
        }
        values.push_back(tokens_[i + 1]);
        tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(i),
                      tokens_.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    return values;
}

// Every occurrence is removed, so a repeated flag is not an error.
bool Args::flag(std::string_view name) {
    bool found = false;
    for (std::size_t i = 0; i < tokens_.size();) {
        if (tokens_[i] == name) {
            tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
        } else {
            ++i;
        }
    }
    return found;
}

std::string Args::takeRequired(std::string_view name) {
    auto value = take(name);
    if (!value) {
        throw UsageError(std::string(name) + " is required");
    }
    return *value;
}

std::optional<std::string> Args::positional() {
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        // A prefix test: rfind from position 0 matches only at the start, so "-5" counts as
        // positional.
        if (tokens_[i].rfind("--", 0) != 0) {
            std::string value = tokens_[i];
            tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(i));
            return value;
        }
    }
    return std::nullopt;
}

void Args::finish() const {
    if (!tokens_.empty()) {
        throw UsageError("unexpected argument: " + tokens_.front());
    }
}

namespace {

// A whole number too large for Integer is out of range, not "not a number".
template <class Integer> Integer parseInteger(std::string_view text, std::string_view what) {
    Integer value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes a leading '-' but not '+', so "+5" is not a number, and "12a" stops at 'a'
    // with ptr short of end. An out-of-range value still consumes every digit, so it passes this
    // test and reaches the next one.
    if (text.empty() || ptr != end || (ec != std::errc{} && ec != std::errc::result_out_of_range)) {
        throw UsageError(std::string(what) + ": not a number: '" + std::string(text) + "'");
    }
    // For int, "3000000000" lands here.
    if (ec == std::errc::result_out_of_range) {
        throw UsageError(std::string(what) + ": out of range: " + std::string(text));
    }
    return value;
}

} // namespace

int parseInt(std::string_view text, std::string_view what) {
    return parseInteger<int>(text, what);
}

std::int64_t parseInt64(std::string_view text, std::string_view what) {
    return parseInteger<std::int64_t>(text, what);
}

std::pair<int, int> parseRange(std::string_view text, std::string_view what) {
    // The search starts at index 1, so a leading minus belongs to LO: "-3-5" gives {-3, 5} and
    // "5--3" gives {5, -3}.
    const auto dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
        throw UsageError(std::string(what) + ": expected LO-HI, got '" + std::string(text) + "'");
    }
    return {parseInt(text.substr(0, dash), what), parseInt(text.substr(dash + 1), what)};
}

std::vector<int> parseNumberList(std::string_view text, int lo, int hi, std::string_view what) {
    std::vector<int> numbers;
    if (text.empty()) {
        throw UsageError(std::string(what) + ": empty list");
    }
    std::size_t start = 0;
    // The loop runs while start <= size, so a trailing comma yields one empty item, which parseInt
    // rejects: "1," fails as "not a number: ''".
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            comma = text.size();
        }
        const auto item = text.substr(start, comma - start);
        int first = 0;
        int last = 0;
        // Any '-' sends the item to parseRange, so a lone "-3" fails with "expected LO-HI".
        if (item.find('-') != std::string_view::npos) {
            std::tie(first, last) = parseRange(item, what);
        } else {
            first = last = parseInt(item, what);
        }
        if (first > last) {
            throw UsageError(std::string(what) + ": reversed range '" + std::string(item) + "'");
        }
        // Numbers keep the given order and duplicates stay: "3,1-2,3" gives {3,1,2,3}. With hi 90,
        // "85-95" fails when it reaches 91.
        for (int n = first; n <= last; ++n) {
            if (n < lo || n > hi) {
                throw UsageError(std::string(what) + ": " + std::to_string(n) + " is outside " +
                                 std::to_string(lo) + ".." + std::to_string(hi));
            }
            numbers.push_back(n);
        }
        start = comma + 1;
    }
    return numbers;
}

} // namespace dvx::cli
