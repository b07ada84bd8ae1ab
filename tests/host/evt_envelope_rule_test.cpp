// Contract tests of the rule-engine services the tire envelope's finish
// relies on: an instance of a host class made as a "Child" rule from its
// value text, the parameter classes that take one kind of value, a data
// file stored in an instance, the object number's increment, a rule
// evaluated to the body a kernel tag names, the string literal of a text,
// and the envelope class's outputs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/internal/error.h"
#include "host/internal/files.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host_test_util.h"

namespace evt_envelope_rule_test {

// The comma-separated form with blanks. Its comment holds an escaped quote and an escaped
// backslash, which must be kept exactly as written in the stored value and unescaped only when
// read as strings.
constexpr const char* kEnvelopeValue =
    "{ class, %kz_zr_evt_envelope, comment, { \"a \\\"quoted\\\" line\", \"c:\\\\tmp\" }, "
    "motion_file, \"spindles.txt\", tire_points, { { 0.000000, 10.000000 }, { 5.000000, 12.000000 } }, "
    "concav_sens, 0.5, mirror_flag, TRUE, offvalues, { { 0.000000, 5.000000, 6.000000 } } }";

class EvtEnvelopeRule : public hosttest::FreshPartTest {
 protected:
  void start(int units) override {
    FreshPartTest::start(units);
    // Prepares the part for rule services once the base fixture has started it.
    KBL_init_part(part);
  }
  const host::RuleInstance* envelope() { return host::findRule(part, "%Tire_Envelope_0"); }
  std::string param(const char* name) {
    const std::string* v = envelope() ? host::ruleValue(*envelope(), name) : nullptr;
    return v ? *v : "<none>";
  }
};

TEST_F(EvtEnvelopeRule, AChildRuleMakesAnInstanceOfTheClassItsValueNames) {
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_0", "Child", kEnvelopeValue, nullptr), 0);
  ASSERT_NE(envelope(), nullptr);
  EXPECT_EQ(envelope()->ruleClass, "%kz_zr_evt_envelope");
  EXPECT_EQ(param("comment"), "{ \"a \\\"quoted\\\" line\", \"c:\\\\tmp\" }");
  char* text = nullptr;
  int count = 0;
  char** lines = nullptr;
  // The instance was made under "Root:" but is read under "root:", so the root prefix is matched
  // in either case.
  ASSERT_EQ(ZR_RL_ask_string_list("root:%Tire_Envelope_0:comment:", &count, &lines), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(lines[0], "a \"quoted\" line");
  EXPECT_STREQ(lines[1], "c:\\tmp");
  for (int i = 0; i < count; ++i) SM_free(lines[i]);
  SM_free(lines);
  ASSERT_EQ(ZR_RL_ask_string("root:%Tire_Envelope_0:motion_file:", &text), 0);
  EXPECT_STREQ(text, "spindles.txt");
  SM_free(text);

  // The class built a body whose kernel tag the rule gives, and two curves.
  KBL_rule_value_t* value = nullptr;
  // The evaluated value is freed with KBL_free_rule_value. Its integer is a kernel tag that maps
  // back to the body's object tag.
  ASSERT_EQ(HK_RL_evaluate_rule("Root:%Tire_Envelope_0:target_obj_tag:", &value), 0);
  int psTag = 0;
  ASSERT_EQ(HK_RL_ask_integer(value, &psTag), 0);
  KBL_free_rule_value(value);
  tag_t body = NULL_TAG;
  ASSERT_EQ(HK_PS_ask_object_of_ps_tag(psTag, &body), 0);
  ASSERT_NE(host::findObject(body), nullptr);
  EXPECT_EQ(host::findObject(body)->type, host::kTypeSolid);
  int curves = 0;
  tag_t* tags = nullptr;
  ASSERT_EQ(ZR_RL_ask_objs_list("root:%Tire_Envelope_0:output_curve_list:", &curves, &tags), 0);
  EXPECT_EQ(curves, 2);
  SM_free(tags);

  // Written again, the instance keeps its tag and child rules; the old
  // body goes, the old outline curves stay for the caller to delete.
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:%Tire_Envelope_0:", "evt_finish_step_outputlistwin",
                                        "boolean parameter modifiable", "TRUE", nullptr),
            0);
  // The tag is kept to show that rewriting reuses the same instance.
  const tag_t instanceTag = envelope()->tag;
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_0", "Child", kEnvelopeValue, nullptr), 0);
  EXPECT_EQ(envelope()->tag, instanceTag);
  // A child rule set before the rewrite survives it.
  EXPECT_EQ(param("evt_finish_step_outputlistwin"), "TRUE");
  EXPECT_EQ(host::findObject(body), nullptr);
  // The part still holds one rule: the rewrite replaced the instance rather than adding another.
  EXPECT_EQ(host::session().model.parts[part].rules.size(), 1u);
}

TEST_F(EvtEnvelopeRule, AChildRuleThatCannotBeMadeLeavesThePartAsItWas) {
  struct Case {
    const char* id;
    const char* value;
    int code;
  };
  const Case cases[] = {
      {"no list", "class, %kz_zr_evt_envelope", 620005},
      {"no class pair first", "{ comment, { }, class, %kz_zr_evt_envelope }", 620005},
      {"a name without a value", "{ class, %kz_zr_evt_envelope, comment }", 620005},
      {"a literal that does not parse", "{ class, %kz_zr_evt_envelope, motion_file, \"open }", 620005},
      {"a parameter name that is a number", "{ class, %kz_zr_evt_envelope, 12, 1 }", 620005},
      {"an empty item", "{ class, %kz_zr_evt_envelope, , 1 }", 620005},
      {"an unknown class", "{ class, %kz_zr_evt_envelop, concav_sens, 1 }", 620006},
  };
  // A copy of the part taken before any attempt. After each refused call the part must compare
  // equal to it.
  const host::Part before = host::session().model.parts[part];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_0", "Child", c.value, nullptr), c.code);
    EXPECT_TRUE(host::session().model.parts[part] == before);
  }
  // The armed fault makes the call return 4321, and the part is still unchanged.
  host::armFault({"ZR_RL_create_rule_no_update", 4321, 1, 1, "return"});
  EXPECT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_0", "Child", kEnvelopeValue, nullptr), 4321);
  EXPECT_TRUE(host::session().model.parts[part] == before);
}

TEST_F(EvtEnvelopeRule, ParameterClassesTakeOnlyTheirKindOfValue) {
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_0", "Child", kEnvelopeValue, nullptr), 0);
  struct Case {
    const char* type;
    const char* value;
    int code;
  };
  // Class names match whatever the case of "Modifiable". The integer class refuses 3.5, and the
  // number class takes the integer literal 2. Strings need quotes, and a vector is no point. Text
  // that does not parse gives 620005 rather than the 620004 of a wrong kind.
  const Case cases[] = {
      {"integer parameter modifiable", "3", 0},
      {"integer parameter Modifiable", "3", 0},
      {"integer parameter modifiable", "3.5", 620004},
      {"boolean parameter modifiable", "FALSE", 0},
      {"boolean parameter modifiable", "1", 620004},
      {"number parameter modifiable", "2.500000", 0},
      {"number parameter modifiable", "2", 0},
      {"number parameter modifiable", "\"2\"", 620004},
      {"string parameter modifiable", "\"a \\\"b\\\"\"", 0},
      {"string parameter modifiable", "abc", 620004},
      {"list parameter modifiable", "{ 1, 2 }", 0},
      {"list parameter Modifiable", "{1.000000, 2.000000}", 0},
      {"list parameter modifiable", "1", 620004},
      {"point parameter modifiable", "point(1.000000, 2.000000, 3.000000)", 0},
      {"point parameter modifiable", "vector(1, 2, 3)", 620004},
      {"vector parameter modifiable", "vector(0.000000, 1.000000, 0.000000)", 0},
      {"integer parameter modifiable", "{ 1", 620005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    EXPECT_EQ(ZR_RL_create_rule_no_update("Root:%Tire_Envelope_0:", "p", c.type, c.value, nullptr), c.code);
  }
}

TEST_F(EvtEnvelopeRule, ADataFileIsStoredInTheInstanceAsItsLines) {
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_0", "Child", kEnvelopeValue, nullptr), 0);
  const std::string file = ::testing::TempDir() + "evt_store_data_file.txt";
  {
    std::ofstream out(file);
    out << "1.0 2.0\n\"3\" 4\\5\n";
  }
  // With 1 as its last argument, the file is stored as a string list in stored_joints_disp_file,
  // each line kept as written, quotes and backslash included.
  ASSERT_EQ(ZR_EVT_store_data_file_into_rl(file.c_str(), "Root:%Tire_Envelope_0:", 1), 0);
  int count = 0;
  char** lines = nullptr;
  ASSERT_EQ(ZR_RL_ask_string_list("root:%Tire_Envelope_0:stored_joints_disp_file:", &count, &lines), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(lines[0], "1.0 2.0");
  EXPECT_STREQ(lines[1], "\"3\" 4\\5");
  for (int i = 0; i < count; ++i) SM_free(lines[i]);
  SM_free(lines);
  // A missing file gives 620011, an unknown instance 620002, and 2 as the last argument 620005.
  // None of these writes stored_motion_file.
  EXPECT_EQ(ZR_EVT_store_data_file_into_rl((file + ".none").c_str(), "Root:%Tire_Envelope_0:", 0), 620011);
  EXPECT_EQ(ZR_EVT_store_data_file_into_rl(file.c_str(), "Root:none:", 0), 620002);
  EXPECT_EQ(ZR_EVT_store_data_file_into_rl(file.c_str(), "Root:%Tire_Envelope_0:", 2), 620005);
  EXPECT_EQ(param("stored_motion_file"), "<none>");
  std::remove(file.c_str());
}

TEST_F(EvtEnvelopeRule, AnIncrementAdvancesTheLastObjectNumberAndAnUndoTakesItBack) {
  int number = -1;
  // A fresh part starts at 0. The increment makes it 1, and making a Child rule takes another
  // number, making it 2.
  ASSERT_EQ(KBL_ask_last_object_number(part, &number), 0);
  EXPECT_EQ(number, 0);
  tag_t manager = NULL_TAG;
  ASSERT_EQ(IM_ask_instance_manager(part, &manager), 0);
  const int mark = host::setMark("before", 1);
  ASSERT_EQ(KBL_increment_object_num(manager), 0);
  ASSERT_EQ(KBL_ask_last_object_number(part, &number), 0);
  EXPECT_EQ(number, 1);
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_1", "Child", kEnvelopeValue, nullptr), 0);
  ASSERT_EQ(KBL_ask_last_object_number(part, &number), 0);
  EXPECT_EQ(number, 2);
  // Undoing to the mark set before both steps brings the number back to 0.
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  ASSERT_EQ(KBL_ask_last_object_number(part, &number), 0);
  EXPECT_EQ(number, 0);
  // A null part or manager is refused with 630001.
  EXPECT_EQ(IM_ask_instance_manager(NULL_TAG, &manager), 630001);
  EXPECT_EQ(KBL_increment_object_num(NULL_TAG), 630001);
}

// The number grows only: a deleted instance does not give its number back,
// so that a default name made from it never falls on a live instance. The
// saved part keeps the number; a part saved before it did starts from its
// instances and the increments it kept, and past the number of every live
// instance's name.
TEST_F(EvtEnvelopeRule, TheLastObjectNumberGrowsOnlyAndIsSavedWithThePart) {
  // Reads a part's last object number, checking that the ask succeeds.
  auto number = [](tag_t p) {
    int n = -1;
    EXPECT_EQ(KBL_ask_last_object_number(p, &n), 0);
    return n;
  };
  tag_t manager = NULL_TAG;
  ASSERT_EQ(IM_ask_instance_manager(part, &manager), 0);
  // Three instances, each followed by an increment, count 6. Making the plain rule "study" takes
  // one more, so the number is 7.
  for (const char* name : {"%Tire_Envelope_0", "%Tire_Envelope_2", "%Tire_Envelope_4"}) {
    ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", name, "Child", kEnvelopeValue, nullptr), 0);
    ASSERT_EQ(KBL_increment_object_num(manager), 0);
  }
  ASSERT_EQ(ZR_RL_create_rule("root:", "study", nullptr, "5"), 0);
  EXPECT_EQ(number(part), 7);
  // Deleting two instances and the rule leaves the number at 7.
  ASSERT_EQ(KBL_kz_delete_rule("root:%Tire_Envelope_0:", "root:", "%Tire_Envelope_0", 0, false), 0);
  ASSERT_EQ(KBL_kz_delete_rule("root:%Tire_Envelope_2:", "root:", "%Tire_Envelope_2", 0, false), 0);
  ASSERT_EQ(KBL_kz_delete_rule("root:study:", "root:", "study", 0, false), 0);
  EXPECT_EQ(number(part), 7);
  // Written again under its name, an instance is no new object.
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", "%Tire_Envelope_4", "Child", kEnvelopeValue, nullptr), 0);
  EXPECT_EQ(number(part), 7);

  // The saved part stores the number under last_object_number and no longer carries the legacy
  // key.
  const nlohmann::json saved = host::savedPartJson(part);
  EXPECT_EQ(saved["last_object_number"], 7);
  EXPECT_FALSE(saved.contains("auto_names") && saved["auto_names"].contains(host::kLegacyObjectNumberKey));
  struct Case {
    const char* id;
    nlohmann::json saved;
    int number;
  };
  // An older part has no last_object_number and keeps three increments under the legacy key.
  nlohmann::json older = saved;
  older.erase("last_object_number");
  older["auto_names"][host::kLegacyObjectNumberKey] = 3;
  nlohmann::json olderWithoutIncrements = saved;
  olderWithoutIncrements.erase("last_object_number");
  // The older part's one instance and three increments count 4, its one
  // increment-less instance 1: both below its live %Tire_Envelope_4.
  nlohmann::json storedBehind = saved;
  storedBehind["last_object_number"] = 2;
  const Case cases[] = {
      {"saved with its number", saved, 7},
      {"an older part: its one instance and three increments", older, 5},
      {"an older part without increments", olderWithoutIncrements, 5},
      {"a number stored below a live instance's", storedBehind, 5},
  };
  // Each case starts a clean session and opens its saved part. All four open at 5 or more, one
  // past the live "%Tire_Envelope_4". An increment adds exactly one, and saving again writes only
  // the new number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::resetSession();
    const tag_t opened = host::openSavedPart(c.saved, "front.part.json");
    EXPECT_EQ(number(opened), c.number);
    ASSERT_EQ(IM_ask_instance_manager(opened, &manager), 0);
    ASSERT_EQ(KBL_increment_object_num(manager), 0);
    EXPECT_EQ(number(opened), c.number + 1);
    // Saved again, the part keeps the number alone.
    const nlohmann::json again = host::savedPartJson(opened);
    EXPECT_EQ(again["last_object_number"], c.number + 1);
    EXPECT_FALSE(again.contains("auto_names") && again["auto_names"].contains(host::kLegacyObjectNumberKey));
  }
}

// No number beyond the largest whole number is handed out: once that one is
// given, the number is refused and so is an increment, also in the part
// saved and opened again and in a part whose live instance carries it; an
// undo gives the last number back.
TEST_F(EvtEnvelopeRule, NoObjectNumberBeyondTheLargestWholeNumberIsGiven) {
  nlohmann::json saved = host::savedPartJson(part);
  // The number is set to the largest 32-bit value, 2147483647, before reopening.
  saved["last_object_number"] = 2147483647;
  host::resetSession();
  const tag_t opened = host::openSavedPart(saved, "last.part.json");
  tag_t manager = NULL_TAG;
  ASSERT_EQ(IM_ask_instance_manager(opened, &manager), 0);
  int number = -1;
  ASSERT_EQ(KBL_ask_last_object_number(opened, &number), 0);
  EXPECT_EQ(number, 2147483647);
  const int mark = host::setMark("before", 1);
  // This one increment is still taken. After it the ask is refused with 620012 and sets the number
  // to 0, and any further increment is refused.
  ASSERT_EQ(KBL_increment_object_num(manager), 0);
  EXPECT_EQ(KBL_ask_last_object_number(opened, &number), 620012);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(KBL_increment_object_num(manager), 620012);
  char text[133];
  // ERROR_decode writes the code's message into the 133-character buffer.
  ASSERT_EQ(ERROR_decode(620012, text), 0);
  EXPECT_STREQ(text, "No rule object number is left in the part: the last one given is 2147483647");

  nlohmann::json usedUp = host::savedPartJson(opened);
  // The used-up state is saved as 2147483648, beyond the int range.
  EXPECT_EQ(usedUp["last_object_number"], 2147483648LL);
  // The undo to the mark set before the last increment gives 2147483647 back.
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  ASSERT_EQ(KBL_ask_last_object_number(opened, &number), 0);
  EXPECT_EQ(number, 2147483647);
  // A part with no stored number whose live instance's name ends in 2147483647. On opening it is
  // used up just as the saved one is.
  nlohmann::json named = saved;
  named.erase("last_object_number");
  named["rules"] = nlohmann::json::array({{{"name", "%Tire_Envelope_2147483647"}, {"class", "%kz_zr_evt_envelope"},
                                           {"parameters", nlohmann::json::array()}}});
  for (const nlohmann::json& j : {usedUp, named}) {
    SCOPED_TRACE(j.dump());
    host::resetSession();
    const tag_t again = host::openSavedPart(j, "again.part.json");
    EXPECT_EQ(KBL_ask_last_object_number(again, &number), 620012);
    ASSERT_EQ(IM_ask_instance_manager(again, &manager), 0);
    EXPECT_EQ(KBL_increment_object_num(manager), 620012);
  }
}

TEST_F(EvtEnvelopeRule, AKernelTagOfNoBodyAndAValueOfNoIntegerAreRefused) {
  tag_t object = 7;
  // Kernel tag 0 and a part's tag name no body. Both are refused with 620010, and the object is
  // set to NULL_TAG.
  EXPECT_EQ(HK_PS_ask_object_of_ps_tag(0, &object), 620010);
  EXPECT_EQ(object, NULL_TAG);
  EXPECT_EQ(HK_PS_ask_object_of_ps_tag(static_cast<int>(part), &object), 620010);
  KBL_rule_value_t number;
  number.kind = KBL_rule_value_t::kNumber;
  number.number = 2.5;
  int out = 9;
  // A number value of 2.5, or no value at all, is no integer, so it is refused with 620004.
  EXPECT_EQ(HK_RL_ask_integer(&number, &out), 620004);
  EXPECT_EQ(HK_RL_ask_integer(nullptr, &out), 620004);
  KBL_rule_value_t* value = nullptr;
  // Evaluating a rule of an instance that does not exist gives 620002 and leaves the value null.
  EXPECT_EQ(HK_RL_evaluate_rule("root:none:target_obj_tag:", &value), 620002);
  EXPECT_EQ(value, nullptr);
}

TEST_F(EvtEnvelopeRule, ATextBecomesAStringLiteralThatReadsBackWhole) {
  // A path with backslashes and quotes, made long by 300 'x's. Each backslash and quote gains an
  // escaping backslash in the literal, and parsing the literal gives back the original text.
  const std::string text = "C:\\parts\\\"front\" " + std::string(300, 'x');
  char* literal = nullptr;
  ASSERT_EQ(ZR_EVT_convert_c_string_to_rl_string(text.c_str(), &literal), 0);
  EXPECT_EQ(std::string(literal), "\"C:\\\\parts\\\\\\\"front\\\" " + std::string(300, 'x') + "\"");
  EXPECT_EQ(host::parseRuleLiteral(literal).text, text);
  SM_free(literal);
  host::armFault({"ZR_EVT_convert_c_string_to_rl_string", 77, 1, 1, "return"});
  // The armed fault makes the conversion return 77 and leave literal null.
  EXPECT_EQ(ZR_EVT_convert_c_string_to_rl_string("a", &literal), 77);
  EXPECT_EQ(literal, nullptr);
}

TEST_F(EvtEnvelopeRule, AHandleNamesItsObjectUntilTheObjectGoes) {
  host::Entity e;
  e.type = host::kTypeLine;
  const tag_t line = host::addObject(part, e);
  char* handle = nullptr;
  // A handle of a live object leads back to that object's tag.
  ASSERT_EQ(ZR_ask_tag_handle(line, &handle), 0);
  ASSERT_NE(handle, nullptr);
  tag_t found = NULL_TAG;
  ASSERT_EQ(ZR_ask_handle_tag(handle, &found), 0);
  EXPECT_EQ(found, line);
  host::deleteEntity(line);
  // Once the object is deleted, the lookup still succeeds but gives NULL_TAG. The same holds for
  // each malformed or unknown handle below.
  ASSERT_EQ(ZR_ask_handle_tag(handle, &found), 0);
  EXPECT_EQ(found, NULL_TAG);
  SM_free(handle);
  for (const char* other : {"", "HANDLE:", "HANDLE:12x", "HANDLE:99999999999999", "12"}) {
    SCOPED_TRACE(other);
    found = 5;
    EXPECT_EQ(ZR_ask_handle_tag(other, &found), 0);
    EXPECT_EQ(found, NULL_TAG);
  }
  // Asking for a deleted object's handle is refused with 630001 and leaves handle null.
  EXPECT_EQ(ZR_ask_tag_handle(line, &handle), 630001);
  EXPECT_EQ(handle, nullptr);
  host::armFault({"ZR_ask_handle_tag", 31, 1, 1, "return"});
  // The armed fault makes the handle lookup return 31.
  EXPECT_EQ(ZR_ask_handle_tag("HANDLE:1", &found), 31);
}

TEST_F(EvtEnvelopeRule, AComponentIsItsOwnInstanceAndPartOccurrence) {
  host::Entity c;
  c.type = host::kTypeComponent;
  c.occurrenceOf = part;
  // A component made as an occurrence of the part is its own part occurrence and its own instance.
  // A line has neither and is no occurrence.
  const tag_t component = host::addObject(part, c);
  host::Entity e;
  e.type = host::kTypeLine;
  const tag_t line = host::addObject(part, e);
  EXPECT_EQ(HK_ASSEM_ask_part_occ_of_inst(component), component);
  EXPECT_EQ(HK_ASSEM_ask_inst_of_part_occ(component), component);
  EXPECT_EQ(HK_ASSEM_ask_part_occ_of_inst(line), NULL_TAG);
  EXPECT_TRUE(HK_ASSEM_is_occurrence(component));
  EXPECT_FALSE(HK_ASSEM_is_occurrence(line));
}

}  // namespace evt_envelope_rule_test
