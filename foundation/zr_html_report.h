// The HTML form of a report (the packaging and the engine roll reports):
// its paragraphs of escaped text, and the file "report.html" that is
// replaced whole, never written through whatever stands at its path.
#pragma once

#include <cstdio>
#include <string>

namespace tessun {

// A paragraph of the report: "<p>", the text with the characters that mean
// markup written as entities and then every blank as "&nbsp;", "</p>". A
// line feed of the text stays inside the paragraph.
std::string htmlParagraph(const std::string& text);

// The longest path the report file may have.
constexpr std::size_t kMaxReportPath = 132;

// The report file's path: the folder joined with "report.html"; empty when
// the folder is null or empty or the path would be longer than
// kMaxReportPath (a longer path is refused, never cut to another one).
std::string reportPath(const char* folder);

// The report file being written: a new temporary file beside the report's
// path, which commit() renames over that path (a file, or a link planted
// there, is replaced, never followed). Dropped, its temporary file
// removed, unless committed.
class HtmlReportFile {
 public:
  // Opens the temporary file for the report's path; file() is null when
  // the path is empty or the file cannot be made.
  explicit HtmlReportFile(const std::string& path);
  ~HtmlReportFile();
  HtmlReportFile(const HtmlReportFile&) = delete;
  HtmlReportFile& operator=(const HtmlReportFile&) = delete;

  std::FILE* file() const { return file_; }
  const std::string& path() const { return path_; }
  // Writes the page's header lines; the footer closes the page.
  void writeHeader();
  void writeFooter();
  // Closes the file and puts it in the report's place. False, with the
  // temporary file removed and the report's path untouched, when something
  // could not be written or the rename failed.
  bool commit();

 private:
  void drop() noexcept;

  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

}  // namespace tessun
