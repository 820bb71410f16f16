/*
 * Turns text typed in a draw list into an archive record. Three passes run in turn, each scanning
 * records from 1 and stopping at the first match: an exact list entry, then a contest number, then
 * an entry that starts with the text.
 */
#include "DrawChoice.h"

#include "ArchiveCheck.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

namespace dvx {

namespace {

// Trims blanks only, not tabs; text made only of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole text must be a number: "12a" gives none, as does a value outside int32.
std::optional<std::int32_t> numberOf(std::string_view text) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> firstRecord(const Archivio& archive,
                               const std::function<bool(const Estrazione&)>& matches) {
    // Records are numbered from 1 to upperBound.
    for (int k = 1; k <= archive.upperBound(); ++k) {
        if (matches(archive[k])) {
            return k;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<int> drawNamedBy(const Archivio& archive, std::string_view typed) {
    const auto text = trimmed(typed);
    if (text.empty()) {
        return std::nullopt;
    }
    if (const auto exact = firstRecord(
            archive, [&](const Estrazione& draw) { return rangeListEntry(draw) == text; })) {
        return exact;
    }
    // Typed "12" matches contest 12 before any entry that merely starts with "12".
    if (const auto number = numberOf(text)) {
        if (const auto contest = firstRecord(
                archive, [&](const Estrazione& draw) { return draw.concorso == *number; })) {
            return contest;
        }
    }
    return firstRecord(archive, [&](const Estrazione& draw) {
        // The string_view looks at a temporary that lives until the end of this expression.
        return std::string_view(rangeListEntry(draw)).starts_with(text);
    });
}

} // namespace dvx
