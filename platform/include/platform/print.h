// Printing what a web pane shows, without a dialog: to the default printer, or
// to a PDF file (what the tests use).
#pragma once

#include <filesystem>

#include "platform/export.h"

namespace platform::web {
class WebPane;
}

namespace platform::print {

// Prints the pane's page on the default printer and waits until it is handed on
// (at most timeoutMs); false when there is no printer or printing failed.
PLATFORM_API bool printPane(web::WebPane& pane, int timeoutMs = 60000);
// Writes the pane's page as a PDF file; false when it could not be written.
PLATFORM_API bool printPaneToPdf(web::WebPane& pane, const std::filesystem::path& pdfFile,
                                 int timeoutMs = 60000);

}  // namespace platform::print
