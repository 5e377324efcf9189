/*
 * Checks how DOS-style names, with backslashes and letters of either case, reach the files on
 * disk, how wildcards match, and how a rename replaces its target. Each test that needs files
 * builds a ScratchDir first and then uses relative names, so that object has to exist before a
 * file is touched or opened.
 */
#include "platform/host_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

TEST(HostFiles, DosNamesFindFilesWhateverTheirCase) {
  ScratchDir dir;
  dir.Touch("SCENARIO/TOLM0001.scn");
  dir.Touch("English.msg");
  dir.Touch("CABN.FGI");
  dir.Touch("cabn.fgi");  // the exact spelling wins over another case
  EXPECT_EQ(platform::HostPath("SCENARIO\\TOLM0001.scn"), "SCENARIO/TOLM0001.scn");
  EXPECT_EQ(platform::HostPath("scenario\\tolm0001.SCN"), "SCENARIO/TOLM0001.scn");
  EXPECT_EQ(platform::HostPath("ENGLISH.MSG"), "English.msg");
  EXPECT_EQ(platform::HostPath("cabn.fgi"), "cabn.fgi");
  EXPECT_EQ(platform::HostPath("CABN.FGI"), "CABN.FGI");
  // A name that does not exist keeps its spelling, under the directory that does.
  EXPECT_EQ(platform::HostPath("scenario\\TOLM0002.res"), "SCENARIO/TOLM0002.res");
  EXPECT_TRUE(platform::FileExists("Scenario\\Tolm0001.Scn"));
  EXPECT_FALSE(platform::FileExists("SCENARIO\\TOLM0002.scn"));
  // Touch leaves an empty file, so 0 means found with no bytes, while -1 below means not found.
  EXPECT_EQ(platform::FileSize("english.msg"), 0);
  EXPECT_EQ(platform::FileSize("missing.msg"), -1);
}

TEST(HostFiles, WildcardsMatchWithoutCase) {
  // Each question mark takes exactly one character: TOLM0042 fills all four, TOLM042 has only
  // three left and fails.
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.scn", "TOLM0001.SCN", true}, {"*.scn", "TOLM0001.scnx", false}, {"TOLM????.res", "tolm0042.RES", true},
      {"TOLM????.res", "TOLM042.res", false}, {"*.~hi", "0003.~hi", true}, {"*", "anything", true},
      {"a*b*c", "aXXbYYc", true}, {"a*b*c", "aXXbYY", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;

  ScratchDir dir;
  dir.Touch("SCENARIO/TOLM0002.scn");
  dir.Touch("SCENARIO/TOLM0001.SCN");
  dir.Touch("SCENARIO/TOLM0001.res");
  // The 0002 file was created first but is expected second, so the result has to be in name order.
  EXPECT_EQ(platform::FindFiles("scenario", "*.scn"), (std::vector<std::string>{"TOLM0001.SCN", "TOLM0002.scn"}));
  EXPECT_TRUE(platform::FindFiles("NOWHERE", "*").empty());
}

TEST(HostFiles, RenameReplacesInOneStep) {
  ScratchDir dir;
  std::FILE* f = platform::OpenFile("new.tmp", "wb");
  ASSERT_TRUE(f);
  std::fputs("new", f);
  std::fclose(f);
  // The target exists in upper case and the rename names it in lower case. The destination must be
  // resolved too, or two files would remain.
  dir.Touch("TARGET.DAT");
  EXPECT_TRUE(platform::RenameFile("new.tmp", "target.dat"));
  // Three bytes are the word written above; the touched target was empty, so the size tells whose
  // content survived.
  EXPECT_EQ(platform::FileSize("TARGET.DAT"), 3);
  EXPECT_FALSE(platform::FileExists("new.tmp"));
  EXPECT_TRUE(platform::RemoveFile("target.dat"));
  EXPECT_FALSE(platform::FileExists("TARGET.DAT"));
}

}  // namespace
