// The recent systems: their order, their limit and their file.

#include "RecentSystems.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dvx {
namespace {

// One case: the list before, the path added, and the list expected after.
struct AddCase {
    const char* name;
    RecentSystems before;
    const char* added;
    RecentSystems after;
};

// Printing only the name keeps failure messages to the case's label instead of gtest's byte dump
// of the struct.
std::ostream& operator<<(std::ostream& out, const AddCase& c) {
    return out << c.name;
}

class AddRecentSystem : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddRecentSystem, PutsItFirstOnceAndKeepsFive) {
    auto list = GetParam().before;
    addRecentSystem(list, GetParam().added);
    EXPECT_EQ(list, GetParam().after);
}

// The cases cover placing a path first, finding a duplicate after normalising (/s/x/../b.dvx is
// /s/b.dvx), capping the list at five by dropping the last, and refusing paths that hold a line
// break.
INSTANTIATE_TEST_SUITE_P(
    Lists, AddRecentSystem,
    ::testing::Values(AddCase{"into an empty list", {}, "/s/a.dvx", {"/s/a.dvx"}},
                      AddCase{"a new one goes first",
                              {"/s/a.dvx", "/s/b.dvx"},
                              "/s/c.dvx",
                              {"/s/c.dvx", "/s/a.dvx", "/s/b.dvx"}},
                      AddCase{"one already listed moves up",
                              {"/s/a.dvx", "/s/b.dvx", "/s/c.dvx"},
                              "/s/c.dvx",
                              {"/s/c.dvx", "/s/a.dvx", "/s/b.dvx"}},
                      AddCase{"the same file by another spelling",
                              {"/s/a.dvx", "/s/b.dvx"},
                              "/s/x/../b.dvx",
                              {"/s/b.dvx", "/s/a.dvx"}},
                      AddCase{"a sixth drops the oldest",
                              {"/s/1.dvx", "/s/2.dvx", "/s/3.dvx", "/s/4.dvx", "/s/5.dvx"},
                              "/s/6.dvx",
                              {"/s/6.dvx", "/s/1.dvx", "/s/2.dvx", "/s/3.dvx", "/s/4.dvx"}},
                      AddCase{"the first again changes nothing",
                              {"/s/a.dvx", "/s/b.dvx"},
                              "/s/a.dvx",
                              {"/s/a.dvx", "/s/b.dvx"}},
                      AddCase{"a path with a line feed is not listed",
                              {"/s/a.dvx"},
                              "/s/b.dvx\n/s/c.dvx",
                              {"/s/a.dvx"}},
                      AddCase{"a path with a carriage return is not listed",
                              {"/s/a.dvx"},
                              "/s/b.dvx\r",
                              {"/s/a.dvx"}}));

// A relative name is joined to the current directory and normalised before it is stored.
TEST(RecentSystems, ARelativeNameIsKeptWithItsWholePath) {
    RecentSystems list;
    addRecentSystem(list, "sistemi/nuovo.dvx");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front(),
              (std::filesystem::current_path() / "sistemi/nuovo.dvx").lexically_normal().string());
}

// What is written comes back entry for entry.
TEST(RecentSystems, TheFileGivesBackTheListAsKept) {
    RecentSystems list{"/s/a.dvx"};
    // This path holds a line feed, so it is refused. The list ends as "/s/b c.dvx" then
    // "/s/a.dvx", which shows that a space survives the round trip through the text.
    addRecentSystem(list, "/s/x.dvx\n/s/y.dvx");
    addRecentSystem(list, "/s/b c.dvx");
    EXPECT_EQ(parseRecentSystems(recentSystemsText(list)), list);
}

TEST(RecentSystems, RemovingLeavesTheOthersInOrder) {
    RecentSystems list{"/s/a.dvx", "/s/b.dvx", "/s/c.dvx"};
    removeRecentSystem(list, "/s/b.dvx");
    EXPECT_EQ(list, (RecentSystems{"/s/a.dvx", "/s/c.dvx"}));
    // Removing a path that is not listed leaves the list as it was.
    removeRecentSystem(list, "/s/z.dvx");
    EXPECT_EQ(list.size(), 2u);
}

TEST(RecentSystems, ReadingTakesAnyTextAsAValidList) {
    EXPECT_EQ(parseRecentSystems(""), RecentSystems{});
    // Blank lines are skipped and a trailing CR is stripped. A repeated path keeps only its first
    // place, and seven lines yield the first five.
    EXPECT_EQ(parseRecentSystems("/s/a.dvx\n\n/s/b.dvx\r\n/s/a.dvx\n/s/c.dvx"),
              (RecentSystems{"/s/a.dvx", "/s/b.dvx", "/s/c.dvx"}));
    EXPECT_EQ(parseRecentSystems("/1\n/2\n/3\n/4\n/5\n/6\n/7\n"),
              (RecentSystems{"/1", "/2", "/3", "/4", "/5"}));
}

TEST(RecentSystems, TheFileKeepsTheListUnderTheProgramFolder) {
    test::ScratchFolder folder;
    // With no recenti.txt present, reading gives an empty list rather than an error.
    EXPECT_EQ(readRecentSystems(folder.folder()), RecentSystems{});
    const RecentSystems list{"/home/u/sistemi/città.dvx", "/home/u/sistemi/b c.dvx"};
    ASSERT_FALSE(writeRecentSystems(folder.folder(), list));
    // Each path, with its spaces and accented letters, is written on its own line ending in a line
    // feed.
    EXPECT_EQ(folder.read("recenti.txt"), "/home/u/sistemi/città.dvx\n/home/u/sistemi/b c.dvx\n");
    EXPECT_EQ(readRecentSystems(folder.folder()), list);
    // A folder where the file should be is no list, and no failure to start.
    test::ScratchFolder other;
    std::filesystem::create_directory(other.file("recenti.txt"));
    EXPECT_EQ(readRecentSystems(other.folder()), RecentSystems{});
    // The write's result tests true here because a directory stands where the file would go.
    EXPECT_TRUE(writeRecentSystems(other.folder(), list));
}

TEST(RecentSystems, EntriesShowNumberAndFileName) {
    // Captions number from 1 with an & mnemonic. Any & in the file name is doubled so that it
    // shows literally.
    EXPECT_EQ(recentSystemCaption(0, "/home/u/sistemi/prova.dvx"), "&1 prova.dvx");
    EXPECT_EQ(recentSystemCaption(4, "/s/Rock&Roll.dvx"), "&5 Rock&&Roll.dvx");
}

} // namespace
} // namespace dvx
