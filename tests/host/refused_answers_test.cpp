// What the framework never lets a person do is refused from a session too:
// picks of objects that are not in the work part (nor occurrences the
// displayed assembly shows) or that are deleted, in every place a session
// picks by name; items, selections and buttons in hidden or unavailable
// groups; an unavailable entry of a multi-choice list; a part the chooser
// withheld and a part file that is not there; deselecting what is not
// selected; and a block selection beyond its filter triples, entity type,
// scope and count. Each refusal is a RefusedAnswer naming what was tried;
// the sweep's user gives up instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_frame.h"
#include "host/blockui.h"
#include "host/internal/blockui.h"
#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/plane.h"
#include "host/point.h"
#include "host/select.h"
#include "tests/assembly_util.h"

#define REFUSED_TEST_BLOCKS(B)                  \
  B(pickGroup, Corvane::UICOMP_group)           \
  B(faces, Corvane::UICOMP_face_select)         \
  B(onePoint, Corvane::UICOMP_select_object)    \
  B(ownObjects, Corvane::UICOMP_select_object)  \
  B(innerGroup, Corvane::UICOMP_group)          \
  B(deep, Corvane::UICOMP_select_object)        \
  B(noLines, Corvane::UICOMP_select_object)     \
  B(press, Corvane::UICOMP_button)

namespace refused_answers_test {

using json = nlohmann::ordered_json;

// A block dialog with one selection of each kind the framework keeps: faces
// (entity type faces, several), one point (filter triple of points, one
// object), the work part's own objects (scope 1, several), anything but
// lines (a switched-off filter triple of lines, several), and a button;
// faces, the point, the own objects and an inner group, shown and
// available, with a selection of anything ("Deep") in a group that
// `groupState` hides or makes unavailable.
class PickDialog : public Corvane::UICOMP_feature {
  ZRUI_FEATURE_DIALOG(PickDialog, REFUSED_TEST_BLOCKS)

 public:
  static inline int groupState = 0;  // 0 shown, 1 hidden, 2 unavailable
  void init(tag_t object) override {
    UICOMP_feature::init(object);
    create_tree(false);
  }
  void set_default_configuration() override {
    set_title("Picks");
    Corvane::UICOMP_block* members[] = {m_faces, m_onePoint, m_ownObjects, m_innerGroup};
    m_pickGroup->setMembers(4, members);
    m_pickGroup->setString("Title", "Objects");
    m_pickGroup->setVisibility(groupState != 1);
    m_pickGroup->setSensitivity(groupState != 2);
    Corvane::UICOMP_block* inner[] = {m_deep};
    m_innerGroup->setMembers(1, inner);
    m_innerGroup->setString("Title", "Inner");
    m_deep->setString("Label", "Deep");
    m_deep->setEnumeration("Many", 1);
    m_faces->setString("Label", "Faces");
    m_faces->setBits("EntityType", 16);
    m_onePoint->setString("Label", "Point");
    const int points[][3] = {{host::kTypePoint, 0, 0}};
    SEL_enable_filter_triples(m_onePoint, 1, points, true);
    m_ownObjects->setString("Label", "Own");
    m_ownObjects->setEnumeration("Many", 1);
    m_ownObjects->setEnumeration("Scope", 1);
    m_noLines->setString("Label", "No lines");
    m_noLines->setEnumeration("Many", 1);
    const int lines[][3] = {{host::kTypeLine, 0, 0}};
    SEL_enable_filter_triples(m_noLines, 1, lines, false);
    m_press->setString("Label", "Press");
    askStandardBlock()->setVisibility(false);
  }
};
ZRUI_FEATURE_DIALOG_GLOBALS(PickDialog)
ZRUI_DEFINE_FEATURE_DIALOG(PickDialog, "refused_answers_test::PickDialog")
const tessun::ClassRegistrar<PickDialog> registrar;

class RefusedAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    work = host::newPart("front", PART_UNITS_MM);
    add(work, host::kTypePoint, 0, "P");
    add(work, host::kTypeSolid, host::kSolidFace, "FACE");
    add(work, host::kTypeLine, 0, "LINE");
    plane(work, "PLANE");
    host::findObject(add(work, host::kTypePoint, 0, "DEAD_P"))->alive = false;
    host::findObject(plane(work, "DEAD_PLANE"))->alive = false;
    // Another part, not shown in the work part: its objects are out of
    // reach. Through a component of the work part it shows one point.
    tag_t component = NULL_TAG;
    other = testutil::addComponentPart(work, "other", "OTHER", &component);
    add(other, host::kTypePoint, 0, "FAR_P");
    plane(other, "FAR_PLANE");
    testutil::addOccurrence(work, component, add(other, host::kTypePoint, 0, "SHOWN_P"), "SHOWN_P");
    host::session().model.workPart = work;
    PickDialog::groupState = 0;
  }
  void TearDown() override { host::resetSession(); }

  tag_t add(tag_t part, int type, int subtype, const char* name) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.name = name;
    return host::addObject(part, e);
  }
  tag_t plane(tag_t part, const char* name) {
    host::Entity e;
    e.type = host::kTypePlane;
    e.name = name;
    e.data = {0, 0, 1};
    return host::addObject(part, e);
  }
  // What the answers lead to: "" when they play, else the refusal's text;
  // another script error is a failure of the test.
  static std::string refusal(const std::function<void()>& play) {
    try {
      play();
    } catch (const host::RefusedAnswer& e) {
      return e.what();
    } catch (const host::ScriptError& e) {
      ADD_FAILURE() << "not a refusal: " << e.what();
    }
    return "";
  }
  tag_t work = NULL_TAG;
  tag_t other = NULL_TAG;
};

// An item of a plain dialog.
MT_item_s item(int kind, const char* label = "") {
  MT_item_s it;
  it.kind = kind;
  it.label = label;
  return it;
}

// A plain dialog over its items.
void shape(MT_dialog_s* dialog, const char* title, MT_item_s* items, int count) {
  dialog->title = title;
  dialog->items = items;
  dialog->count = count;
}

// A plain dialog with a selection that takes anything, and a point frame.
struct PickingDialog {
  PickingDialog() {
    items[0] = item(MT_BEGIN_GROUP, "Where");
    items[1] = item(MT_SELECTION);
    items[1].selection = &selection;
    items[2] = item(MT_END_GROUP);
    shape(&dialog, "Picking", items, 3);
    SEL_set_defaults(&selection, 32, 0, nullptr, nullptr, nullptr);
    frame.dialog = &dialog;
    EXPECT_EQ(UI_POINT_activate_selection(&frame, "Pick", [](UI_POINT_frame_s*, const double*, void*) {}, nullptr),
              0);
  }
  int run(const json& answer) {
    host::user().add(answer);
    return mtRunDialog(&dialog);
  }
  SEL_selection_s selection;
  MT_item_s items[3];
  MT_dialog_s dialog;
  UI_POINT_frame_s frame;
};

TEST_F(RefusedAnswers, OnlyLiveObjectsOfTheWorkPartAndTheOccurrencesShownCanBePicked) {
  // Every place a session picks an object by name.
  struct Place {
    const char* id;
    std::function<void(const std::string&)> pick;
    bool points;  // the place takes points only
    bool planes;  // the place takes planes only
  };
  const Place places[] = {
      {"a dialog's selection",
       [](const std::string& name) {
         PickingDialog d;
         d.run({{"dialog", "Picking"}, {"select", {name}}, {"do", "cancel"}});
       },
       false, false},
      {"a dialog's point pick",
       [](const std::string& name) {
         PickingDialog d;
         d.run({{"dialog", "Picking"}, {"pick", name}, {"do", "cancel"}});
       },
       true, false},
      {"the point dialog",
       [](const std::string& name) {
         UI_POINT_options_s o;
         UI_POINT_init_options(&o);
         o.selectExisting = 1;
         double at[3];
         int response = 0;
         host::user().add({{"select", {name}}});
         UI_POINT_construct(&o, at, &response);
       },
       true, false},
      {"the plane dialog",
       [](const std::string& name) {
         double orientation[9], origin[3];
         int response = 0;
         tag_t picked = NULL_TAG;
         host::user().add({{"plane", {{"select", name}}}});
         EXPECT_EQ(HK_UI_specify_plane("Plane", 0, 0, &response, orientation, origin, &picked), 0);
       },
       false, true},
      {"a block dialog's selection",
       [](const std::string& name) {
         host::user().add({{"dialog", "Picks"}, {"set", {{"Own", {name}}}}, {"do", "cancel"}});
         host::runBlockDialogCommand("refused_answers_test::PickDialog", NULL_TAG, false);
       },
       false, false},
  };
  struct Case {
    const char* name;
    bool point;
    bool plane;
    const char* refused;  // what the refusal says; null: taken
  };
  const Case cases[] = {
      {"P", true, false, nullptr},
      {"PLANE", false, true, nullptr},
      {"DEAD_P", true, false, "cannot pick \"DEAD_P\": it is deleted"},
      {"DEAD_PLANE", false, true, "cannot pick \"DEAD_PLANE\": it is deleted"},
      {"FAR_P", true, false,
       "cannot pick \"FAR_P\": it lies in the part \"other\", not in the work part \"front\" (only its own objects "
       "and the occurrences shown can be picked)"},
      {"FAR_PLANE", false, true, "cannot pick \"FAR_PLANE\": it lies in the part \"other\""},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.id);
    for (const Case& c : cases) {
      if ((place.points && !c.point) || (place.planes && !c.plane)) continue;
      SCOPED_TRACE(c.name);
      host::user().clear();
      const std::string refused = refusal([&] { place.pick(c.name); });
      if (!c.refused) {
        EXPECT_EQ(refused, "");
        continue;
      }
      // The block dialog says "cannot take" for "cannot pick".
      std::string expected = c.refused;
      if (std::string(place.id) == "a block dialog's selection") expected.replace(7, 4, "take");
      EXPECT_NE(refused.find(expected), std::string::npos) << refused;
    }
  }
  // The occurrence the work part shows of another part's point is picked.
  PickingDialog d;
  d.run({{"dialog", "Picking"}, {"select", {"SHOWN_P"}}, {"do", "cancel"}});
  ASSERT_EQ(d.selection.selected.entries.size(), 1u);
  EXPECT_EQ(host::viewObject(d.selection.selected.entries[0].tag)->part, work);
}

TEST_F(RefusedAnswers, TheSweepsUserGivesUpWhereAScriptIsRefused) {
  host::user().sweep = true;
  PickingDialog d;
  EXPECT_EQ(d.run({{"dialog", "Picking"}, {"select", {"FAR_P"}}, {"do", "ok"}}), MT_CANCEL);
  EXPECT_TRUE(d.selection.selected.entries.empty());
  EXPECT_EQ(host::session().transcript.back()["answer"]["gave_up"], true);

  double orientation[9], origin[3];
  int response = HK_UI_PLANE_OK;
  tag_t picked = NULL_TAG;
  host::user().add({{"plane", {{"select", "DEAD_PLANE"}}}});
  EXPECT_EQ(HK_UI_specify_plane("Plane", 0, 0, &response, orientation, origin, &picked), 0);
  EXPECT_EQ(response, HK_UI_PLANE_CANCEL);
  EXPECT_EQ(picked, NULL_TAG);
  EXPECT_EQ(host::session().transcript.back()["answer"]["gave_up"], true);

  host::user().add({{"dialog", "Picks"}, {"set", {{"Point", {"P", "DEAD_P"}}}}, {"do", "ok"}});
  EXPECT_EQ(host::runBlockDialogCommand("refused_answers_test::PickDialog", NULL_TAG, false), 2) << "cancelled";
  EXPECT_TRUE(host::user().done());
}

TEST_F(RefusedAnswers, NothingInAHiddenOrUnavailableGroupCanBeSetPickedOrPressed) {
  MT_item_s items[] = {item(MT_BEGIN_GROUP, "Outer"), item(MT_BEGIN_GROUP, "Inner"), item(MT_TOGGLE, "Deep"),
                       item(MT_END_GROUP),            item(MT_TOGGLE, "Mirror"),     item(MT_BUTTON, "Apply"),
                       item(MT_END_GROUP)};
  MT_dialog_s dialog;
  shape(&dialog, "Groups", items, 7);
  struct Case {
    const char* id;
    int group;  // the group made hidden or unavailable; -1 none
    bool hidden;
    json answer;
    const char* refused;  // null: plays
  } cases[] = {
      {"a toggle in a hidden group", 0, true, {{"set", {{"Mirror", true}}}},
       "dialog \"Groups\": item \"Mirror\" lies in the hidden group \"Outer\""},
      {"a button in an unavailable group", 0, false, {{"do", "press:Apply"}},
       "dialog \"Groups\": button \"Apply\" is not available"},
      {"a toggle beside a closed inner group", 1, true, {{"set", {{"Mirror", true}}}, {"do", "ok"}}, nullptr},
      {"a toggle in a hidden inner group", 1, true, {{"set", {{"Deep", true}}}},
       "dialog \"Groups\": item \"Deep\" lies in the hidden group \"Inner\""},
      // Every group that holds an item counts, not only the innermost.
      {"a toggle in a shown inner group of a hidden outer group", 0, true, {{"set", {{"Deep", true}}}},
       "dialog \"Groups\": item \"Deep\" lies in the hidden group \"Outer\""},
      {"a toggle in an available inner group of an unavailable outer group", 0, false, {{"set", {{"Deep", true}}}},
       "dialog \"Groups\": item \"Deep\" lies in the unavailable group \"Outer\""},
      {"a toggle in shown groups", -1, true, {{"set", {{"Deep", true}}}, {"do", "ok"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (MT_item_s& it : items) it.visible = it.sensitive = true;
    if (c.group >= 0) (c.hidden ? items[c.group].visible : items[c.group].sensitive) = false;
    json answer = c.answer;
    answer["dialog"] = "Groups";
    host::user().clear();
    host::user().add(answer);
    EXPECT_EQ(refusal([&] { mtRunDialog(&dialog); }), c.refused ? c.refused : "");
  }
  // A selection in an unavailable group takes no pick; nor does one hidden.
  PickingDialog d;
  d.items[0].sensitive = false;
  EXPECT_EQ(refusal([&] { d.run({{"dialog", "Picking"}, {"select", {"P"}}}); }),
            "dialog \"Picking\": its selection lies in the unavailable group \"Where\"");
  d.items[0].sensitive = true;
  d.items[1].visible = false;
  host::user().clear();
  EXPECT_EQ(refusal([&] { d.run({{"dialog", "Picking"}, {"select", {"P"}}}); }),
            "dialog \"Picking\": its selection is hidden");
  // The blocks of a shown, hidden or unavailable group; "Deep" lies in a
  // shown and available inner group of it.
  for (int state : {0, 1, 2}) {
    for (const char* block : {"Faces", "Deep"}) {
      SCOPED_TRACE(std::string(block) + " in group state " + std::to_string(state));
      PickDialog::groupState = state;
      host::user().clear();
      host::user().add({{"dialog", "Picks"}, {"set", {{block, {"FACE"}}}}, {"do", "cancel"}});
      const char* why[] = {nullptr, "is hidden", "is not available"};
      EXPECT_EQ(refusal([] { host::runBlockDialogCommand("refused_answers_test::PickDialog", NULL_TAG, false); }),
                state == 0 ? "" : std::string("dialog \"Picks\": block \"") + block + "\" " + why[state]);
    }
  }
}

TEST_F(RefusedAnswers, AnUnavailableEntryOfAMultiChoiceListKeepsItsState) {
  MT_item_s items[] = {item(MT_LIST, "Parts")};
  items[0].multiple = true;
  items[0].choices = {"block", "head", "pan"};
  items[0].insensitiveChoices = {1};
  MT_dialog_s dialog;
  shape(&dialog, "List", items, 1);
  struct Case {
    const char* id;
    std::vector<int> before;
    json chosen;
    const char* refused;
  } cases[] = {
      {"another entry chosen", {}, {"block", "pan"}, nullptr},
      {"the unavailable entry chosen", {}, {"block", "head"},
       "dialog \"List\": choice \"head\" of \"Parts\" is not sensitive"},
      {"the unavailable entry taken out", {1}, {"block"},
       "dialog \"List\": choice \"head\" of \"Parts\" is not sensitive"},
      {"the unavailable entry left as it was", {1}, {"head", "pan"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    items[0].picked = c.before;
    host::user().clear();
    host::user().add({{"dialog", "List"}, {"set", {{"Parts", c.chosen}}}, {"do", "ok"}});
    EXPECT_EQ(refusal([&] { mtRunDialog(&dialog); }), c.refused ? c.refused : "");
  }
}

TEST_F(RefusedAnswers, ABlockSelectionTakesWhatItsFilterEntityTypeScopeAndCountAllow) {
  struct Case {
    const char* id;
    const char* block;
    json names;
    const char* refused;  // what follows "block "NAME" "; null: taken
  } cases[] = {
      {"faces", "Faces", {"FACE"}, nullptr},
      {"a line where faces are asked", "Faces", {"LINE"}, "cannot take \"LINE\" (type 3, subtype 0): it takes faces"},
      {"one point", "Point", {"P"}, nullptr},
      {"a face where the filter takes points", "Point", {"FACE"},
       "cannot take \"FACE\" (type 70, subtype 2): its filter takes other types"},
      {"two objects where one is taken", "Point", {"P", "SHOWN_P"}, "takes one object, not 2"},
      {"the work part's own objects", "Own", {"P", "LINE"}, nullptr},
      {"an occurrence where the work part's own are asked", "Own", {"SHOWN_P"},
       "cannot take \"SHOWN_P\" (type 2, subtype 0): it takes the work part's own objects, not an occurrence"},
      {"what a switched-off filter triple does not match", "No lines", {"P", "FACE"}, nullptr},
      {"what a switched-off filter triple matches", "No lines", {"P", "LINE"},
       "cannot take \"LINE\" (type 3, subtype 0): its filter leaves that type out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::user().clear();
    host::user().add({{"dialog", "Picks"}, {"set", {{c.block, c.names}}}, {"do", "cancel"}});
    EXPECT_EQ(refusal([] { host::runBlockDialogCommand("refused_answers_test::PickDialog", NULL_TAG, false); }),
              c.refused ? std::string("dialog \"Picks\": block \"") + c.block + "\" " + c.refused : "");
  }
}

TEST_F(RefusedAnswers, DeselectingWhatIsNotSelectedIsRefused) {
  PickingDialog d;
  EXPECT_EQ(refusal([&] {
              d.run({{"dialog", "Picking"}, {"select", {"P"}}, {"deselect", {"LINE"}}, {"do", "cancel"}});
            }),
            "dialog \"Picking\": cannot deselect \"LINE\": it is not selected");
  host::user().clear();
  d.selection.selected.entries.clear();
  // A user takes out what the selection holds.
  host::user().add({{"dialog", "Picking"}, {"select", {"P", "LINE"}}});
  EXPECT_EQ(refusal([&] { d.run({{"dialog", "Picking"}, {"deselect", {"P"}}, {"do", "cancel"}}); }), "");
  ASSERT_EQ(d.selection.selected.entries.size(), 1u);
  EXPECT_EQ(host::viewObject(d.selection.selected.entries[0].tag)->name, "LINE");
}

TEST_F(RefusedAnswers, TheChoosersTakeOnlyWhatTheyOffer) {
  const std::string file = ::testing::TempDir() + "refused_answers_there.part.json";
  std::ofstream(file) << "{}";
  struct Case {
    const char* id;
    bool chooser;  // the part chooser; else the part-open dialog
    std::string answer;
    const char* refused;
  } cases[] = {
      {"an offered part", true, "front", nullptr},
      {"a withheld part", true, "other", "part chooser \"Choose\": cannot choose \"other\": the chooser does not offer it"},
      {"a file that is there", false, file, nullptr},
      {"a loaded part", false, "other", nullptr},
      {"a file that is not there", false, "nowhere.prt",
       "part-open dialog \"Open\": cannot open \"nowhere.prt\": no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::user().clear();
    host::user().add({{"file", c.answer}});
    char* chosen = nullptr;
    int response = 0;
    const std::string refused = refusal([&] {
      if (c.chooser)
        EXPECT_EQ(MENU_select_part_filename(
                      "Choose", [](tag_t part, void*) { return host::findPart(part)->name != "other"; }, nullptr,
                      &chosen, &response),
                  0);
      else
        EXPECT_EQ(UI_PART_display_open_dialog("Open", 12, &chosen, &response), 0);
    });
    SM_free(chosen);
    EXPECT_EQ(refused, c.refused ? c.refused : "");
  }
  std::filesystem::remove(file);
}

}  // namespace refused_answers_test
