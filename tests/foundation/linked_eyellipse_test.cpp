// Tests of the linked eyellipse and the preview: what linking an eyellipse
// of a component, the displayed part or a part file leaves in the work part
// (linked curve, hidden foreign expressions, the linked instance and its
// parameters), reuse, the failure codes and that a failed link leaves the
// work part as it was, reading the published expression pairs, and the
// temporary curves of the preview.
#include "foundation/zrint_util_linked_eyellipse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/eyedata.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"

namespace linked_eyellipse_test {

using nlohmann::json;

// The scope codes passed to ZR_UTIL_create_linked_eyellipse, one per kind of source the tests link
// from.
constexpr int kComponent = 2;
constexpr int kDisplayPart = 1;
constexpr int kPartFile = 3;

class LinkedEyellipseTest : public ::testing::Test {
 protected:
  // The work part "front" shown as component FRONT of the assembly "assy",
  // which also shows the part "eyes" as component EYES. "eyes" holds the
  // eyellipse "eyellipse1" (both percentiles) with its origin line, seen in
  // EYES, and the expressions e1, e2, e3 published as {{e1, e2}, "a"} and
  // {{e3}, "b"}.
  void SetUp() override {
    host::resetSession();
    // Cleared because the loop tests call SetUp again inside one test; otherwise exps_ would grow
    // and exps_[0] would name a tag from an earlier session.
    exps_.clear();
    assy_ = host::newPart("assy", PART_UNITS_MM);
    eyes_ = host::newPart("eyes", PART_UNITS_MM, false);
    work_ = host::newPart("front", PART_UNITS_MM, false);
    KBL_init_part(work_);
    // The entity is reused: the second component keeps the component type and changes only what it
    // shows and its name.
    host::Entity c;
    c.type = host::kTypeComponent;
    c.occurrenceOf = work_;
    c.name = "FRONT";
    frontComp_ = host::addObject(assy_, c);
    c.occurrenceOf = eyes_;
    c.name = "EYES";
    eyesComp_ = host::addObject(assy_, c);
    // The work part and work occurrence are set here so the tests can check that linking and
    // previewing put them back.
    host::session().model.workPart = work_;
    host::session().model.workOccurrence = frontComp_;

    source_ = addEyellipse(eyes_, "eyellipse1");
    host::Entity line;
    line.type = host::kTypeLine;
    line.name = "origin";
    line.pos[0] = 3000.0;
    origin_ = host::addObject(eyes_, line);
    // The origin line as seen through EYES in the assembly. One test removes it to show that a
    // link needs this occurrence.
    host::Entity occurrence;
    occurrence.type = host::kTypeLine;
    occurrence.occurrenceOf = origin_;
    occurrence.partOccurrence = eyesComp_;
    originOcc_ = host::addObject(assy_, occurrence);
    for (const char* name : {"e1", "e2", "e3"}) exps_.push_back(addExpression(eyes_, name, "10"));
    // The published pairs literal is a list of {tag list, name} pairs. For expression tags 7, 8
    // and 9 it reads {{{7,8},"a"},{{9},"b"}}.
    publish("eyellipse1", std::to_string(origin_),
            "{{{" + t(exps_[0]) + "," + t(exps_[1]) + "},\"a\"},{{" + t(exps_[2]) + "},\"b\"}}");
  }
  void TearDown() override { host::resetSession(); }

  static std::string t(tag_t tag) { return std::to_string(tag); }

  // Creates a child rule under "root:" with Population_Percentile 5 and W20 -370.0, and returns
  // the feature of the created instance. The class can be changed, as the feature-record test
  // does.
  tag_t addEyellipse(tag_t part, const char* name, const char* cls = "%kz_zr_eyellipse") {
    KBL_init_part(part);
    const char* names[] = {"Population_Percentile", "W20"};
    const char* values[] = {"5", "-370.0"};
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", name, cls, 2, names, values), 0);
    return host::findRule(part, name)->feature;
  }

  // Stores the expression in the part and also adds an expression object. The returned object tag
  // is what the published literal refers to.
  tag_t addExpression(tag_t part, const char* name, const char* formula) {
    host::findPart(part)->expressions[name] = host::Expression{name, formula, "length"};
    host::Entity e;
    e.type = host::kTypeExpression;
    e.name = name;
    return host::addObject(part, e);
  }

  // Sets both link outputs on an instance in "eyes" only; other parts' instances are set directly.
  void publish(const char* instance, const std::string& line, const std::string& exps) {
    host::RuleInstance* r = host::findRule(eyes_, instance);
    host::setRuleOutput(*r, "link_origin_line", line);
    host::setRuleOutput(*r, "link_eyellipse_exps", exps);
  }

  struct Link {
    int rc;
    tag_t feature;
    std::string name;
  };
  // The returned name is copied into Link before SM_free, so Link keeps its own string, which is
  // empty when none came back.
  Link link(int scope, tag_t eyePart, const char* name = "eyellipse1", Corvane::FEATURE_RECORD* frec = nullptr) {
    tag_t feature = NULL_TAG;
    char* linked = nullptr;
    int rc = ZR_UTIL_create_linked_eyellipse(scope, eyePart, name, frec, &feature, &linked);
    Link out{rc, feature, linked ? linked : ""};
    SM_free(linked);
    return out;
  }

  // rfind with position 0 is a prefix test: "LINKED_CURVE(12)" matches, while a name merely
  // containing that text later does not.
  std::vector<const host::Entity*> linkedCurves() const {
    std::vector<const host::Entity*> found;
    for (const auto& [tag, e] : host::findPart(work_)->objects)
      if (e.type == host::kTypeFeature && e.name.rfind("LINKED_CURVE(", 0) == 0) found.push_back(&e);
    return found;
  }

  // The transcript events that contain the key, in the order they were recorded.
  static std::vector<json> events(const char* key) {
    std::vector<json> found;
    for (const json& e : host::session().transcript)
      if (e.contains(key)) found.push_back(e);
    return found;
  }

  tag_t assy_ = NULL_TAG, eyes_ = NULL_TAG, work_ = NULL_TAG, frontComp_ = NULL_TAG, eyesComp_ = NULL_TAG;
  tag_t source_ = NULL_TAG, origin_ = NULL_TAG, originOcc_ = NULL_TAG;
  std::vector<tag_t> exps_;
};

// ---------------------------------------------------------------------------
// Linking.

TEST_F(LinkedEyellipseTest, LinksAComponentsEyellipseThroughALinkedCurveAndForeignExpressions) {
  // The first link of "eyellipse1" is named "linked_eyellipse1". The instance of the linked class
  // in the work part owns the returned feature.
  Link l = link(kComponent, eyesComp_);
  ASSERT_EQ(l.rc, 0);
  EXPECT_EQ(l.name, "linked_eyellipse1");
  const host::RuleInstance* r = host::findRule(work_, "linked_eyellipse1");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ruleClass, "%kz_zr_linked_eyellipse");
  EXPECT_EQ(r->feature, l.feature);

  // The linked curve extracts the origin line as EYES shows it to FRONT.
  std::vector<const host::Entity*> curves = linkedCurves();
  ASSERT_EQ(curves.size(), 1u);
  // The curve's data is the origin line, the work component FRONT and the component EYES that
  // shows the line. The display-part and part-file tests below give other triples.
  EXPECT_EQ(curves[0]->data, std::vector<double>({double(origin_), double(frontComp_), double(eyesComp_)}));
  ASSERT_EQ(r->params.size(), 2u);
  EXPECT_EQ(r->params[0].name, "pxform_feat");
  // pxform_feat holds the linked curve's feature tag as text.
  EXPECT_EQ(r->params[0].value, t(curves[0]->tag));

  // One hidden foreign expression per published expression, in pair order.
  const host::Part& work = *host::findPart(work_);
  std::vector<std::string> formulas;
  std::vector<tag_t> foreign;
  // Each foreign expression is named by the source part name, an underscore and the source
  // expression name, and its formula refers back to the source as "eyes::" plus that name.
  for (const char* name : {"eyes_e1", "eyes_e2", "eyes_e3"}) {
    ASSERT_TRUE(work.expressions.count(name)) << name;
    formulas.push_back(work.expressions.at(name).formula);
    for (const auto& [tag, e] : work.objects)
      if (e.type == host::kTypeExpression && e.name == name) foreign.push_back(tag);
  }
  EXPECT_EQ(formulas, std::vector<std::string>({"eyes::e1", "eyes::e2", "eyes::e3"}));
  EXPECT_EQ(r->params[1].name, "link_eyellipse_exps");
  // The linked instance publishes the same pair structure, with the foreign expression tags in
  // place of the source ones.
  EXPECT_EQ(r->params[1].value,
            "{{{" + t(foreign[0]) + "," + t(foreign[1]) + "},\"a\"},{{" + t(foreign[2]) + "},\"b\"}}");
  std::vector<json> hidden = events("expression_visibility");
  // One visibility event per foreign expression, three here; only the first is checked to be
  // hidden.
  ASSERT_EQ(hidden.size(), 3u);
  EXPECT_FALSE(hidden[0]["visible"]);

  // The linked rule class takes the source's percentile over.
  int percentile = 0;
  // Both values read from the linked instance equal the source's 5 and -370.0 from addEyellipse.
  EXPECT_EQ(ZR_RL_ask_integer("root:linked_eyellipse1:Population_Percentile:", &percentile), 0);
  EXPECT_EQ(percentile, 5);
  // And the driver's lateral position, which the mirror wizard reads.
  double w20 = 0.0;
  EXPECT_EQ(ZR_RL_ask_number("root:linked_eyellipse1:W20:", &w20), 0);
  EXPECT_EQ(w20, -370.0);
  // Linking puts the work part and work occurrence back as SetUp left them.
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);
  EXPECT_EQ(CONTEXT_ask_work_occurrence(), frontComp_);
}

TEST_F(LinkedEyellipseTest, ALinkedEyellipseReportsTheClassFormAndEyePointsOfItsSource) {
  host::RuleInstance* source = host::findRule(eyes_, "eyellipse1");
  // With these three source parameters added, the linked instance answers ZR_ask_eyellipse_data
  // from its source, and each of the four fields reads 1.
  source->params.push_back({"Options", "{True, False, True}"});
  source->params.push_back({"Vehicle_Class", "1"});
  source->params.push_back({"eec_visible", "{False,False,True}"});
  Link l = link(kComponent, eyesComp_);
  ASSERT_EQ(l.rc, 0);
  ZR_eyellipse_param_s d;
  ASSERT_EQ(ZR_ask_eyellipse_data(l.name.c_str(), &d), 0);
  EXPECT_EQ(d.vehicleClass, 1);
  EXPECT_EQ(d.ellipseForm, 1);
  EXPECT_EQ(d.lineForm, 1);
  EXPECT_EQ(d.eecEyePoints, 1);
}

TEST_F(LinkedEyellipseTest, LinkingTheSameComponentTwiceReusesTheFirstLink) {
  Link first = link(kComponent, eyesComp_);
  // The second call returns the first link's name and feature and creates neither a second
  // instance nor a second curve.
  Link second = link(kComponent, eyesComp_);
  EXPECT_EQ(second.rc, 0);
  EXPECT_EQ(second.name, first.name);
  EXPECT_EQ(second.feature, first.feature);
  EXPECT_EQ(host::findPart(work_)->rules.size(), 1u);
  EXPECT_EQ(linkedCurves().size(), 1u);
}

TEST_F(LinkedEyellipseTest, ADisplayPartEyellipseIsLinkedInTheContextOfTheWorkComponent) {
  // The entity is added empty and made a line afterwards, through findObject.
  tag_t line = host::addObject(assy_, host::Entity{});
  host::findObject(line)->type = host::kTypeLine;
  addEyellipse(assy_, "assy_eye");
  host::RuleInstance* r = host::findRule(assy_, "assy_eye");
  host::setRuleOutput(*r, "link_origin_line", t(line));
  host::setRuleOutput(*r, "link_eyellipse_exps", "{}");
  Link l = link(kDisplayPart, assy_, "assy_eye");
  ASSERT_EQ(l.rc, 0);
  std::vector<const host::Entity*> curves = linkedCurves();
  ASSERT_EQ(curves.size(), 1u);
  // For an eyellipse of the displayed part itself, the curve's data holds the line, the work
  // component and the line again.
  EXPECT_EQ(curves[0]->data, std::vector<double>({double(line), double(frontComp_), double(line)}));
  EXPECT_EQ(host::findRule(work_, l.name)->params[1].value, "{}");  // no published pairs
  // Linking the same display-part instance again reuses the first link's name.
  EXPECT_EQ(link(kDisplayPart, assy_, "assy_eye").name, l.name);
}

TEST_F(LinkedEyellipseTest, APartFileEyellipseIsAlwaysLinkedAnew) {
  Link first = link(kPartFile, eyes_);
  // Part-file links are never reused: the second call makes "linked_eyellipse2" and a second
  // curve.
  Link second = link(kPartFile, eyes_);
  ASSERT_EQ(first.rc, 0);
  ASSERT_EQ(second.rc, 0);
  EXPECT_EQ(first.name, "linked_eyellipse1");
  EXPECT_EQ(second.name, "linked_eyellipse2");
  EXPECT_EQ(linkedCurves().size(), 2u);
  // A part-file link has no occurrences, so both component entries of the data are 0.
  EXPECT_EQ(linkedCurves()[0]->data, std::vector<double>({double(origin_), 0.0, 0.0}));
  EXPECT_TRUE(host::findPart(work_)->expressions.count("eyes_e1_1"));  // second foreign names stay apart
}

TEST_F(LinkedEyellipseTest, AClosedPartFileIsLoadedBeforeLinking) {
  std::string file = ::testing::TempDir() + "linked_eyes.part.json";
  // Saved before closing, so the link can load "eyes" back from the file. The next test closes
  // without saving to show the failing load.
  host::savePart(eyes_, file);
  ASSERT_EQ(base_Part_Close(eyes_, 1, 1), 0);
  Link l = link(kPartFile, eyes_);
  EXPECT_EQ(l.rc, 0);
  EXPECT_NE(host::findPart(eyes_), nullptr);
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);
}

TEST_F(LinkedEyellipseTest, AFeatureRecordSendsTheLinkedFeatureToTheFeatureInsertion) {
  // An eyellipse-shaped instance of another class in the work part stands as the feature being
  // edited; its record is passed to the link.
  tag_t edited = addEyellipse(work_, "edited", "%kz_zr_hand_reach");
  Corvane::FEATURE_RECORD* record = FREC_create_record(edited);
  Link l = link(kComponent, eyesComp_, "eyellipse1", record);
  ASSERT_EQ(l.rc, 0);
  std::vector<json> inserted = events("insert_features");
  ASSERT_EQ(inserted.size(), 1u);
  // Exactly one insertion: the linked feature alone, inserted against the edited feature's record
  // with option 1.
  EXPECT_EQ(inserted[0]["insert_features"], json::array({l.feature}));
  EXPECT_EQ(inserted[0]["feature"], l.feature);
  EXPECT_EQ(inserted[0]["record"], edited);
  EXPECT_EQ(inserted[0]["option"], 1);
}

// ---------------------------------------------------------------------------
// Failures.

TEST_F(LinkedEyellipseTest, WhatCannotBeLinkedLeavesTheWorkPartAsItWas) {
  struct Case {
    const char* id;
    std::function<void()> prepare;
    int rc;
  } cases[] = {
      {"not satisfied",
       [this] { host::setRuleOutput(*host::findRule(eyes_, "eyellipse1"), "satisfied", "False"); }, 4},
      {"satisfied test fails", [] { host::armFault({"ZR_is_eyellipse_satisfied", 1, 1, 1, "auto"}); }, 4},
      {"no origin line published",
       [this] {
         auto& outputs = host::findRule(eyes_, "eyellipse1")->outputs;
         // Erasing invalidates the iterator, hence the break right after.
         for (auto it = outputs.begin(); it != outputs.end(); ++it)
           if (it->name == "link_origin_line") {
             outputs.erase(it);
             break;
           }
       },
       4},
      {"expressions not a list", [this] { publish("eyellipse1", t(origin_), "\"none\""); }, 4},
      {"rule creation fails", [] { host::armFault({"ZR_RL_create_child_rule", 12345, 1, 1, "auto"}); }, 12345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts from a fresh fixture, so "before" holds the untouched work part.
    SetUp();
    host::Part before = *host::findPart(work_);
    c.prepare();
    Link l = link(kComponent, eyesComp_);
    EXPECT_EQ(l.rc, c.rc);
    EXPECT_EQ(l.name, "");
    EXPECT_TRUE(host::findPart(work_)->rules.empty());
    // Only the rc 4 cases compare the whole work part; the rule creation case is checked only for
    // having no rules.
    if (c.rc == 4) {
      EXPECT_TRUE(*host::findPart(work_) == before);
    }
    EXPECT_EQ(CONTEXT_ask_work_part(), work_);
    // Faults are cleared at the end of each case so one case's fault cannot fire in the next.
    host::clearFaults();
  }
}

TEST_F(LinkedEyellipseTest, AComponentWithoutTheOriginLineInItsReferenceSetCannotBeLinked) {
  // Without the origin line's occurrence in the assembly, the link fails with 4 and shows the
  // message lines, which the queued answer dismisses with OK.
  host::removeObject(originOcc_);
  host::user().add({{"message", "Fail to Create Linked Eyellipse"}, {"press", "OK"}});
  host::Part before = *host::findPart(work_);
  EXPECT_EQ(link(kComponent, eyesComp_).rc, 4);
  std::vector<json> shown = events("lines");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"],
            json({"Can not found the occurrence for the linking geometry of Eyellipse.\n",
                  "Maybe some geometries of Eyellipse are not in current Reference Set.\n",
                  "Please add all Eyellipse geometries to current Reference Set \nor use another Reference Set that "
                  "includes the Eyellipse geometries."}));
  EXPECT_TRUE(*host::findPart(work_) == before);
}

TEST_F(LinkedEyellipseTest, EyePartCodes) {
  struct Case {
    const char* id;
    tag_t eyePart;
    int rc;
  } cases[] = {
      {"not a part", origin_, 2},
      {"the work part", work_, 3},
      {"a component of the work part", frontComp_, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(link(kComponent, c.eyePart).rc, c.rc);
  }
  // None of the rejected eye parts leaves a rule in the work part.
  EXPECT_TRUE(host::findPart(work_)->rules.empty());
}

TEST_F(LinkedEyellipseTest, APartWhoseFileCannotBeLoadedGivesFourAndALogNote) {
  ASSERT_EQ(base_Part_Close(eyes_, 1, 1), 0);  // never saved: no file to load it from
  // The load failure turns into 4, with one syslog note naming the part and its tag.
  EXPECT_EQ(link(kComponent, eyesComp_).rc, 4);
  std::vector<json> notes = events("syslog");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["syslog"], "Failed to load part eyes of tag " + t(eyes_) + " (prototype)");
}

TEST_F(LinkedEyellipseTest, AFailingLookupIsReportedWithTheWorkPartAsItWas) {
  constexpr int kFailure = 4711;
  struct Case {
    const char* id;
    const char* call;                    // the host call that fails
    std::function<int(tag_t curve)> run;  // the curve: the linked curve of a first link
    bool raised;                         // raised, or else returned
  };
  const Case cases[] = {
      {"origin line of the eyellipse", "ZR_RL_ask_object",
       [this](tag_t) { return link(kComponent, eyesComp_).rc; }, true},
      {"occurrences of the origin line", "OCC_ask_occs_of_entity_in_part",
       [this](tag_t) { return link(kComponent, eyesComp_).rc; }, true},
      {"linked eyellipses for reuse", "ZR_ask_all_rules_satisfied",
       [this](tag_t) { return link(kComponent, eyesComp_).rc; }, true},
      {"linked curve of a linked eyellipse", "ZR_RL_ask_object",
       [](tag_t curve) { return static_cast<int>(ZR_UTIL_find_linked_eyellipse(curve)); }, true},
      {"instance object of a listed name", "KBL_ask_tag_from_name",
       [](tag_t) {
         const char* classes[] = {"%kz_zr_linked_eyellipse"};
         // count starts at -1, so 0 afterwards proves the helper wrote it.
         int count = -1;
         char** names = nullptr;
         int rc = ZR_UTIL_ask_rules_of_classes(1, classes, &count, &names);
         EXPECT_EQ(count, 0);
         EXPECT_EQ(names, nullptr);
         return rc;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    // A first link is made before arming, so the reuse and lookup paths have a linked curve and
    // instance to look at.
    ASSERT_EQ(link(kComponent, eyesComp_).rc, 0);
    tag_t curve = linkedCurves().at(0)->tag;
    host::Part before = *host::findPart(work_);
    host::armFault({c.call, kFailure, 1, 1000});
    // Four lookups let the host exception escape with its code; listing rules of classes returns
    // the code, with count 0 and names null. Either way the work part and context stay as they
    // were.
    if (c.raised) {
      try {
        c.run(curve);
        ADD_FAILURE() << "nothing raised";
      } catch (const Corvane::Error::Exception& e) {
        EXPECT_EQ(e.askCode(), kFailure);
      }
    } else {
      EXPECT_EQ(c.run(curve), kFailure);
    }
    host::clearFaults();
    EXPECT_TRUE(*host::findPart(work_) == before);
    EXPECT_EQ(CONTEXT_ask_work_part(), work_);
    EXPECT_EQ(CONTEXT_ask_work_occurrence(), frontComp_);
  }
}

TEST_F(LinkedEyellipseTest, MissingInstancesAndLinesStillAnswerNormally) {
  // line starts non-null, so NULL_TAG afterwards proves the helper wrote it when returning 1 for
  // an unknown instance.
  tag_t line = 1;
  EXPECT_EQ(ZR_UTIL_find_linked_origin_line("no_such", eyes_, &line), 1);
  EXPECT_EQ(line, NULL_TAG);
  // A plain origin line is not a linked curve, so no linked eyellipse is found for it.
  EXPECT_EQ(ZR_UTIL_find_linked_eyellipse(origin_), NULL_TAG);
  Link l = link(kComponent, eyesComp_);
  const char* classes[] = {"%kz_zr_linked_eyellipse", "%kz_zr_eyellipse"};
  int count = 0;
  char** names = nullptr;
  ASSERT_EQ(ZR_UTIL_ask_rules_of_classes(2, classes, &count, &names), 0);
  // Only the linked instance counts: the %kz_zr_eyellipse instance lives in "eyes", not in the
  // work part. The caller frees each name and then the array.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(names[0], l.name);
  SM_free(names[0]);
  SM_free(names);
}

// ---------------------------------------------------------------------------
// Reading the published pairs.

TEST_F(LinkedEyellipseTest, ReadingPublishedPairsRejectsMalformedValues) {
  // The reader takes only an instance name, and "eyellipse1" lives in "eyes", so "eyes" is made
  // the work part for these cases.
  host::session().model.workPart = eyes_;
  struct Case {
    const char* id;
    std::string literal;
    int rc;
    int pairs;
  } cases[] = {
      {"two pairs", "{{{" + t(exps_[0]) + "},\"a\"},{{" + t(exps_[1]) + "," + t(exps_[2]) + "},\"b\"}}", 0, 2},
      {"no pairs", "{}", 0, 0},
      {"not a list", "12", -1, 0},
      {"pair of three", "{{{" + t(exps_[0]) + "},\"a\",1}}", -1, 1},
      {"no object", "{{{99999},\"a\"}}", -1, 1},
      {"name not a string", "{{{" + t(exps_[0]) + "},7}}", -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::setRuleOutput(*host::findRule(eyes_, "eyellipse1"), "link_eyellipse_exps", c.literal);
    int count = -1;
    int* counts = nullptr;
    char** names = nullptr;
    tag_t** tags = nullptr;
    EXPECT_EQ(ZR_UTIL_read_linked_expressions("eyellipse1", &count, &counts, &names, &tags), c.rc);
    // A malformed pair still leaves count at 1, so the cleanup loop below frees one entry even on
    // -1.
    EXPECT_EQ(count, c.pairs);
    if (std::string(c.id) == "two pairs") {
      EXPECT_STREQ(names[1], "b");
      ASSERT_EQ(counts[1], 2);
      // The second pair "b" holds two tags, and its second one is e3.
      EXPECT_EQ(tags[1][1], exps_[2]);
    }
    for (int i = 0; i < count; ++i) {
      SM_free(names[i]);
      SM_free(tags[i]);
    }
    SM_free(counts);
    SM_free(names);
    SM_free(tags);
  }
  int count = 0;
  int* counts = nullptr;
  char** names = nullptr;
  tag_t** tags = nullptr;
  // An unknown instance gives 620002 and a count of 0.
  EXPECT_EQ(ZR_UTIL_read_linked_expressions("no_such", &count, &counts, &names, &tags), 620002);
  EXPECT_EQ(count, 0);
}

TEST_F(LinkedEyellipseTest, OnlySatisfiedLinkedEyellipsesAreFoundForALinkedCurve) {
  Link l = link(kComponent, eyesComp_);
  tag_t curveFeature = linkedCurves().at(0)->tag;
  EXPECT_EQ(ZR_UTIL_find_linked_eyellipse(curveFeature), l.feature);
  host::setRuleOutput(*host::findRule(work_, l.name), "satisfied", "False");
  // Once the linked instance is no longer satisfied, the same curve finds no linked eyellipse.
  EXPECT_EQ(ZR_UTIL_find_linked_eyellipse(curveFeature), NULL_TAG);
}

// ---------------------------------------------------------------------------
// Preview.

TEST_F(LinkedEyellipseTest, PreviewDrawsTwoEllipsesPerCentroidInThePreselectionColour) {
  host::RuleInstance* r = host::findRule(eyes_, "eyellipse1");
  host::setRuleOutput(*r, "Eyellipse_Centroids", "{point(1, -30, 600), point(1, 30, 600)}");
  host::setRuleOutput(*r, "Eyellipse_Axis_Lengths", "{80.0, 200.0, 100.0}");
  // Previewed through the component EYES; the line-form test previews the part itself.
  ZR_UTIL_preview_eyellipse(eyesComp_, "eyellipse1");
  std::vector<json> curves = events("curve");
  // Two centroids and two ellipses each give 4 curves. The first two run over both centroids, then
  // the second two.
  ASSERT_EQ(curves.size(), 4u);
  const json centers[] = {{1.0, -30.0, 600.0}, {1.0, 30.0, 600.0}, {1.0, -30.0, 600.0}, {1.0, 30.0, 600.0}};
  const json axes2[] = {{100.0, 0.0, 0.0}, {100.0, 0.0, 0.0}, {0.0, 50.0, 0.0}, {0.0, 50.0, 0.0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(curves[i]["curve"], "bcurve");
    EXPECT_EQ(curves[i]["shape"], "ellipse");
    EXPECT_EQ(curves[i]["center"], centers[i]);
    // Each axis is half of its length: 80 gives 40 on z. The first ellipse pair uses 200, giving
    // 100 on x; the second uses 100, giving 50 on y.
    EXPECT_EQ(curves[i]["axis1"], json({0.0, 0.0, 40.0}));
    EXPECT_EQ(curves[i]["axis2"], axes2[i]);
    EXPECT_EQ(curves[i]["color"], 186);
    EXPECT_EQ(curves[i]["context"], 3);
  }
  // The preview puts the work part and work occurrence back afterwards.
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);
  EXPECT_EQ(CONTEXT_ask_work_occurrence(), frontComp_);
}

TEST_F(LinkedEyellipseTest, PreviewOfTheLineFormDrawsEachLineAndItsQLine) {
  host::RuleInstance* r = host::findRule(eyes_, "eyellipse1");
  host::setRuleOutput(*r, "Eyellipse_Ellipse_Form", "False");
  host::setRuleOutput(*r, "Eyellipse_Line_Form", "True");
  host::setRuleOutput(*r, "Eyellipse_Line_Points",
                      "{point(0,0,0), point(10,0,0), point(0,5,0), point(10,5,0), point(5,0,9), point(5,5,9)}");
  // The line form comes from these outputs: ellipse form off, line form on, six points.
  ZR_UTIL_preview_eyellipse(eyes_, "eyellipse1");
  std::vector<json> curves = events("curve");
  ASSERT_EQ(curves.size(), 4u);
  // Each line runs between a pair of points in the preselection colour 186, and each is followed
  // by its Q-line in colour 36.
  EXPECT_EQ(curves[0]["start"], json({0.0, 0.0, 0.0}));
  EXPECT_EQ(curves[0]["end"], json({10.0, 0.0, 0.0}));
  EXPECT_EQ(curves[0]["color"], 186);
  // The first Q-line runs from the fifth point (5,0,9) to (5,0,0), on the first line. The last
  // curve ends at (5,5,0), on the second line.
  EXPECT_EQ(curves[1]["start"], json({5.0, 0.0, 9.0}));
  EXPECT_EQ(curves[1]["end"], json({5.0, 0.0, 0.0}));
  EXPECT_EQ(curves[1]["color"], 36);
  EXPECT_EQ(curves[3]["end"], json({5.0, 5.0, 0.0}));
}

TEST_F(LinkedEyellipseTest, PreviewOfAnUnsatisfiedEyellipseDrawsNothing) {
  host::setRuleOutput(*host::findRule(eyes_, "eyellipse1"), "satisfied", "False");
  ZR_UTIL_preview_eyellipse(eyes_, "eyellipse1");
  // An unsatisfied eyellipse draws no curve, and the work part stays as it was.
  EXPECT_TRUE(events("curve").empty());
  EXPECT_EQ(CONTEXT_ask_work_part(), work_);
}

}  // namespace linked_eyellipse_test
