// The list box: geometry, sorted insertion, selection and view, keys, clicks with their
// callbacks, jumping by first character, removal; and the table built on it. The test font
// is 10 pixels high, so with spacing 4 a row is 14 pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/input.h"
#include "platform/video.h"
#include "toolkit/key_routing.h"
#include "toolkit/list_box.h"
#include "toolkit/table.h"
#include "toolkit/window.h"

namespace {

using kit_test::KitTest;
using namespace keys;

class ListBoxTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    PaintScreen(7);
    window_ = std::make_unique<Window>(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  }
  void TearDown() override {
    window_.reset();
    KitTest::TearDown();
  }
  ListBox* List(int rows, bool sorted, const std::vector<std::string>& texts, uint16_t flags = 3) {
    auto* list = new ListBox(2, 65, 44, rows, 13, 0, 0, sorted, flags, 4, false);
    window_->AddControl(list);
    for (const std::string& t : texts) list->AddItem(t.c_str(), nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignLeft);
    return list;
  }
  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back("item " + std::to_string(i));
    return texts;
  }
  static std::vector<std::string> Texts(const ListBox& list) {
    std::vector<std::string> texts;
    for (ListBoxItem* i = list.Head(); i; i = i->next) texts.emplace_back(i->Text());
    return texts;
  }
  std::unique_ptr<Window> window_;
};

TEST_F(ListBoxTest, TheSizeFollowsColumnsRowsFontAndSpacing) {
  ListBox* list = List(11, false, {});
  EXPECT_EQ(list->x1, 2);
  EXPECT_EQ(list->y1, 65);
  EXPECT_EQ(list->x2, 2 + 8 * 44 + 8);
  EXPECT_EQ(list->y2, 65 + 11 * (kit_test::kFontHeight + 4) + 4);
  EXPECT_EQ(list->first, -1);
  EXPECT_EQ(list->selected, -1);
}

TEST_F(ListBoxTest, SortedInsertionKeepsArrivalOrderOfEqualTextsAndFollowsTheSelection) {
  ListBox* list = List(11, true, {"Beta"});
  ListBoxItem* alpha1 = list->AddItem("Alpha", nullptr, nullptr, nullptr, 60, 61, 62, 1, kAlignLeft);
  ListBoxItem* alpha2 = list->AddItem("Alpha", nullptr, nullptr, nullptr, 60, 61, 62, 2, kAlignLeft);
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"Alpha", "Alpha", "Beta"}));
  EXPECT_EQ(list->Head(), alpha1);
  EXPECT_EQ(alpha1->next, alpha2);
  EXPECT_EQ(list->selected, 2);
  EXPECT_EQ(list->Selected->Text(), "Beta");
  EXPECT_EQ(list->first, 2);
}

TEST_F(ListBoxTest, SelectShowsTheTargetOnTheViewOrTheLastPage) {
  ListBox* list = List(11, false, Numbered(45));
  EXPECT_EQ(list->Select(40, true), 40);
  EXPECT_EQ(list->first, 34);
  EXPECT_EQ(list->Select(100, false), 44);  // clamped
  list->SetFirst(0);
  EXPECT_EQ(list->Select(11, true), 11);
  EXPECT_EQ(list->first, 11);
  EXPECT_EQ(list->Select(15, true), 15);  // shown: the view stays
  EXPECT_EQ(list->first, 11);
  EXPECT_EQ(list->Previous, list->ItemAt(15));
  EXPECT_EQ(list->SetRecord(list->ItemAt(44), false), 44);
  EXPECT_EQ(list->first, 34);
  ListBoxItem stranger;
  EXPECT_EQ(list->SetRecord(&stranger, false), -2);
  EXPECT_EQ(list->selected, 44);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndPageTheView) {
  ListBox* list = List(11, false, Numbered(30));
  list->Select(10, false);
  list->HandleKey(kDown);  // the bottom row of a full view: scrolls one line
  EXPECT_EQ(list->selected, 11);
  EXPECT_EQ(list->first, 1);
  list->HandleKey(kUp);
  EXPECT_EQ(list->selected, 10);
  EXPECT_EQ(list->first, 1);
  list->HandleKey(kPgDn);  // the view moves, the selection stays
  EXPECT_EQ(list->first, 12);
  EXPECT_EQ(list->selected, 10);
  list->HandleKey(kPgDn);
  EXPECT_EQ(list->first, 19);  // no further than the last page
  list->HandleKey(kHome);
  EXPECT_EQ(list->first, 0);
  list->HandleKey(kEnd);
  EXPECT_EQ(list->first, 19);
  list->HandleKey(kCtrlPgUp);
  EXPECT_EQ(list->selected, 0);
  EXPECT_EQ(list->first, 0);
  list->HandleKey(kUp);  // nothing above the first item
  EXPECT_EQ(list->selected, 0);
  list->HandleKey(kCtrlPgDn);
  EXPECT_EQ(list->selected, 29);
  list->HandleKey(kDown);
  EXPECT_EQ(list->selected, 29);
  list->HandleKey(kSpace);  // a click on the shown selection: its mark
  EXPECT_EQ(list->Selected->mark, 1u);
  list->HandleKey(kCtrlPgUp);
  list->HandleKey(kPgDn);
  list->HandleKey('i');  // the selection already begins with it: brought into view
  EXPECT_EQ(list->selected, 0);
  EXPECT_EQ(list->first, 0);
}

TEST_F(ListBoxTest, AListShorterThanItsViewNeverScrolls) {
  ListBox* list = List(11, false, Numbered(4));
  EXPECT_EQ(list->ScrollDown(3, true), 0);
  EXPECT_EQ(list->first, 0);
  list->HandleKey(kPgDn);
  list->HandleKey(kEnd);
  EXPECT_EQ(list->first, 0);
  EXPECT_EQ(list->ScrollUp(1, true), 0);
}

TEST_F(ListBoxTest, AListOfNoColumnsIsAShellThatIgnoresEverything) {
  ListBox shell(0, 0, 0, 5, 1, 0, 0, false, 3, 4, false);
  EXPECT_EQ(shell.AddItem("x", nullptr, nullptr, nullptr, 1, 1, 1, 0, kAlignLeft), nullptr);
  EXPECT_EQ(shell.Select(0, true), -1);
  shell.HandleKey(kDown);
  shell.Draw();
  EXPECT_EQ(shell.Click({1, 1}, true), 0);
  EXPECT_EQ(shell.Count(), 0);
}

std::vector<std::string> callbackLog;
void LogClick(int isNew, ListBoxItem* item, ListBox*) {
  callbackLog.push_back(std::string(item->Text()) + (isNew ? " new" : " again"));
}
int refuse = 0;
int MaybeRefuse(int, ListBoxItem* item, ListBox*) {
  callbackLog.push_back(std::string(item->Text()) + " asked");
  return refuse;
}

TEST_F(ListBoxTest, ClicksTurnTheListOnThenSelectAndAskBeforeLeaving) {
  callbackLog.clear();
  refuse = 0;
  auto* list = new ListBox(2, 65, 44, 11, 13, 0, 0, false, 2, 4, false);
  window_->AddControl(list);
  for (const char* t : {"one", "two", "three"}) list->AddItem(t, LogClick, MaybeRefuse, nullptr, 60, 61, 62, 0, kAlignLeft);
  // Row r's text top is 65 + 4 + 14 r.
  EXPECT_EQ(list->Click({10, 65 + 4 + 14 + 5}, true), 1);  // off: only turned on
  EXPECT_TRUE(list->On());
  EXPECT_EQ(list->selected, 0);
  EXPECT_TRUE(callbackLog.empty());

  EXPECT_EQ(list->Click({10, 65 + 4 + 14 + 5}, true), 1);
  EXPECT_EQ(list->selected, 1);
  EXPECT_EQ(callbackLog, (std::vector<std::string>{"one asked", "two new"}));
  EXPECT_EQ(list->Click({10, 65 + 4 + 14 + 5}, true), 1);  // the selection again: its mark
  EXPECT_EQ(list->Selected->mark, 1u);
  EXPECT_EQ(callbackLog.back(), "two again");

  refuse = 1;
  EXPECT_EQ(list->Click({10, 65 + 4 + 5}, true), 1);
  EXPECT_EQ(list->selected, 1);  // refused by the item being left
  EXPECT_EQ(callbackLog.back(), "two asked");
  EXPECT_EQ(list->Click({700, 100}, true), 0);
}

TEST_F(ListBoxTest, ClickRowsCountTheSpacing) {
  ListBox* list = List(11, false, Numbered(5));
  list->flags |= kFlagOn;
  struct Case {
    int y, row;
  } cases[] = {{66, 0}, {65 + 13, 0}, {65 + 4 + 13, 0}, {65 + 4 + 14, 1}, {65 + 4 + 3 * 14 + 13, 3},
               {65 + 4 + 9 * 14, 4}};  // below the items in use: the last of them
  for (const Case& c : cases) {
    list->Select(0, false);
    list->Previous = nullptr;
    list->Click({10, c.y}, true);
    EXPECT_EQ(list->selected, c.row) << c.y;
  }
}

TEST_F(ListBoxTest, JumpingByFirstCharacter) {
  ListBox* unsorted = List(11, false, {"Alpha", "Delta", "Bravo"});
  unsorted->HandleKey('B');  // the walk stops at Delta and takes the item before it
  EXPECT_EQ(unsorted->selected, 0);
  unsorted->HandleKey('D');
  EXPECT_EQ(unsorted->selected, 1);
  unsorted->HandleKey('Z');
  EXPECT_EQ(unsorted->selected, 2);  // ran off the end: the last item
  delete unsorted;

  ListBox* sorted = List(11, true, {"Able", "Baker", "Bravo", "Charlie", "Dog", "able"});
  struct Step {
    int key;
    const char* selected;
  } steps[] = {{'B', "Baker"}, {'B', "Bravo"}, {'B', "Bravo"}, {'A', "Able"}, {'D', "Dog"},
               {'C', "Charlie"}, {'a', "able"}, {'E', "Dog"}};
  sorted->Select(0, false);
  for (const Step& s : steps) {
    sorted->HandleKey(s.key);
    EXPECT_EQ(sorted->Selected->Text(), s.selected) << char(s.key);
  }
  ListBox* empty = List(11, true, {});
  empty->HandleKey('A');
  EXPECT_EQ(empty->selected, -1);
}

TEST_F(ListBoxTest, RemovingItemsRepairsSelectionAndView) {
  ListBox* list = List(3, false, Numbered(6));
  list->Select(5, false);
  list->DeleteItem(list->ItemAt(5), false);
  EXPECT_EQ(list->selected, 4);
  EXPECT_EQ(list->Selected->Text(), "item 4");
  EXPECT_EQ(list->Previous, list->Selected);
  list->DeleteItem(list->ItemAt(0), false);  // before the view and the selection
  EXPECT_EQ(list->selected, 3);
  EXPECT_EQ(list->first, 2);
  ListBoxItem* kept = list->ItemAt(1);
  list->DeleteItem(kept, true);
  EXPECT_EQ(list->Count(), 3);
  ListBoxItem stranger;
  list->DeleteItem(&stranger, true);  // not in the list: nothing happens
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(list->AddItem(nullptr, nullptr, nullptr, kept, 0, 0, 0, 0, kAlignLeft), kept);
  EXPECT_EQ(Texts(*list).back(), "item 2");
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->selected, -1);
  EXPECT_EQ(list->Select(0, false), -1);
}

TEST_F(ListBoxTest, ReusingAnItemStillInAListEndsTheProgram) {
  ListBox* list = List(3, false, {"a"});
  EXPECT_THROW(list->AddItem(nullptr, nullptr, nullptr, list->Head(), 0, 0, 0, 0, kAlignLeft), std::runtime_error);
}

TEST_F(ListBoxTest, ItemsAreDrawnInTheirColourAndAlignment) {
  auto* list = new ListBox(100, 100, 20, 3, 13, 0, 0, false, 3, 4, false);  // x 100..268
  window_->AddControl(list);
  list->AddItem("ab", nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignLeft);
  list->AddItem("ab", nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignRight);
  list->AddItem("ab", nullptr, nullptr, nullptr, 0, 61, 62, 0, kAlignCentre);
  list->Draw();
  const int row0 = 100 + 4 + 5, row1 = row0 + 14, row2 = row1 + 14;
  EXPECT_EQ(Pixel(104, row0), 62);        // selected
  EXPECT_EQ(Pixel(264 - 15, row1), 60);   // right end at x2 - 4
  EXPECT_EQ(Pixel(264 - 17, row1), 255);
  EXPECT_EQ(Pixel(184 - 7, row2), 61);    // centred on 184; colour 1 of 0 gives colour 2
  EXPECT_EQ(Pixel(100, 100), 128);
}

TEST_F(ListBoxTest, AnOwnBufferIsCopiedToTheListsPlaceOnTheScreen) {
  Window moved(50, 50, 400, 300, 2, kit_test::kSmallBack, 0, 0, false);
  auto* list = new ListBox(10, 10, 20, 3, 13, 0, 0, false, 3, 4, false);
  moved.AddControl(list);
  list->AddItem("ab", nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignLeft);
  list->CreateVirtualBuffer();
  list->Draw();
  EXPECT_EQ(Pixel(60, 60), 128);       // the outline at the list's absolute corner
  EXPECT_EQ(Pixel(64, 60 + 4 + 5), 62);
  EXPECT_EQ(platform::VBCurrent(), platform::kScreenHandle);
}

// ---- Table

class TableTest : public ListBoxTest {};

TEST_F(TableTest, RowsHoldTheirCellsEachFollowedByTheSeparator) {
  const int32_t starts[] = {0, 60};
  auto* table = new Table(0, 0, 30, 5, 14, 0, 2, starts, 0, false, 3, 4);
  window_->AddControl(table);
  const char* cells[] = {"Alpha", "Beta"};
  ListBoxItem* row = table->AddRow(cells, nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignLeft);
  const std::string stored(row->text.data(), row->text.size());
  EXPECT_EQ(stored, std::string("\x7F\x3C" "Alpha\xF0" "Beta\xF0", 13) + '\0');
  EXPECT_EQ(GetColumn(row->Text(), 1, 1), "Beta");
  size_t next = 0;
  EXPECT_EQ(GetColumn(row->Text(), 0, 2, &next), "Alpha\xF0" "Beta");
  EXPECT_EQ(next, row->Text().size());
  EXPECT_EQ(GetColumn(row->Text(), 0, 1, &next), "Alpha");
  EXPECT_EQ(next, 6u);
  EXPECT_EQ(GetColumn(row->Text(), 3, 1), "");
}

TEST_F(TableTest, CellSpaceAndLeftEdgeByColumn) {
  const int32_t starts[] = {0, 50, 120};
  Table three(10, 0, 30, 5, 14, 0, 3, starts, 0, false, 3, 4);  // x 10..258
  // The last column is given x2 - start - 9, but never past the table's right edge.
  Table atEdge(0, 0, 30, 5, 14, 0, 3, starts, 0, false, 3, 4);  // x 0..248
  struct Case {
    const Table& table;
    int column, space, left;
  } cases[] = {{three, 0, 50 - 0 - 2 - 1, 14},
               {three, 1, 120 - 50 - 2, 66},
               {three, 2, 258 - 136, 136},  // x2 - 120 - 9 would end 7 pixels past the table
               {atEdge, 2, 248 - 120 - 9, 126}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.CellSpace(c.column), c.space) << c.table.x1 << " " << c.column;
    EXPECT_EQ(c.table.CellLeft(c.column), c.left) << c.table.x1 << " " << c.column;
  }
  const int32_t one[] = {0};
  Table single(10, 0, 30, 5, 14, 0, 1, one, 0, false, 3, 4);
  EXPECT_EQ(single.CellSpace(0), 258 - 14);
}

TEST_F(TableTest, CellsAreCutToTheirColumns) {
  const int32_t starts[] = {0, 30, 36};
  auto* table = new Table(100, 100, 20, 3, 14, 0, 3, starts, 0, false, 3, 4);
  window_->AddControl(table);
  const char* cells[] = {"abcdef", "xy", "z"};
  table->AddRow(cells, nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignLeft);
  table->Draw();
  const int y = 100 + 4 + 5;
  // Column 0 has 27 pixels: "abc" (24) fits, "abcd" does not.
  EXPECT_EQ(Pixel(104 + 16, y), 62);
  EXPECT_EQ(Pixel(104 + 24, y), 255);
  // Column 1 has 4 pixels: narrower than any character, nothing drawn; the last column shows.
  EXPECT_EQ(Pixel(137, y), 255);
  EXPECT_EQ(Pixel(139, y), 255);
  EXPECT_EQ(Pixel(142, y), 62);
  // Column lines at x1 + 4 + start, in colour 0, from top to bottom.
  EXPECT_EQ(Pixel(134, 100), 0);
  EXPECT_EQ(Pixel(140, table->y2), 0);

  // The last column runs from 142 to the table's right edge at 268: 126 pixels hold 15 of
  // these 20 characters, the last ending at 261, and nothing is drawn on or past the edge.
  const char* longLast[] = {"", "", "zzzzzzzzzzzzzzzzzzzz"};
  table->AddRow(longLast, nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignLeft);
  table->Draw();
  const int y2nd = y + 10 + 4;  // the next row: font height and spacing
  EXPECT_EQ(table->x2, 268);
  EXPECT_EQ(Pixel(260, y2nd), 60);
  for (int x = 261; x < 280; ++x) EXPECT_NE(Pixel(x, y2nd), 60) << x;
}

TEST_F(TableTest, AnEmptyTableDrawsItsBoxAndColumnLines) {
  const int32_t starts[] = {0, 40, 80};
  auto* table = new Table(100, 100, 20, 3, 14, 0, 3, starts, 0, false, 3, 4);
  window_->AddControl(table);
  table->Draw();
  EXPECT_EQ(Pixel(100, 100), 128);
  EXPECT_EQ(Pixel(150, 120), 255);
  EXPECT_EQ(Pixel(144, 120), 0);
  EXPECT_EQ(Pixel(184, 120), 0);
  EXPECT_EQ(Pixel(104, 120), 255);  // no line before the first column
}

TEST_F(TableTest, AClickLowInTheThirdRowSelectsIt) {
  const int32_t starts[] = {0, 40};
  auto* table = new Table(100, 100, 20, 5, 14, 0, 2, starts, 0, false, 3, 4);
  window_->AddControl(table);
  for (const char* t : {"a", "b", "c", "d"}) {
    const char* cells[] = {t, t};
    table->AddRow(cells, nullptr, nullptr, nullptr, 60, 61, 62, 0, kAlignLeft);
  }
  platform::SetMousePosition(110, 100 + 4 + 2 * 14 + 12);
  Script("up\n");
  EXPECT_EQ(table->Click({0, 0}, false), 1);
  EXPECT_EQ(table->selected, 2);
  table->HandleKey(kPgDn);
  EXPECT_EQ(table->first, 0);  // four rows fit the view
}

}  // namespace
