// Toggles shown as pictures, as a grid of seats uses them: the user's click
// runs the value-change callback and then the activation callback, the
// transcript shows the picture, and a callback that ends the dialog stops
// the click there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/internal/ui.h"

namespace ui_picture_toggle_test {

using json = nlohmann::ordered_json;

std::vector<std::string> calls;

void changed(MT_dialog_p, int item, void*) { calls.push_back("changed " + std::to_string(item)); }
void activated(MT_dialog_p dialog, int item, void*) {
  calls.push_back("activated " + std::to_string(item));
  // The activated cell becomes the only one on and shows who sits there.
  for (int i = 0; i < dialog->count; ++i) dialog->items[i].ivalue = i == item ? 1 : 0;
  dialog->items[item].bitmap = "manikin";
}
void endsDialog(MT_dialog_p dialog, int, void*) {
  calls.push_back("ends");
  mtEndEventLoop(dialog, 7);
}

class PictureToggles : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    calls.clear();
    for (MT_item_s& cell : items) {
      cell.kind = MT_TOGGLE;
      cell.bitmap = "blank";
      cell.valueChanged = changed;
      cell.activate = activated;
    }
    items[0].ivalue = 1;
    dialog.title = "Seats";
    dialog.items = items;
    dialog.count = 3;
  }
  MT_item_s items[3];
  MT_dialog_s dialog;
};

TEST_F(PictureToggles, AClickChangesThenActivatesAndTheTranscriptShowsThePicture) {
  host::user().add({{"dialog", "Seats"}, {"set", {{"@2", true}}}});
  host::user().add({{"dialog", "Seats"}, {"do", "cancel"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_CANCEL);
  EXPECT_EQ(calls, (std::vector<std::string>{"changed 2", "activated 2"}));
  std::vector<json> shown;
  for (const auto& e : host::session().transcript)
    if (e.contains("items")) shown.push_back(e["items"]);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0][0]["kind"], "toggle");
  EXPECT_EQ(shown[0][0]["value"], true);
  EXPECT_EQ(shown[0][0]["picture"], "blank");
  EXPECT_EQ(shown[1][0]["value"], false);
  EXPECT_EQ(shown[1][2]["value"], true);
  EXPECT_EQ(shown[1][2]["picture"], "manikin");
}

TEST_F(PictureToggles, AValueChangeThatEndsTheDialogActivatesNothing) {
  items[1].valueChanged = endsDialog;
  host::user().add({{"dialog", "Seats"}, {"set", {{"@1", true}}}});
  EXPECT_EQ(mtRunDialog(&dialog), 7);
  EXPECT_EQ(calls, std::vector<std::string>{"ends"});
}

}  // namespace ui_picture_toggle_test
