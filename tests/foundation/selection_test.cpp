// Tests of the selection helpers: loading a stored selection into a dialog's
// list, storing a list back as a smart collector or nothing, the collector
// toolbar and its presets, and expanding bodies into their faces.
#include "foundation/zrint_util_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"

namespace selection_test {

using Tags = std::vector<tag_t>;

// Each test starts from a fresh session with the millimetre part "front" in part_. The helpers
// build host entities directly, without any dialog.
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("front", PART_UNITS_MM);
  }

  // Adds an entity to the given part. Arguments give its type, subtype, children, the prototype
  // object it is an occurrence of, and the component holding that occurrence; the new tag is
  // returned.
  static tag_t add(tag_t part, int type, int subtype = 0, Tags children = {}, tag_t occurrenceOf = NULL_TAG,
                   tag_t partOccurrence = NULL_TAG) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.children = children;
    e.occurrenceOf = occurrenceOf;
    e.partOccurrence = partOccurrence;
    return host::addObject(part, e);
  }

  // Makes a smart collector in part_ holding the given rule texts, with the objects those rules
  // give as its children.
  tag_t collector(std::vector<std::string> rules, Tags children = {}) {
    host::Entity e;
    e.type = host::kTypeSmartCollector;
    e.rules = rules;
    e.children = children;
    return host::addObject(part_, e);
  }

  // Returns the tags of the list's entries in list order.
  static Tags tagsOf(const SEL_list_s& list) {
    Tags tags;
    for (const auto& e : list.entries) tags.push_back(e.tag);
    return tags;
  }

  // The collectors alive in a part.
  static Tags collectors(tag_t part) {
    // Objects whose alive flag is off are skipped, so a collector that was deleted no longer
    // counts.
    Tags tags;
    for (const auto& [tag, o] : host::findPart(part)->objects)
      if (o.type == host::kTypeSmartCollector && o.alive) tags.push_back(tag);
    return tags;
  }

  tag_t part_ = NULL_TAG;
};

// ---------------------------------------------------------------------------
// Collector toolbar and presets.

TEST_F(SelectionTest, EnableThenDisableCollectorsHandsBackTheToolbarMethod) {
  SEL_selection_s selection;
  UI_SC_data_s data;
  // Preset a is applied first, so enabling starts from filled-in data.
  ZR_UTIL_init_collector_data_a(&data);
  // Enabling links the data and the selection in both directions, stores the value 7 and marks the
  // data active.
  ZR_UTIL_enable_collectors(&data, &selection, 7);
  EXPECT_EQ(data.selection, &selection);
  EXPECT_EQ(data.value, 7);
  EXPECT_EQ(data.active, 1);
  EXPECT_TRUE(selection.collectorsEnabled);
  EXPECT_EQ(selection.collectorData, &data);

  // This value differs from the kind preset a set, so the next check shows where the kind comes
  // from.
  selection.toolbarMethod = 9;  // the user switched the toolbar meanwhile
  // Disabling copies the selection's current toolbar method into the kind passed in, so a switch
  // made while enabled is kept.
  ZR_UTIL_disable_collectors(&data.kind, &selection);
  EXPECT_EQ(data.kind, 9);
  EXPECT_FALSE(selection.collectorsEnabled);
}

// Each case resets the session and makes a part in the given units. It may replace the host's
// tolerance answers through session outputs, then applies one preset.
TEST_F(SelectionTest, CollectorPresets) {
  struct Expected {
    int kind;
    unsigned int mask;
    int selectMultiple;
    int filter[3];
    int collectorType;
    double distanceTol, chainingTol, angularTol;
    int options[4];
    double returned;  // -1: the preset returns nothing
  };
  struct Case {
    const char* id;
    int units;
    nlohmann::json outputs;
    char preset;
    Expected expected;
  };
  // The millimetre distance tolerance of 0.01 expressed in inches. Each preset's chaining
  // tolerance is a tenth of its distance tolerance: 0.001, 0.1 × inch, and 0.02 for the overridden
  // 0.2.
  const double inch = 0.01 / 25.4;
  const Case cases[] = {
      {"a mm", PART_UNITS_MM, {}, 'a', {4, 0x805F, 1, {2, 255, 9}, 21, 0.01, 0.001, 0.5, {0, 0, 0, 1}, 0.5}},
      {"a inch", PART_UNITS_INCH, {}, 'a', {4, 0x805F, 1, {2, 255, 9}, 21, inch, 0.1 * inch, 0.5, {0, 0, 0, 1}, 0.5}},
      {"a overridden tolerances", PART_UNITS_MM, {{"TOLER_ask_distance_tol", 0.2}, {"TOLER_ask_angular_tol", 1.5}},
       'a', {4, 0x805F, 1, {2, 255, 9}, 21, 0.2, 0.02, 1.5, {0, 0, 0, 1}, 1.5}},
      {"b mm", PART_UNITS_MM, {}, 'b', {4, 0x805F, 0, {0, 0, -1}, 16, 0.01, 0.001, 0.5, {1, 1, 0, 1}, 0.5}},
      {"c mm", PART_UNITS_MM, {}, 'c', {1, 0xFFFF, 0, {2, 255, 9}, 5, 0.0, 0.0, 0.0, {0, 0, 0, 1}, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    host::newPart("p", c.units);
    // The outputs make the tolerance queries answer 0.2 and 1.5 in place of the defaults.
    if (!c.outputs.is_null()) host::session().outputs = c.outputs;
    UI_SC_data_s d;
    // The presets must overwrite this 99 with their own kind.
    d.kind = 99;  // the presets start from the host's reset
    // It stays at -1 for preset c, whose result is not taken.
    double returned = -1;
    // Preset a returns the angular tolerance it set: 0.5 by default, 1.5 when overridden.
    if (c.preset == 'a') returned = ZR_UTIL_init_collector_data_a(&d);
    if (c.preset == 'b') returned = ZR_UTIL_init_collector_data_b(&d);
    // Preset c returns nothing and leaves all three tolerances at zero.
    if (c.preset == 'c') ZR_UTIL_init_collector_data_c(&d);
    const Expected& e = c.expected;
    EXPECT_EQ(d.kind, e.kind);
    EXPECT_EQ(d.mask, e.mask);
    EXPECT_EQ(d.selectMultiple, e.selectMultiple);
    EXPECT_EQ(d.filterType, e.filter[0]);
    EXPECT_EQ(d.filterSubtype, e.filter[1]);
    EXPECT_EQ(d.filterDetail, e.filter[2]);
    EXPECT_EQ(d.collectorType, e.collectorType);
    EXPECT_DOUBLE_EQ(d.distanceTol, e.distanceTol);
    EXPECT_DOUBLE_EQ(d.chainingTol, e.chainingTol);
    EXPECT_DOUBLE_EQ(d.angularTol, e.angularTol);
    EXPECT_EQ(d.stopAtIntersection, e.options[0]);
    EXPECT_EQ(d.followFillets, e.options[1]);
    EXPECT_EQ(d.tangentOnly, e.options[2]);
    EXPECT_EQ(d.smartCollector, e.options[3]);
    EXPECT_DOUBLE_EQ(returned, e.returned);
    // No preset leaves the data active. Activation comes only from enabling collectors.
    EXPECT_EQ(d.active, 0);
  }
}

// ---------------------------------------------------------------------------
// Loading.

TEST_F(SelectionTest, LoadingNothingReturnsMinusOneAndLeavesTheList) {
  tag_t a = add(part_, host::kTypeCurve);
  // A count of zero and a negative count are both treated as nothing stored.
  for (int count : {0, -1}) {
    SCOPED_TRACE(count);
    SEL_list_s list;
    SEL_add_tag_to_list(&list, a);
    // 77 is only a sentinel, to show that out is set to NULL_TAG even when nothing is loaded.
    tag_t out = 77;
    EXPECT_EQ(ZR_UTIL_load_selection_list(&list, count, &a, &out), -1);
    EXPECT_EQ(out, NULL_TAG);
    // The entry already in the list stays there untouched.
    EXPECT_EQ(tagsOf(list), Tags{a});
  }
}

TEST_F(SelectionTest, LoadingPlainTagsAddsTheUnlistedOnes) {
  tag_t a = add(part_, host::kTypeCurve);
  tag_t b = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t c = add(part_, host::kTypePoint);
  SEL_list_s list;
  SEL_add_tag_to_list(&list, b);
  Tags stored = {a, b, c};
  tag_t out = 77;
  EXPECT_EQ(ZR_UTIL_load_selection_list(&list, 3, stored.data(), &out), 0);
  EXPECT_EQ(out, NULL_TAG);
  // b was already listed and keeps first place. a and c are appended in stored order, and no entry
  // carries a rule text.
  EXPECT_EQ(tagsOf(list), (Tags{b, a, c}));
  for (const auto& e : list.entries) EXPECT_TRUE(e.rule.empty());
}

// A single stored collector is set in out. Its rules are expanded into list entries that remember
// the rule text that produced them.
TEST_F(SelectionTest, LoadingAStoredCollectorExpandsItsRulesUnhighlighted) {
  tag_t f1 = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t f2 = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t c1 = add(part_, host::kTypeCurve);
  std::string faceRule = host::ruleText(12, {f1, f2});
  // This rule also names f1, which the face rule already added, so only c1 gains an entry here.
  // That gives three entries, not four.
  std::string curveRule = host::ruleText(28, {c1, f1});
  tag_t stored = collector({faceRule, curveRule}, {f1, f2, c1});
  SEL_list_s list;
  tag_t out = NULL_TAG;
  EXPECT_EQ(ZR_UTIL_load_selection_list(&list, 1, &stored, &out), 0);
  EXPECT_EQ(out, stored);
  EXPECT_EQ(tagsOf(list), (Tags{f1, f2, c1}));
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].rule, faceRule);
  EXPECT_EQ(list.entries[2].rule, curveRule);
  // The loaded entries are not highlighted.
  for (const auto& e : list.entries) EXPECT_FALSE(e.highlighted);
}

TEST_F(SelectionTest, LoadingACollectorAmongOtherTagsAddsNothing) {
  tag_t f1 = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t stored = collector({host::ruleText(12, {f1})}, {f1});
  Tags tags = {stored, f1};
  SEL_list_s list;
  tag_t out = 77;
  // A collector stored among other tags is not expanded, and the plain tags beside it are not
  // added either.
  EXPECT_EQ(ZR_UTIL_load_selection_list(&list, 2, tags.data(), &out), 0);
  EXPECT_EQ(out, NULL_TAG);
  EXPECT_TRUE(list.entries.empty());
}

// ---------------------------------------------------------------------------
// Storing.

TEST_F(SelectionTest, StoringAPlainListKeepsACollectorOnlyForItsCurves) {
  // In both cases the old collector is deleted. A new one is made only when the list holds objects
  // of kTypeCurve. The face and the kTypeLine entity are never taken into it.
  struct Case {
    const char* id;
    bool withCurves;
  };
  for (const Case& c : {Case{"faces only", false}, Case{"faces and curves", true}}) {
    SCOPED_TRACE(c.id);
    // SetUp runs again so that each case starts from its own session and part.
    SetUp();
    tag_t face = add(part_, host::kTypeSolid, host::kSolidFace);
    tag_t c1 = add(part_, host::kTypeCurve);
    tag_t line = add(part_, host::kTypeLine);
    tag_t c2 = add(part_, host::kTypeCurve);
    tag_t old = collector({host::ruleText(12, {face})}, {face});
    Tags tags = c.withCurves ? Tags{face, c1, line, c2} : Tags{face, line};
    SEL_list_s list;
    for (tag_t t : tags) SEL_add_tag_to_list(&list, t);
    tag_t out = 77;
    ZR_UTIL_store_selection_list(&list, static_cast<int>(tags.size()), tags.data(), old, &out);
    // An alive state of 0 shows that the old collector was deleted.
    EXPECT_EQ(RM_ask_alive_state(old), 0);
    if (!c.withCurves) {
      EXPECT_EQ(out, NULL_TAG);
      EXPECT_TRUE(collectors(part_).empty());
      continue;
    }
    ASSERT_NE(out, NULL_TAG);
    EXPECT_EQ(collectors(part_), Tags{out});
    const host::Entity* made = host::findObject(out);
    // One rule covers both curves, in list order, with the line skipped between them.
    EXPECT_EQ(made->rules, std::vector<std::string>{host::ruleText(28, {c1, c2})});
    EXPECT_EQ(made->children, (Tags{c1, c2}));
  }
}

// Entries picked by a rule give that rule to the new collector once, however many objects it
// produced. The plain curves get a rule of their own.
TEST_F(SelectionTest, StoringRuleBasedPicksMakesACollectorFromTheRulesPlusTheCurves) {
  tag_t f1 = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t f2 = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t c1 = add(part_, host::kTypeCurve);
  tag_t old = collector({host::ruleText(12, {f1})}, {f1});
  std::string faceRule = host::ruleText(12, {f1, f2});
  SEL_list_s list;
  for (tag_t t : {f1, f2}) {
    SEL_selected_object_s o;
    // The rule text is kept with the entry, and storing reads it back from there.
    SEL_initialize_selected_object_full(&o, t, faceRule.c_str());
    SEL_add_to_list(&list, &o);
  }
  SEL_add_tag_to_list(&list, c1);
  Tags tags = {f1, f2, c1};
  tag_t out = NULL_TAG;
  ZR_UTIL_store_selection_list(&list, 3, tags.data(), old, &out);
  EXPECT_EQ(RM_ask_alive_state(old), 0);
  ASSERT_NE(out, NULL_TAG);
  EXPECT_EQ(collectors(part_), Tags{out});
  const host::Entity* made = host::findObject(out);
  // The new collector's owner is f1, the first object listed.
  EXPECT_EQ(made->owner, f1);
  EXPECT_EQ(made->rules, (std::vector<std::string>{faceRule, host::ruleText(28, {c1})}));
  EXPECT_EQ(made->children, (Tags{f1, f2, c1}));
}

// When neither the listed collector nor the old one holds rules, out stays NULL_TAG and the old
// collector stays alive.
TEST_F(SelectionTest, StoringACollectorWithoutRulesKeepsTheOldOne) {
  tag_t old = collector({});
  tag_t listed = collector({});
  SEL_list_s list;
  SEL_add_tag_to_list(&list, listed);
  tag_t out = 77;
  ZR_UTIL_store_selection_list(&list, 1, &listed, old, &out);
  EXPECT_EQ(out, NULL_TAG);
  EXPECT_EQ(RM_ask_alive_state(old), 1);
}

TEST_F(SelectionTest, StoringObjectsOutsideTheWorkPartDropsTheCollector) {
  // The work part is shown as a component of the displayed assembly.
  tag_t work = part_;
  // The assembly becomes the displayed part, and the component below shows the work part inside
  // it.
  tag_t assembly = host::newPart("assembly", PART_UNITS_MM, false);
  tag_t component = add(assembly, host::kTypeComponent, 0, {}, work);
  host::session().model.displayPart = assembly;
  host::session().model.workOccurrence = component;

  tag_t inWork = add(work, host::kTypeCurve);
  tag_t outside = add(assembly, host::kTypeCurve);
  tag_t old = collector({host::ruleText(28, {inWork})}, {inWork});
  Tags tags = {inWork, outside};
  SEL_list_s list;
  for (tag_t t : tags) SEL_add_tag_to_list(&list, t);
  tag_t out = 77;
  // One listed object lies outside the work part. The old collector is deleted and no new one is
  // made in either part.
  ZR_UTIL_store_selection_list(&list, 2, tags.data(), old, &out);
  EXPECT_EQ(out, NULL_TAG);
  EXPECT_EQ(RM_ask_alive_state(old), 0);
  EXPECT_TRUE(collectors(work).empty());
  EXPECT_TRUE(collectors(assembly).empty());

  // All in the work part: the curve collector comes back.
  ZR_UTIL_store_selection_list(&list, 1, tags.data(), NULL_TAG, &out);
  EXPECT_NE(out, NULL_TAG);
}

// ---------------------------------------------------------------------------
// Bodies into faces.

TEST_F(SelectionTest, ExpandingMapsOnlyTheOccurrenceBodysFacesToOccurrences) {
  // obody is an occurrence of the prototype's body. Its faces are found through pbody's children
  // and mapped to their occurrences in part_.
  tag_t prototype = host::newPart("bracket", PART_UNITS_MM, false);
  tag_t pf1 = add(prototype, host::kTypeSolid, host::kSolidFace);
  tag_t pf2 = add(prototype, host::kTypeSolid, host::kSolidFace);
  tag_t pbody = add(prototype, host::kTypeSolid, host::kSolidBody, {pf1, pf2});
  tag_t component = add(part_, host::kTypeComponent, 0, {}, prototype);
  // of2 is made before of1, so the result order {of1, of2} shows it follows the body's children
  // and not creation order.
  tag_t of2 = add(part_, host::kTypeSolid, host::kSolidFace, {}, pf2, component);
  tag_t of1 = add(part_, host::kTypeSolid, host::kSolidFace, {}, pf1, component);
  tag_t obody = add(part_, host::kTypeSolid, host::kSolidBody, {}, pbody, component);

  tag_t g1 = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t g2 = add(part_, host::kTypeSolid, host::kSolidFace);
  tag_t body = add(part_, host::kTypeSolid, host::kSolidBody, {g1, g2});
  // The local body's faces g1, g2 are returned as they are, and the curve passes through
  // unchanged.
  tag_t curve = add(part_, host::kTypeCurve);

  Tags tags = {obody, body, curve};
  int count = 0;
  tag_t* expanded = nullptr;
  ZR_UTIL_expand_bodies_to_faces(3, tags.data(), &count, &expanded);
  ASSERT_NE(expanded, nullptr);
  EXPECT_EQ(Tags(expanded, expanded + count), (Tags{of1, of2, g1, g2, curve}));
  SM_free(expanded);
}

// The prototype face has no occurrence in part_, so NULL_TAG takes its place and the count still
// counts it.
TEST_F(SelectionTest, ExpandingAFaceWithoutOccurrenceGivesTheNullTag) {
  tag_t prototype = host::newPart("bracket", PART_UNITS_MM, false);
  tag_t pf1 = add(prototype, host::kTypeSolid, host::kSolidFace);
  tag_t pbody = add(prototype, host::kTypeSolid, host::kSolidBody, {pf1});
  tag_t component = add(part_, host::kTypeComponent, 0, {}, prototype);
  tag_t obody = add(part_, host::kTypeSolid, host::kSolidBody, {}, pbody, component);
  int count = 0;
  tag_t* expanded = nullptr;
  ZR_UTIL_expand_bodies_to_faces(1, &obody, &count, &expanded);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(expanded[0], NULL_TAG);
  SM_free(expanded);
}

// With no tags the count becomes 0 and the array pointer becomes null, overwriting both starting
// values. Nothing is allocated, so nothing needs freeing.
TEST_F(SelectionTest, ExpandingAnEmptyListGivesNoArray) {
  int count = 5;
  tag_t sentinel = 1;
  tag_t* expanded = &sentinel;
  ZR_UTIL_expand_bodies_to_faces(0, nullptr, &count, &expanded);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(expanded, nullptr);
}

}  // namespace selection_test

namespace selection_test {

// Tags are changed in place. An occurrence whose prototype lies in the work part becomes that
// prototype. The bolt occurrence, the plain curve, the null tag and a tag already in the work part
// keep their places.
TEST_F(SelectionTest, ConvertingPicksTakesOccurrencesOfWorkPartObjectsToTheObjectsOnly) {
  // The work part "bracket" is a component of the displayed part, beside
  // a "bolt".
  tag_t bracket = host::newPart("bracket", PART_UNITS_MM, false);
  tag_t bolt = host::newPart("bolt", PART_UNITS_MM, false);
  tag_t bracketFace = add(bracket, host::kTypeSolid, host::kSolidFace);
  tag_t boltFace = add(bolt, host::kTypeSolid, host::kSolidFace);
  tag_t bracketComponent = add(part_, host::kTypeComponent, 0, {}, bracket);
  tag_t boltComponent = add(part_, host::kTypeComponent, 0, {}, bolt);
  tag_t bracketOccurrence = add(part_, host::kTypeSolid, host::kSolidFace, {}, bracketFace, bracketComponent);
  tag_t boltOccurrence = add(part_, host::kTypeSolid, host::kSolidFace, {}, boltFace, boltComponent);
  tag_t plain = add(part_, host::kTypeCurve);
  host::session().model.workPart = bracket;
  Tags tags = {bracketOccurrence, boltOccurrence, plain, NULL_TAG, bracketFace};
  ZRINT_convert_selected_objs_to_work_part(static_cast<int>(tags.size()), tags.data());
  EXPECT_EQ(tags, (Tags{bracketFace, boltOccurrence, plain, NULL_TAG, bracketFace}));
}

// Added tags are appended in order. NULL_TAG and any tag already in the array, including one
// repeated within the added list, are skipped.
TEST_F(SelectionTest, EntitiesAreAddedToTheArrayOnceEachWithoutNullTags) {
  struct Case {
    Tags start, added, expected;
  };
  const Case cases[] = {
      {{}, {5, 6}, {5, 6}},
      {{5}, {6, 5, NULL_TAG, 7, 6}, {5, 6, 7}},
      {{5, 6}, {}, {5, 6}},
  };
  for (const Case& c : cases) {
    Tags array = c.start;
    ZR_add_entities_to_array(static_cast<int>(c.added.size()), c.added.data(), &array);
    EXPECT_EQ(array, c.expected);
  }
}

// The reverse of the conversion above. A work-part object is replaced by its occurrence under the
// work occurrence, found in the displayed part.
TEST_F(SelectionTest, PicksInTheWorkPartBecomeTheirOccurrencesInTheDisplayedPart) {
  // The work part "bracket" is a component of the displayed part, beside
  // a "bolt".
  tag_t bracket = host::newPart("bracket", PART_UNITS_MM, false);
  tag_t bolt = host::newPart("bolt", PART_UNITS_MM, false);
  tag_t bracketFace = add(bracket, host::kTypeSolid, host::kSolidFace);
  tag_t bracketEdge = add(bracket, host::kTypeCurve);
  tag_t boltFace = add(bolt, host::kTypeSolid, host::kSolidFace);
  tag_t bracketComponent = add(part_, host::kTypeComponent, 0, {}, bracket);
  tag_t boltComponent = add(part_, host::kTypeComponent, 0, {}, bolt);
  tag_t bracketOccurrence = add(part_, host::kTypeSolid, host::kSolidFace, {}, bracketFace, bracketComponent);
  tag_t boltOccurrence = add(part_, host::kTypeSolid, host::kSolidFace, {}, boltFace, boltComponent);
  tag_t plain = add(part_, host::kTypeCurve);
  host::session().model.workPart = bracket;
  host::session().model.workOccurrence = bracketComponent;
  // A work-part object with an occurrence becomes it; one without (the
  // edge), objects of other parts and null tags stay.
  Tags tags = {bracketFace, boltFace, plain, NULL_TAG, bracketEdge, boltOccurrence};
  ZRINT_get_selected_objs_in_display_part(static_cast<int>(tags.size()), tags.data());
  EXPECT_EQ(tags, (Tags{bracketOccurrence, boltFace, plain, NULL_TAG, bracketEdge, boltOccurrence}));

  // With the displayed part as the work part nothing changes.
  host::session().model.workPart = part_;
  Tags same = {bracketFace, plain};
  ZRINT_get_selected_objs_in_display_part(static_cast<int>(same.size()), same.data());
  EXPECT_EQ(same, (Tags{bracketFace, plain}));
}

// Instance "inst" lives in the work part and holds three object lists. They are read back as
// occurrences in the displayed part. The collector query gives the object only when the list holds
// exactly one.
TEST_F(SelectionTest, ARulesObjectListIsReadIntoTheDisplayedPartAndOneObjectStandsForItsCollector) {
  // The instance is in the work part "bracket", a component of the
  // displayed part.
  tag_t bracket = host::newPart("bracket", PART_UNITS_MM, false);
  tag_t face = add(bracket, host::kTypeSolid, host::kSolidFace);
  tag_t other = add(bracket, host::kTypeSolid, host::kSolidFace);
  tag_t component = add(part_, host::kTypeComponent, 0, {}, bracket);
  tag_t faceOccurrence = add(part_, host::kTypeSolid, host::kSolidFace, {}, face, component);
  tag_t otherOccurrence = add(part_, host::kTypeSolid, host::kSolidFace, {}, other, component);
  KBL_init_part(bracket);
  // The list literals are built from the tags' numbers inside braces.
  const std::string one = "{" + std::to_string(face) + "}";
  const std::string two = "{" + std::to_string(face) + ", " + std::to_string(other) + "}";
  const char* names[] = {"one", "two", "none"};
  const char* values[] = {one.c_str(), two.c_str(), "{}"};
  ASSERT_EQ(ZR_RL_create_child_rule(bracket, "root:", "inst", "%kz_test", 3, names, values), 0);
  host::session().model.workPart = bracket;
  host::session().model.workOccurrence = component;
  struct Case {
    const char* path;
    Tags objects;
    tag_t collector;
  };
  const Case cases[] = {{"root:inst:one:", {faceOccurrence}, faceOccurrence},
                        {"root:inst:two:", {faceOccurrence, otherOccurrence}, NULL_TAG},
                        {"root:inst:none:", {}, NULL_TAG},
                        {"root:inst:missing:", {}, NULL_TAG}};
  for (const Case& c : cases) {
    EXPECT_EQ(ZRINT_ask_rule_objs_in_display_part(c.path), c.objects) << c.path;
    EXPECT_EQ(ZRINT_ask_rule_collector(c.path), c.collector) << c.path;
  }
}

// Both lists are copied into arrays the host allocates, in list order. The test frees them with
// SM_free.
TEST_F(SelectionTest, SelectedAndDeselectedObjects) {
  SEL_selection_s selection;
  for (tag_t t : {11u, 12u, 13u}) SEL_add_tag_to_list(&selection.selected, t);
  SEL_add_tag_to_list(&selection.deselected, 20u);
  int numSelected = -1, numDeselected = -1;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(&selection, &numSelected, &selected, &numDeselected, &deselected);
  ASSERT_EQ(numSelected, 3);
  EXPECT_EQ(std::vector<tag_t>(selected, selected + 3), (std::vector<tag_t>{11, 12, 13}));
  ASSERT_EQ(numDeselected, 1);
  EXPECT_EQ(deselected[0], 20u);
  SM_free(selected);
  SM_free(deselected);
}

TEST_F(SelectionTest, EmptyOrMissingSelectionGivesNothing) {
  SEL_selection_s selection;
  int numSelected = -1, numDeselected = -1;
  // The pointers start at 1 so the test can see them reset to null.
  tag_t *selected = reinterpret_cast<tag_t*>(1), *deselected = reinterpret_cast<tag_t*>(1);
  ZR_ask_selected_and_deselected_objects(&selection, &numSelected, &selected, &numDeselected, &deselected);
  EXPECT_EQ(numSelected, 0);
  EXPECT_EQ(selected, nullptr);
  EXPECT_EQ(numDeselected, 0);
  EXPECT_EQ(deselected, nullptr);
  // A missing selection also gives zero counts. The pointers are not checked here.
  ZR_ask_selected_and_deselected_objects(nullptr, &numSelected, &selected, &numDeselected, &deselected);
  EXPECT_EQ(numSelected, 0);
  EXPECT_EQ(numDeselected, 0);
}


}  // namespace selection_test
