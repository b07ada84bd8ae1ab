// Tests that the shared selection and point helpers raise a failing host
// call instead of taking it as an answer, leaving the caller's list, toolbar
// method and part as they were, while the host's "no such object" answers
// still read as a normal result.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/zr_wiz_eye_step_definitions.h"
#include "foundation/zrint_util_point.h"
#include "foundation/zrint_util_select.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"

namespace helper_host_failure_test {

using Tags = std::vector<tag_t>;

// The code each armed fault returns, checked on the raised exception.
constexpr int kFailure = 4711;

class HelperHostFailureTest : public ::testing::Test {
 protected:
  // Each run gets a millimetre part with an eyellipse rule "eye1", plus a curve, a solid body and
  // a smart collector to feed the helpers.
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("front", PART_UNITS_MM);
    KBL_init_part(part_);
    ASSERT_EQ(ZR_RL_create_child_rule(part_, "root:", "eye1", "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
    curve_ = add(host::kTypeCurve);
    body_ = add(host::kTypeSolid, host::kSolidBody);
    collector_ = add(host::kTypeSmartCollector);
  }
  void TearDown() override { host::resetSession(); }

  // Adds a bare entity of the given type and subtype to the part and returns its tag.
  tag_t add(int type, int subtype = 0) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    return host::addObject(part_, e);
  }

  // The tags of a selection list in order, for comparing whole lists.
  static Tags tagsOf(const SEL_list_s& list) {
    Tags tags;
    for (const auto& e : list.entries) tags.push_back(e.tag);
    return tags;
  }

  tag_t part_ = NULL_TAG, curve_ = NULL_TAG, body_ = NULL_TAG, collector_ = NULL_TAG;
};

// Each case makes one host call fail and checks four things: the helper raises that code, the list
// still holds only the curve and is not highlighted, the caller's method has the expected value,
// and the part is unchanged.
TEST_F(HelperHostFailureTest, AFailingHostCallIsRaisedWithTheCallersStateKept) {
  struct Case {
    const char* id;
    const char* call;  // the host call that fails
    std::function<void(SEL_selection_s&, int* method)> run;
    int methodAfter;  // the caller's toolbar method afterwards (it starts at 5)
  };
  // The first two cases differ in which call fails. If the toolbar read fails, `method` stays 5.
  // If only the disable fails, the method already read, 9, has been written to the caller.
  const Case cases[] = {
      {"toolbar method of the collectors off", "UI_SC_ask_toolbar_method",
       [](SEL_selection_s& s, int* method) { ZR_UTIL_disable_collectors(method, &s); }, 5},
      {"collectors off", "UI_SC_disable_collectors",
       [](SEL_selection_s& s, int* method) { ZR_UTIL_disable_collectors(method, &s); }, 9},
      {"type of a stored selection's first object", "RM_ask_entity_type_and_subtype",
       [this](SEL_selection_s& s, int*) {
         tag_t loaded = NULL_TAG;
         ZR_UTIL_load_selection_list(&s.selected, 1, &curve_, &loaded);
       },
       5},
      {"type of an object whose body may give faces", "RM_ask_entity_type_and_subtype",
       [this](SEL_selection_s&, int*) {
         int count = 0;
         tag_t* faces = nullptr;
         ZR_UTIL_expand_bodies_to_faces(1, &body_, &count, &faces);
         SM_free(faces);
       },
       5},
      {"delete of the old collector", "UPDATE_log_entity_to_delete",
       [this](SEL_selection_s& s, int*) {
         tag_t stored = NULL_TAG;
         ZR_UTIL_store_selection_list(&s.selected, 0, nullptr, collector_, &stored);
       },
       5},
      {"object of the rule instance to highlight", "ZR_RL_ask_object",
       [](SEL_selection_s& s, int*) { ZR_UTIL_select_rule_instance("eye1", &s); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    SEL_selection_s selection;
    selection.collectorsEnabled = true;
    // The toolbar method the selection holds: 9, which is what the second case finds in `method`
    // afterwards.
    selection.toolbarMethod = 9;
    SEL_add_tag_to_list(&selection.selected, curve_);
    // A copy of the part, compared afterwards to show that no helper changed it before raising.
    host::Part before = *host::findPart(part_);
    int method = 5;
    // Arms the case's call to fail with `kFailure`.
    host::armFault({c.call, kFailure});
    try {
      c.run(selection, &method);
      ADD_FAILURE() << "nothing raised";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), kFailure);
    }
    // Every armed fault fired, so each helper really reached the failing call.
    EXPECT_TRUE(host::faultsNeverFired().empty());
    EXPECT_EQ(tagsOf(selection.selected), Tags({curve_}));
    // The curve must not be highlighted, even by the rule-instance selection whose object query
    // failed.
    EXPECT_FALSE(selection.selected.entries[0].highlighted);
    EXPECT_EQ(method, c.methodAfter);
    EXPECT_TRUE(*host::findPart(part_) == before);
    // Clears the faults so that none carries into the next case.
    host::clearFaults();
  }
}

// A failed toolbar read still raises, but the collectors are switched off before that.
TEST_F(HelperHostFailureTest, CollectorsGoOffEvenWhenTheToolbarCannotBeRead) {
  SEL_selection_s selection;
  selection.collectorsEnabled = true;
  int method = 5;
  host::armFault({"UI_SC_ask_toolbar_method", kFailure});
  EXPECT_THROW(ZR_UTIL_disable_collectors(&method, &selection), Corvane::Error::Exception);
  EXPECT_FALSE(selection.collectorsEnabled);
}

// `gone` is a tag whose object was removed, so every host query on it answers "no such object".
TEST_F(HelperHostFailureTest, WhatIsSimplyMissingStillAnswersNormally) {
  tag_t gone = add(host::kTypeCurve);
  host::removeObject(gone);
  struct Case {
    const char* id;
    std::function<void(SEL_selection_s&)> run;
    Tags listAfter;
  };
  // Each case runs a helper on `gone` or on a missing name and checks the list left behind. The
  // missing rule instance leaves one `NULL_TAG` entry in the list.
  const Case cases[] = {
      // A missing first object is no collector: its tag is loaded as it is.
      {"stored selection of a missing object",
       [gone](SEL_selection_s& s) {
         // Preset to 1 so that a `NULL_TAG` result proves the helper wrote it.
         tag_t loaded = 1;
         // Returns 0 and loads the missing tag into the list unchanged, because it is not a
         // collector.
         EXPECT_EQ(ZR_UTIL_load_selection_list(&s.selected, 1, const_cast<tag_t*>(&gone), &loaded), 0);
         EXPECT_EQ(loaded, NULL_TAG);
       },
       {gone}},
      {"missing object among bodies",
       [gone](SEL_selection_s&) {
         int count = 0;
         tag_t* out = nullptr;
         // A missing object is passed through as itself, giving one output tag, `gone`.
         ZR_UTIL_expand_bodies_to_faces(1, const_cast<tag_t*>(&gone), &count, &out);
         ASSERT_EQ(count, 1);
         EXPECT_EQ(out[0], gone);
         SM_free(out);
       },
       {}},
      {"old collector gone already",
       [gone](SEL_selection_s& s) {
         tag_t stored = 1;
         // With the old collector already gone, there is nothing to delete, and `stored` comes
         // back as `NULL_TAG`.
         ZR_UTIL_store_selection_list(&s.selected, 0, nullptr, gone, &stored);
         EXPECT_EQ(stored, NULL_TAG);
       },
       {}},
      {"missing rule instance", [](SEL_selection_s& s) { ZR_UTIL_select_rule_instance("no_such", &s); },
       {NULL_TAG}},
  };
  // A fresh selection per case, with no `SetUp`: the cases share `gone` and the fixture's part.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SEL_selection_s selection;
    c.run(selection);
    EXPECT_EQ(tagsOf(selection.selected), c.listAfter);
  }
}

// The wizards' eyellipse filters leave out an instance that is gone or of
// another class, and raise any other failure of the eyellipse data query.
TEST_F(HelperHostFailureTest, TheEyellipseFiltersDataQueryRaisesAllButAMissingOrForeignInstance) {
  // "plain1" is an instance of another class, so the eyellipse query must skip it rather than
  // raise.
  ASSERT_EQ(ZR_RL_create_child_rule(part_, "root:", "plain1", "%kz_test", 0, nullptr, nullptr), 0);
  struct Case {
    const char* instance;
    int fault;     // 0: none armed
    int expected;  // -1: raised with the fault's code; else the answer
  };
  // An expected value of -1 means a raise is expected. "eye1" answers 1, "gone" and "plain1"
  // answer 0, and "eye1" with an armed fault raises `kFailure`.
  const Case cases[] = {{"eye1", 0, 1}, {"gone", 0, 0}, {"plain1", 0, 0}, {"eye1", kFailure, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.instance << " " << c.fault);
    if (c.fault) host::armFault({"ZR_ask_eyellipse_data", c.fault});
    ZR_eyellipse_param_s data{};
    try {
      // The query's bool answer is turned into 1 or 0 to compare with the case.
      EXPECT_EQ(ZR_WIZ_ask_eyellipse_data(c.instance, &data) ? 1 : 0, c.expected);
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(c.expected, -1);
      EXPECT_EQ(e.askCode(), c.fault);
    }
    // Even the raising case must have fired its fault, and clearing keeps it from reaching the
    // next case.
    EXPECT_TRUE(host::faultsNeverFired().empty());
    host::clearFaults();
  }
}

}  // namespace helper_host_failure_test
