// The requirement-server settings of the joint-angle checker update: one
// set for the process, filled on the first update that gets past the
// source-type check from the customer defaults and the environment.
#pragma once

#include <string>

struct ZR_2dm_requirement_server_s {
  std::string endpoint;          // ZR_REQUIREMENT_SERVER_ENDPOINT, then KZII_PQR_SERVER
  std::string account;           // ZR_REQUIREMENT_SERVER_ACCOUNT, then KZII_PQR_ACCOUNT before its first ':'
  std::string password;          // KZII_PQR_ACCOUNT after its first ':'; memory only
  std::string xml_file;          // KZII_ZR_JOINT_REQ_XML_FILE
  std::string spreadsheet_file;  // KZII_ZR_JOINT_REQ_SPREADSHEET_FILE
  bool login = true;
  bool filled = false;
};

// The library's built-in server endpoint and account, used when the
// customer defaults give none.
extern const char* const ZR_2DM_DEFAULT_REQUIREMENT_SERVER;
extern const char* const ZR_2DM_DEFAULT_REQUIREMENT_ACCOUNT;

// The process's settings. Setting `filled` false makes the next update
// read them again (tests start each case from the library's load state).
ZR_2dm_requirement_server_s& ZR_2DMWIZ_requirement_server();
