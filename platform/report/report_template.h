#pragma once
// Reads a report template: an XML report file whose first report page holds
// the paper size and margins (mm), text boxes ("memo" views: position, size,
// font, alignment, text with [VARIABLES]) and picture boxes, positioned in
// pixels at 96 dpi relative to the bands that hold them. Everything else in
// the file (data sets, scripts, lines, shapes, frames, colours, embedded
// picture data) is ignored.
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/report/report_page.h"

namespace norvex::report {

// A template that cannot be read; the message is Portuguese, for the operator.
class EReportTemplate : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ReportPage ParseReportTemplate(std::string_view xml);
// Throws EReportTemplate when the file is missing, too large or not a template.
ReportPage LoadReportTemplate(const std::filesystem::path& file);

}  // namespace norvex::report
