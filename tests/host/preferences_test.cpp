// The preference service: the session's settings as text and as numbers,
// with the answers for a key that has no setting.
#include <gtest/gtest.h>

#include <string>

#include "host/defaults.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace preferences_test {

TEST(Preferences, TextsAndNumbersComeFromTheSessionsSettings) {
  host::resetSession();
  host::session().customerDefaults["ZR_TL23_MU"] = " 240.5 ";
  host::session().customerDefaults["ZR_APO_PROJECT"] = "  Sedan 2027 ";
  host::session().customerDefaults["ZR_A40"] = "upright";
  struct Row {
    const char* key;
    const char* text;
    double number;
  };
  const Row rows[] = {
      {"ZR_TL23_MU", "240.5", 240.5},
      {"ZR_APO_PROJECT", "Sedan 2027", 0.0},
      {"ZR_A40", "upright", 0.0},  // no number: 0.0
      {"ZR_NOT_SET", "", 0.0},
      {nullptr, "", 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key ? r.key : "null key");
    char* text = PMAN_ask_string(r.key);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), r.text);
    SM_free(text);
    EXPECT_DOUBLE_EQ(PMAN_ask_real(r.key), r.number);
  }
}

}  // namespace preferences_test
