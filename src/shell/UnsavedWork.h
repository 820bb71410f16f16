#pragma once
// Whether the system holds work that no file keeps, and the question asked
// before a command replaces it: save first, go on without saving, or stop.

#include "Model.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dvx {

class Platform;

inline constexpr std::string_view kUnsavedQuestion = "Il sistema non è stato salvato. Salvarlo?";

// What a command that replaces the system keeps of it: an adaptation keeps
// the numbers in play, the others keep nothing.
enum class SystemKept { Nothing, Numbers };

// What a save keeps of the system, in a form two moments can be compared
// by: the grid (from which a save rebuilds the numbers in play), the
// conditions with the filter columns, and the columns with their count and
// type text. The Numerone and the price are no part of a system file.
struct SavedContent {
    std::array<bool, kNumbers> numbers{};
    std::string conditions;
    std::string columns;

    bool operator==(const SavedContent&) const = default;
};

SavedContent savedContentOf(const SystemState& state);

class UnsavedWork final {
public:
    // Nothing is saved yet; an empty system has nothing to lose.
    UnsavedWork();

    // After a successful Apri or Salva: the system as it stands is in a file.
    void markSaved(const SystemState& state);

    // True when a command that keeps only what kept says would lose some of
    // the system that the last system opened or saved does not hold. A
    // system without columns loses none: the columns it had were dropped
    // by the user (Modifica Sistema) or never made.
    bool wouldLose(const SystemState& state, SystemKept kept = SystemKept::Nothing) const;

private:
    SavedContent empty_;
    std::optional<SavedContent> saved_;
};

// Asks kUnsavedQuestion (Sì / No / Annulla) when the command would lose
// work. Sì runs save, which says whether the system is now in a file.
// Returns true when the command may go on: nothing to lose, No, or a save
// that succeeded; false after Annulla or a save cancelled or failed.
bool askToSaveFirst(const SystemState& state, const UnsavedWork& work, SystemKept kept,
                    Platform& platform, std::string_view title, const std::function<bool()>& save);

} // namespace dvx
