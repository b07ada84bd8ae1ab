// A wizard driven through its two entries in a fresh part: a create run or
// an edit of a named instance through the scripted user, then what the
// instance holds (parameter names, literals, the formulas of the
// expressions they name) and the dialogs the transcript shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/expr.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/model.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "tests/transcript_util.h"

namespace testutil {

// Runs `f` against the scripted user; a script error (a dialog with no
// answer, an answer of the wrong kind) fails the test with its text and
// gives `otherwise` instead of ending the test.
template <class F, class R = decltype(std::declval<F&>()())>
R scripted(F&& f, R otherwise = R()) {
  try {
    return f();
  } catch (const host::ScriptError& e) {
    ADD_FAILURE() << e.what();
    return otherwise;
  }
}

// Plays one step's dialog against `answers`: the step's result (99 when the
// script broke), and a test failure unless every answer was taken.
template <class Step, class Answers>
int playStep(Step* step, const Answers& answers) {
  host::user().addAll(answers);
  const int result = scripted([&] { return step->uiMain(); }, 99);
  EXPECT_TRUE(host::user().done()) << host::user().describeNext();
  return result;
}

// The tag of the work part's object of that name; 0 when none.
inline tag_t objectTag(const std::string& name) {
  for (const auto& [tag, object] : host::workPart().objects)
    if (object.name == name) return tag;
  return NULL_TAG;
}

class WizardFixture : public ::testing::Test {
 protected:
  using Json = nlohmann::ordered_json;
  // `editLeavesFinished`: the edit entry leaves -2 in status[2] whatever
  // its result, instead of the result.
  WizardFixture(const char* partName, void (*create)(), int (*edit)(tag_t, void*, int[3]),
                bool editLeavesFinished = false)
      : editStatusHoldsResult_(!editLeavesFinished), partName_(partName), create_(create), edit_(edit) {}

  void SetUp() override { start(0); }
  void TearDown() override { host::resetSession(); }
  void start(int units) {
    host::resetSession();
    part = host::newPart(partName_, units);
    KBL_init_part(part);
  }
  void play(const Json& answers) {
    host::user().addAll(answers);
    create_();
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  }
  // The edit entry on the instance's feature: status[0] 7, the result in
  // status[2] (or, for a tool whose entry leaves it so, -2).
  int edit(const char* instance, const Json& answers) {
    host::user().addAll(answers);
    host::RuleInstance* r = host::findRule(part, instance);
    EXPECT_NE(r, nullptr);
    int status[3] = {0, 0, 0};
    const int rc = edit_(r ? r->feature : NULL_TAG, nullptr, status);
    EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], editStatusHoldsResult_ ? rc : -2);
    return rc;
  }
  // `play` and `edit` where a script error (a dialog with no answer, an
  // answer left over) fails the test with its text instead of ending it.
  void run(const Json& answers) {
    scripted([&] {
      play(answers);
      return 0;
    });
  }
  int runEdit(const char* instance, const Json& answers) {
    return scripted([&] { return edit(instance, answers); }, 1);
  }
  std::vector<std::string> names(const char* instance) {
    std::vector<std::string> out;
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& q : r->params) out.push_back(q.name);
    return out;
  }
  std::string value(const char* instance, const char* name) {
    if (host::RuleInstance* r = host::findRule(part, instance))
      for (const host::RuleParam& q : r->params)
        if (q.name == name) return q.value;
    return "<none>";
  }
  std::string formula(const char* instance, const char* name) {
    auto it = host::workPart().expressions.find(value(instance, name));
    return it == host::workPart().expressions.end() ? "<none>" : it->second.formula;
  }
  static tag_t tagOf(const std::string& name) { return objectTag(name); }
  static bool hasMark(const char* name) {
    std::vector<std::string> marks = host::markNames();
    return std::find(marks.begin(), marks.end(), name) != marks.end();
  }
  // The labels of the step dialogs shown, in order.
  static std::vector<std::string> shownSteps() {
    std::vector<std::string> out;
    for (const Json& e : testutil::events("dialog"))
      if (e.contains("group")) out.push_back(e["dialog"].get<std::string>());
    return out;
  }
  // The items of the last dialog of that label.
  static Json lastItems(const char* label) {
    Json items;
    for (const Json& d : testutil::events("dialog"))
      if (d.contains("items") && d["dialog"] == label) items = d["items"];
    return items;
  }

  tag_t part = NULL_TAG;
  // Whether the tool's edit entry stores its result in status[2].
  bool editStatusHoldsResult_ = true;

 private:
  const char* partName_;
  void (*create_)();
  int (*edit_)(tag_t, void*, int[3]);
};

}  // namespace testutil
