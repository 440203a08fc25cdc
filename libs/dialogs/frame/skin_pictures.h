// Where the dialogs find their skin pictures: "<skin root><form name>/" and then
// "<skin root>common/", a picture named after the control that shows it, as
// ".gif", ".jpg" or ".bmp" in that order. A missing picture is never an error.
#pragma once

#include <QString>

namespace lexpad {

// The skin root as a native folder path ending in '/' (empty before start-up: relative folders).
QString skinRootFolder();
// "<skin root><name>" (no trailing '/').
QString skinFolder(const QString& name);
// The common folder "<skin root>common/".
QString commonSkinFolder();
// "<folder><name>.gif", ".jpg", ".bmp": the first file that exists, else empty.
// folder ends with '/' (or is empty for the current folder).
QString findPicture(const QString& folder, const QString& name);

}  // namespace lexpad
