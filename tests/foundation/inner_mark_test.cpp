// The scoped inner undo mark: its set is checked and answered as the
// caller asks, a write that fails is reported once and undone to the mark
// while the work before the mark stays, scratch work is always undone, and
// no mark is left behind on any way out.
#include "foundation/zr_inner_mark.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "host/error.h"
#include "host/part.h"
#include "host/internal/session.h"
#include "host/undo.h"

namespace inner_mark_test {

// Each test, and each loop case below, gets a fresh session and an mm part "marks". TearDown
// resets again so no mark or armed fault outlives the test.
class InnerMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("marks", PART_UNITS_MM);
  }
  void TearDown() override { host::resetSession(); }

  // Stands for a writer's work: one expression in the part.
  void work(const std::string& name) {
    // The expression is journaled before it is stored. has() reads only the stored expressions,
    // and the undo checks below rely on it.
    host::journalExpression(part_, name);
    host::findPart(part_)->expressions[name] = host::Expression{name, "1", "length"};
  }
  bool has(const std::string& name) const { return host::findPart(part_)->expressions.count(name) > 0; }
  // Names of the undo marks still set, in session order. An empty list proves that no mark was
  // left behind.
  static std::vector<std::string> marks() {
    std::vector<std::string> names;
    for (const host::UndoMark& m : host::session().marks) names.push_back(m.name);
    return names;
  }
  // The exceptions the run recorded, as "code text file".
  static std::vector<std::string> reported() {
    std::vector<std::string> out;
    // Events without an "exception" key are skipped, so an empty result means nothing was
    // reported.
    for (const auto& event : host::session().transcript)
      if (event.contains("exception"))
        out.push_back(std::to_string(event["exception"].get<int>()) + " " + event["text"].get<std::string>() + " " +
                      event["file"].get<std::string>());
    return out;
  }

  // Reassigned in the loop tests after each resetSession, since the old part is gone.
  tag_t part_ = NULL_TAG;
};

TEST_F(InnerMarkTest, AKeptWriteStaysAndOnlyTheMarkGoes) {
  work("before");
  {
    // Passing true sets the mark with importance 1. Leaving the scope after a successful write
    // keeps the work and deletes only the mark.
    tessun::InnerMark mark("Writer", true);
    EXPECT_EQ(marks(), std::vector<std::string>{"Writer"});
    EXPECT_EQ(host::session().marks.back().importance, 1);
    // "writer_source" is the name that failures report as their file, as the expected reports of
    // the next test show.
    mark.write("writer_source", 1, [&] { work("written"); });
  }
  EXPECT_TRUE(has("before"));
  EXPECT_TRUE(has("written"));
  EXPECT_TRUE(marks().empty());
  EXPECT_TRUE(reported().empty());
}

// Host errors are reported with their own code and text. Other exceptions are reported as code 3
// with their message. A ReportedFailure is not reported again. An internal error without text is
// reported as 3 "Can't write" but raised as "Internal error". Every case leaves write as
// ReportedFailure.
TEST_F(InnerMarkTest, AFailedWriteIsReportedOnceUndoneToItsMarkAndRaisedAsReported) {
  struct Case {
    const char* id;
    std::function<void()> fail;
    bool withText;
    std::string report;  // empty: none, the failure had been reported
    const char* what;
  } cases[] = {
      {"host failure", [] { ERROR_raise(1050002); }, true, "1050002 Division by zero in expression writer_source",
       "Division by zero in expression"},
      {"other exception", [] { throw std::runtime_error("out of room"); }, true, "3 out of room writer_source",
       "out of room"},
      {"reported already", [] { throw tessun::ReportedFailure(3772103, "shown"); }, true, "", "shown"},
      {"code only", [] { ERROR_internal("inner", 7, "Can't write"); }, false, "3 Can't write writer_source",
       "Internal error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts over with only "before" in the part and an empty transcript.
    host::resetSession();
    part_ = host::newPart("marks", PART_UNITS_MM);
    work("before");
    try {
      tessun::InnerMark mark("Writer", true);
      mark.write(
          "writer_source", 1,
          [&] {
            work("half");
            c.fail();
          },
          c.withText);
      // Reaching this line means write returned normally, which every case forbids.
      FAIL() << "no exception";
    } catch (const tessun::ReportedFailure& e) {
      EXPECT_STREQ(e.what(), c.what);
    }
    EXPECT_TRUE(has("before"));
    // "half" was written after the mark, so undoing to the mark removes it, while "before" stays.
    EXPECT_FALSE(has("half"));
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(reported(), c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report});
  }
}

// The fault makes UNDO_KZ_set_mark fail with 610002. kRaise throws that host code unreported.
// kInternal throws code 3 with the "Error from" text. kReport reports once and throws
// ReportedFailure with 610002.
TEST_F(InnerMarkTest, AMarkThatCannotBeSetIsAnsweredAsTheCallerAsks) {
  struct Case {
    const char* id;
    tessun::MarkSetFailure how;
    bool reportedAlready;
    int code;
    std::vector<std::string> report;
  } cases[] = {
      {"raised", tessun::MarkSetFailure::kRaise, false, 610002, {}},
      {"internal error", tessun::MarkSetFailure::kInternal, false, 3, {}},
      {"reported", tessun::MarkSetFailure::kReport, true, 610002, {"610002 No object to log for undo writer_source"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    part_ = host::newPart("marks", PART_UNITS_MM);
    host::armFault({"UNDO_KZ_set_mark", 610002});
    bool ran = false;
    try {
      // The constructor itself throws in every case, so ran stays false and no mark is left.
      tessun::InnerMark mark("Writer", true, c.how, "writer_source", 12);
      ran = true;
    } catch (const tessun::ReportedFailure& e) {
      EXPECT_TRUE(c.reportedAlready);
      EXPECT_EQ(e.askCode(), c.code);
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_FALSE(c.reportedAlready);
      EXPECT_EQ(e.askCode(), c.code);
      if (c.how == tessun::MarkSetFailure::kInternal) {
        EXPECT_STREQ(e.what(), "Error from UNDO_KZ_set_mark: 610002.");
      }
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(reported(), c.report);
  }
}

// A mark that cannot be set (or made important) with the work going on:
// reported, the work runs and stays, and a failure of it is reported and
// raised as reported with nothing to undo to.
TEST_F(InnerMarkTest, AMarkThatCannotBeSetCanLetTheWorkGoOnWithoutIt) {
  // With kGoOn, a failure of either setting the mark or making it important is reported once and
  // the constructor returns, so the write still runs and its work stays.
  for (const char* call : {"UNDO_KZ_set_mark", "UNDO_KZ_set_mark_importance"}) {
    SCOPED_TRACE(call);
    host::resetSession();
    part_ = host::newPart("marks", PART_UNITS_MM);
    host::armFault({call, 610002});
    {
      tessun::InnerMark mark("Writer", true, tessun::MarkSetFailure::kGoOn, "writer_source", 12);
      mark.write("writer_source", 13, [&] { work("written"); });
    }
    EXPECT_TRUE(has("written"));
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(reported(), std::vector<std::string>{"610002 No object to log for undo writer_source"});
    // Armed again for the second mark. With no mark set, the failed write has nothing to undo to,
    // so "half" stays. The reports add up to 3: the first mark failure, the second one and the
    // write failure.
    host::armFault({call, 610002});
    try {
      tessun::InnerMark mark("Writer", true, tessun::MarkSetFailure::kGoOn, "writer_source", 12);
      mark.write("writer_source", 13, [&] {
        work("half");
        ERROR_raise(1050002);
      });
      FAIL() << "no exception";
    } catch (const tessun::ReportedFailure& e) {
      EXPECT_EQ(e.askCode(), 1050002);
    }
    EXPECT_TRUE(has("half"));
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(reported().size(), 3u);
  }
}

// The mark is made scratch with later marks deleted. Even though nothing fails and the inner
// "Later" mark is kept, "scratch" is undone and no mark, the inner one included, remains.
TEST_F(InnerMarkTest, ScratchWorkIsUndoneAlsoWhenItWentWell) {
  work("before");
  {
    tessun::InnerMark mark("Scratch", true);
    mark.scratch().deletingLaterMarks();
    work("scratch");
    tessun::InnerMark inner("Later", false);
    inner.keep();
  }
  EXPECT_TRUE(has("before"));
  EXPECT_FALSE(has("scratch"));
  EXPECT_TRUE(marks().empty());
}

TEST_F(InnerMarkTest, AWorkThatIsNeverKeptIsUndoneWhenAnExceptionEndsIt) {
  try {
    // The mark is never kept, so an exception leaving the scope undoes to it. The host exception
    // passes through as itself, not as ReportedFailure.
    tessun::InnerMark mark("Writer", false);
    work("half");
    ERROR_raise(1050002);
  } catch (const Corvane::Error::Exception&) {
  }
  EXPECT_FALSE(has("half"));
  EXPECT_TRUE(marks().empty());
}

TEST_F(InnerMarkTest, TheCheckedEndGivesTheDeleteFailure) {
  tessun::InnerMark mark("Writer", true);
  work("written");
  mark.keep();
  // The delete fault is armed after keep, so only the checked end runs into it.
  host::armFault({"UNDO_KZ_delete_mark", 610003});
  // end() gives the delete failure once, and a second end gives 0. The work stays, and the mark
  // still listed afterwards has importance 0.
  EXPECT_EQ(mark.end(), 610003);
  EXPECT_EQ(mark.end(), 0);
  EXPECT_TRUE(has("written"));
  EXPECT_EQ(host::session().marks.back().importance, 0);
}

}  // namespace inner_mark_test
