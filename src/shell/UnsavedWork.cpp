#include "UnsavedWork.h"

#include "LittleEndian.h"
#include "Platform.h"
#include "SystemFile.h"

#include <array>
#include <memory>
#include <utility>

namespace dvx {

namespace {

// The record of the file image: the version tag, the count of numbers in
// play, the column count, the type text's length and text, then the 20
// number slots. A save rebuilds the count and the slots from the grid, so
// the grid stands in for them.
constexpr std::size_t kCountAt = 11;
constexpr std::size_t kTypeLengthAt = 16;
constexpr std::size_t kTypeAt = 18;
constexpr std::size_t kNumberSlots = kNumbers;

std::string imageWithoutNumbers(const SystemState& state) {
    auto image = systemFileBytes(state);
    const auto typeLength = readLeAt(image, kTypeLengthAt, 2);
    image.erase(kTypeAt + typeLength, kNumberSlots);
    image.erase(kCountAt, 1);
    return image;
}

} // namespace

SavedContent savedContentOf(const SystemState& state) {
    return {state.selected, imageWithoutNumbers(state)};
}

UnsavedWork::UnsavedWork() {
    // Large tables: built once, on the heap, only to read the empty image.
    const auto empty = std::make_unique<SystemState>();
    emptyRest_ = imageWithoutNumbers(*empty);
}

void UnsavedWork::markSaved(const SystemState& state) {
    saved_ = savedContentOf(state);
}

bool UnsavedWork::wouldLose(const SystemState& state, SystemKept kept) const {
    const auto now = savedContentOf(state);
    if (saved_ && now == *saved_) {
        return false;
    }
    const bool onlyNumbers = now.rest == emptyRest_;
    if (onlyNumbers && kept == SystemKept::Numbers) {
        return false;
    }
    const bool noNumbers = now.numbers == std::array<bool, kNumbers>{};
    return !(onlyNumbers && noNumbers);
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
