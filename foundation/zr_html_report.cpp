// The HTML form of a report. The texts of a report are the user's (job
// header, comments, feature and object names), so each is escaped before
// it stands in the page; the file is written beside its place and renamed
// over it, so that nothing planted at the path is written through.
#include "foundation/zr_html_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tessun {

std::string htmlParagraph(const std::string& text) {
  std::string out = "<p>";
  out.reserve(text.size() + 16);
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case ' ': out += "&nbsp;"; break;
      default: out += c;
    }
  }
  return out + "</p>";
}

std::string reportPath(const char* folder) {
  if (!folder || !*folder) return std::string();
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += "report.html";
  return path.size() > kMaxReportPath ? std::string() : path;
}

HtmlReportFile::HtmlReportFile(const std::string& path) : path_(path) {
  if (path_.empty()) return;
  std::vector<char> name(path_.begin(), path_.end());
  const char suffix[] = ".XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return;
  temporary_ = name.data();
  // A report others may read, as a file the user saved.
  ::fchmod(fd, 0644);
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    ::close(fd);
    drop();
  }
}

HtmlReportFile::~HtmlReportFile() { drop(); }

void HtmlReportFile::writeHeader() {
  std::fputs("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n", file_);
  std::fputs("<HTML><HEAD>\n", file_);
  std::fputs("<META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\"></HEAD>\n", file_);
  std::fputs("<BODY><PRE>\n", file_);
}

void HtmlReportFile::writeFooter() { std::fputs("</pre></BODY></HTML>\n", file_); }

bool HtmlReportFile::commit() {
  if (!file_) return false;
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    drop();
    return false;
  }
  temporary_.clear();
  return true;
}

void HtmlReportFile::drop() noexcept {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace tessun
