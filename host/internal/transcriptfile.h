// The transcript written to a file as the run goes. Each event is written
// and flushed when it is recorded, and the file is a whole JSON list after
// every event (the closing bracket is written each time and written over
// by the next event), so a run that stops on the way -- a failure, a crash,
// a kill -- leaves the list of what happened up to then.
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace host {

class TranscriptFile {
 public:
  TranscriptFile() = default;
  ~TranscriptFile();
  TranscriptFile(const TranscriptFile&) = delete;
  TranscriptFile& operator=(const TranscriptFile&) = delete;

  // Creates (or empties) the file and writes the empty list; false when it
  // cannot be written.
  bool open(const std::string& path);
  // Adds one event to the list, as an item of json::dump(2); false when
  // the file is not open or a write failed.
  bool add(const nlohmann::json& event);
  // Closes the file; false when a write failed since it was opened.
  bool close();

 private:
  std::FILE* file_ = nullptr;
  long closing_ = 0;  // where the list's closing bracket starts
  bool empty_ = true;
  bool good_ = true;
};

}  // namespace host
