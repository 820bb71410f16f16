#include "UnsavedWork.h"

#include "LittleEndian.h"
#include "Platform.h"
#include "SystemFile.h"

#include <array>
#include <memory>
#include <utility>

namespace dvx {

namespace {

// The file image: the version tag, the count of numbers in play, the column
// count, the type text's length and text, the 20 number slots, the
// condition block, the columns, then the filter columns and the consecutive
// condition. A save rebuilds the count and the slots from the grid, so the
// grid stands in for them.
constexpr std::size_t kColumnCountAt = 12;
constexpr std::size_t kTypeLengthAt = 16;
constexpr std::size_t kTypeAt = 18;
constexpr std::size_t kNumberSlots = kNumbers;
constexpr std::size_t kConditionBlock = 45;

} // namespace

SavedContent savedContentOf(const SystemState& state) {
    const auto image = systemFileBytes(state);
    const auto typeEnd = kTypeAt + readLeAt(image, kTypeLengthAt, 2);
    const auto conditionsAt = typeEnd + kNumberSlots;
    const auto columnsAt = conditionsAt + kConditionBlock;
    const auto columnsEnd =
        columnsAt + std::size_t{readLeAt(image, kColumnCountAt, 4)} * kColumnSize;
    SavedContent content;
    content.numbers = state.selected;
    content.conditions = image.substr(conditionsAt, kConditionBlock) + image.substr(columnsEnd);
    content.columns = image.substr(kColumnCountAt, typeEnd - kColumnCountAt) +
                      image.substr(columnsAt, columnsEnd - columnsAt);
    return content;
}

UnsavedWork::UnsavedWork() {
    // Large tables: built once, on the heap, only to read the empty image.
    const auto empty = std::make_unique<SystemState>();
    empty_ = savedContentOf(*empty);
}

void UnsavedWork::markSaved(const SystemState& state) {
    saved_ = savedContentOf(state);
}

bool UnsavedWork::wouldLose(const SystemState& state, SystemKept kept) const {
    const auto now = savedContentOf(state);
    const auto& file = saved_ ? *saved_ : empty_;
    const bool hasColumns = state.sistema.columnCount > 0;
    const bool numbersLost = kept == SystemKept::Nothing && now.numbers != empty_.numbers;
    const bool somethingLost = numbersLost || now.conditions != empty_.conditions || hasColumns;
    const bool notInFile = now.numbers != file.numbers || now.conditions != file.conditions ||
                           (hasColumns && now.columns != file.columns);
    return somethingLost && notInFile;
}

bool askToSaveFirst(const SystemState& state, const UnsavedWork& work, SystemKept kept,
                    Platform& platform, std::string_view title, const std::function<bool()>& save) {
    if (!work.wouldLose(state, kept)) {
        return true;
    }
    switch (platform.message(kUnsavedQuestion, title, Icon::Question, Buttons::YesNoCancel)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    case Answer::Ok:
    case Answer::Cancel:
        break;
    }
    return false;
}

} // namespace dvx
