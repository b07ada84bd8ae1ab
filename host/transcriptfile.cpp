// The transcript file: a JSON list kept whole after every event.
#include "host/internal/transcriptfile.h"

#include <nlohmann/json.hpp>

namespace host {

TranscriptFile::~TranscriptFile() { close(); }

bool TranscriptFile::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  empty_ = true;
  closing_ = 0;
  good_ = file_ && std::fputs("[]\n", file_) >= 0 && std::fflush(file_) == 0;
  return good_;
}

bool TranscriptFile::add(const nlohmann::json& event) {
  if (!file_ || !good_) return false;
  // The event as an item of the list: its dump inside a list of one,
  // without the list's brackets.
  const std::string item = nlohmann::json::array({event}).dump(2);
  const std::string text = (empty_ ? "[\n" : ",\n") + item.substr(2, item.size() - 4);
  // The new text starts where the closing bracket did, and is longer than
  // it: nothing of the old ending is left behind.
  good_ = std::fseek(file_, closing_, SEEK_SET) == 0 &&
          std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  if (good_) closing_ = std::ftell(file_);
  good_ = good_ && closing_ >= 0 && std::fputs("\n]\n", file_) >= 0 && std::fflush(file_) == 0;
  empty_ = false;
  return good_;
}

bool TranscriptFile::close() {
  if (!file_) return good_;
  good_ = std::fclose(file_) == 0 && good_;
  file_ = nullptr;
  return good_;
}

}  // namespace host
