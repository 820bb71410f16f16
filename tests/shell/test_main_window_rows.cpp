// The rows of the main window's controls hold together: each control has one
// row, each row one job, menu entries sit in a menu declared before them,
// the buttons fill their frame without gaps.

#include "MainWindowRows.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dvx {
namespace {

bool isMenu(const ControlRow& row) {
    return row.place == Place::MenuBar && !row.opensWindow() && row.command == Command::None;
}

TEST(MainWindowRows, EveryControlNameAppearsOnce) {
    std::map<std::string_view, int> seen;
    for (const auto& control : mainWindowControls(mainWindowRows())) {
        ++seen[control.name];
    }
    ASSERT_FALSE(seen.empty());
    for (const auto& [name, count] : seen) {
        EXPECT_EQ(count, 1) << name;
    }
    // Each name leads back to its own row.
    for (const auto& row : mainWindowRows()) {
        for (const auto name : {row.entry.name, row.button.name}) {
            if (!name.empty()) {
                EXPECT_EQ(rowOfControl(mainWindowRows(), name), &row) << name;
            }
        }
    }
    EXPECT_EQ(rowOfControl(mainWindowRows(), ""), nullptr);
    EXPECT_EQ(rowOfControl(mainWindowRows(), "cmdNessuno"), nullptr);
}

TEST(MainWindowRows, EachRowOpensAWindowRunsACommandOrHoldsOthers) {
    std::set<std::string_view> windows;
    for (const auto& row : mainWindowRows()) {
        const auto name = row.entry.name.empty() ? row.button.name : row.entry.name;
        ASSERT_FALSE(name.empty()) << "a row without a control";
        const bool opens = row.opensWindow();
        const bool runs = row.command != Command::None;
        EXPECT_FALSE(opens && runs) << name;
        if (opens) {
            // Tests find the window by its name; one row opens it.
            EXPECT_FALSE(row.window.name.empty()) << name;
            EXPECT_TRUE(windows.insert(row.window.name).second) << row.window.name;
        }
        if (!opens && !runs) {
            // Only a menu of the bar or a part of the window does nothing itself.
            EXPECT_TRUE(isMenu(row) || row.place == Place::Body) << name;
            EXPECT_TRUE(row.button.name.empty()) << name;
        }
    }
}

TEST(MainWindowRows, MenuEntriesSitInAMenuDeclaredBeforeThem) {
    std::set<std::string_view> menusSoFar;
    for (const auto& row : mainWindowRows()) {
        if (row.entry.name.empty() || row.place == Place::Body) {
            continue;
        }
        EXPECT_NE(row.entry.caption.find('&'), std::string_view::npos)
            << row.entry.name << ": no Alt letter";
        if (isMenu(row)) {
            menusSoFar.insert(row.entry.name);
        } else if (row.place == Place::Menu) {
            EXPECT_EQ(menusSoFar.count(row.menu), 1u) << row.entry.name << " in " << row.menu;
        } else {
            EXPECT_TRUE(row.menu.empty()) << row.entry.name;
        }
        if (row.conditionMark != nullptr) {
            EXPECT_EQ(row.place, Place::Menu) << row.entry.name;
        }
    }
}

TEST(MainWindowRows, ButtonsFillTheFrameTopToBottom) {
    const auto buttons = buttonRows(mainWindowRows());
    ASSERT_FALSE(buttons.empty());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->buttonAt, static_cast<int>(i)) << buttons[i]->button.name;
        // No Alt letter that could take one from the menu bar.
        EXPECT_EQ(buttons[i]->button.caption.find('&'), std::string_view::npos)
            << buttons[i]->button.name;
    }
    for (const auto& row : mainWindowRows()) {
        if (row.button.name.empty()) {
            EXPECT_EQ(row.buttonAt, -1) << row.entry.name;
        }
    }
}

} // namespace
} // namespace dvx
